// Script commands for the consent stand-in: the user's answers and how its steps go.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scripting/script_commands.h"
#include "engine/services/consent/stand_in_consent.h"

namespace {

// Three word shapes reach this handler: an answer (2 words), a status or a failing step (3 words
// each). Malformed words return false with error left empty; error is filled when the service or
// the form is missing.
bool ConsentCommand(engine::ScriptContext& context, const std::vector<std::string>& w, std::string& error) {
    // The cast picks out the scriptable class behind the general service interface. With any other
    // implementation it gives null, and nothing below could be scripted.
    auto* consent = dynamic_cast<engine::StandInConsent*>(&engine::ConsentService::Of(context.engine()));
    if (!consent) {
        error = "the consent service is not the scriptable stand-in";
        return false;
    }
    using Answer = engine::ConsentService::Answer;
    static const std::map<std::string, Answer, std::less<>> answers{
        {"accept", Answer::Accept}, {"decline", Answer::Decline}, {"dismiss", Answer::Dismiss}};
    if (w.size() == 2) {
        const auto answer = answers.find(w[1]);
        if (answer == answers.end()) return false;
        // The result is read back from error, so error has to be empty on entry: text left there
        // by a caller would turn a delivered answer into a failure.
        if (!consent->AnswerFormOnScreen(answer->second)) error = "no consent form is on screen";
        return error.empty();
    }
    if (w.size() != 3) return false;
    if (w[1] == "status") {
        const std::optional<engine::ConsentStatus> status = engine::ParseConsentStatus(w[2]);
        if (!status) return false;
        // Setting the status does not answer a form that is already up; that takes accept, decline
        // or dismiss.
        consent->SetStatus(*status);
        return true;
    }
    using Step = engine::StandInConsent::Step;
    static const std::map<std::string, Step, std::less<>> steps{
        {"update", Step::Update}, {"load", Step::Load}, {"show", Step::Show}};
    const auto step = steps.find(w[2]);
    // The step is looked up before the verb is tested, and both must fit: "consent fail load"
    // selects Step::Load, while "consent load fail" finds no step called "fail" and is refused.
    if (w[1] != "fail" || step == steps.end()) return false;
    consent->SetError(step->second, "The consent step was scripted to fail.");
    return true;
}

}  // namespace

VS_SCRIPT_COMMAND({"consent",
                   {"consent accept|decline|dismiss", "consent status required|not_required|obtained|unknown",
                    "consent fail update|load|show"},
                   "answers the consent form that is up; sets the user's consent status, or a consent step that "
                   "fails from now on",
                   true,
                   &ConsentCommand});
