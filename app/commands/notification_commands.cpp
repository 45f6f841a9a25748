// Commands for the phone's clock and the reminders it shows.
#include "commands/numbers.h"
#include "engine/core/local_clock.h"
#include "engine/scripting/script_commands.h"
#include "engine/services/notifications/notification_service.h"
#include "game_session.h"
#include "script_runner.h"

namespace {

using Words = std::vector<std::string>;

bool Clock(engine::ScriptContext& context, const Words& w, std::string&) {
    if (w.size() != 3 || w[1] != "set") return false;
    // Text that is not a date and time gives an empty result, and the clock is left as it was.
    const auto at = engine::LocalDateTime::Parse(w[2]);
    if (!at) return false;
    engine::LocalClock::Of(context.engine()).Set(*at);
    return true;
}

bool OpenNotification(engine::ScriptContext& context, const Words& w, std::string& error) {
    if (w.size() < 2 || w.size() > 3 || w[1] != "open") return false;
    int id = 0;
    // Numbers start at 1, so the initial 0 cannot be mistaken for a number the script gave.
    if (w.size() == 3 && (!ToInt(w[2], id) || id < 1)) {
        error = "a notification is named by its number";
        return false;
    }
    // Kept apart from id, because id may already hold the number asked for while no such reminder
    // is displayed.
    bool shown = false;
    for (const auto& s : engine::NotificationService::Of(context.engine()).Notifications()) {
        // Reminders that are scheduled but not delivered cannot be tapped. With 1 and 3 delivered
        // and 5 still waiting, a plain "notification open" ends on 3, and "notification open 5"
        // fails.
        if (!s.delivered || (w.size() == 3 && s.id != id)) continue;
        shown = true;
        if (w.size() == 2) id = s.id;  // in number order: the last is the latest
    }
    if (!shown) {
        error = w.size() == 3 ? "notification " + w[2] + " is not displayed" : "no notification is displayed";
        return false;
    }
    GameSession* session = SessionOf(context, error);
    // Only the number is carried out of the loop, so nothing from the list is held while the app
    // starts again.
    if (session) session->RestartFromNotification(id);
    return session != nullptr;
}

}  // namespace

VS_SCRIPT_COMMAND({"clock",
                   {"clock set YYYY-MM-DDTHH:MM[:SS]"},
                   "sets the phone's local clock; it runs on from there",
                   true,
                   &Clock});
VS_SCRIPT_COMMAND({"notification",
                   {"notification open [ID]"},
                   "the player taps a displayed reminder (the latest by default): the app starts again, opened from it",
                   false,
                   &OpenNotification});
