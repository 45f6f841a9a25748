// Script commands for the store's in-app review and the phone's activities, and the
// review's dump section.
#include <optional>
#include <string>
#include <vector>

#include "engine/device/android_bridge.h"
#include "engine/scripting/dump_sections.h"
#include "engine/scripting/script_commands.h"
#include "engine/services/review/stand_in_review.h"

namespace {

engine::StandInReview* Review(engine::Engine& e) {
    return dynamic_cast<engine::StandInReview*>(&engine::ReviewService::Of(e));
}

bool ReviewCommand(engine::ScriptContext& context, const std::vector<std::string>& w, std::string& error) {
    // Wrong words return false with `error` left empty, while a command that cannot be carried out
    // fills it in.
    if (w.size() != 2) return false;
    engine::StandInReview* review = Review(context.engine());
    if (!review) {
        error = "the review service is not the scriptable stand-in";
        return false;
    }
    // The first three words only store an outcome for later reviews; dismiss acts at once and
    // needs a card that is up.
    if (w[1] == "ok")
        review->SetOutcome(engine::StandInReview::Outcome::Ok);
    else if (w[1] == "requestfail")
        review->SetOutcome(engine::StandInReview::Outcome::RequestFails);
    else if (w[1] == "launchfail")
        review->SetOutcome(engine::StandInReview::Outcome::LaunchFails);
    else if (w[1] != "dismiss")
        return false;
    else if (!review->DismissCard())
        error = "no review card is up";
    // A failed dismiss shows only in `error`, so the result is taken from there; this counts on
    // the caller passing it in empty.
    return error.empty();
}

bool ActivityCommand(engine::ScriptContext&, const std::vector<std::string>& w, std::string&) {
    if (w.size() != 2 || (w[1] != "ok" && w[1] != "fail")) return false;
    // For fail this sets the error text that starting an activity is to report; for ok it passes
    // nullopt, which takes the failure away.
    engine::AndroidBridge::Instance().SetStartActivityFailure(
        w[1] == "fail" ? std::optional<std::string>("No Activity found to handle the intent") : std::nullopt);
    return true;
}

void WriteReview(engine::Engine& e, nlohmann::ordered_json& out) {
    if (const engine::StandInReview* review = Review(e)) {
        out["card"] = review->IsCardShowing();
        out["requests"] = review->RequestCount();
    }
}

}  // namespace

VS_SCRIPT_COMMAND({"review",
                   {"review ok|requestfail|launchfail", "review dismiss"},
                   "how the next in-app reviews end; the player leaves the review card",
                   true,
                   &ReviewCommand});
VS_SCRIPT_COMMAND({"activity",
                   {"activity ok|fail"},
                   "whether the phone opens the settings screens the game asks for",
                   true,
                   &ActivityCommand});
VS_DUMP_SECTION("review", &WriteReview);
