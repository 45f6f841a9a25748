/*
 * Takes no command: every call clears `error` and returns false.
 */
#include "script_commands.h"

#include "game_session.h"

bool RunServiceCommand(GameSession& /*session*/, const std::vector<std::string>& /*words*/, std::string& error) {
    error.clear();
    return false;
}
