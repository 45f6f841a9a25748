#pragma once

#include <string>

class GameSession;

// The desktop front end, when this build has it.
namespace presenter_glue {

bool Available();
// Opens the window (offscreen where there is no display) and plays until the window closes.
int RunWindow(GameSession& session, std::string& error);
// Draws the session's current frame offscreen and writes it as a PNG file.
bool Screenshot(GameSession& session, const std::string& file, std::string& error);
// Forgets the offscreen drawing surface (before the session's engine goes away).
void Release(GameSession& session);

}  // namespace presenter_glue
