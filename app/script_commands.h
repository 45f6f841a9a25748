#pragma once

#include <string>
#include <vector>

class GameSession;

// Commands that script the outside-service stand-ins (ads, remote values, fetches).
// False with `error` empty when the command is not one of them.
bool RunServiceCommand(GameSession& session, const std::vector<std::string>& words, std::string& error);
