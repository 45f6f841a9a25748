#pragma once

#include <string>

class GameSession;

// The desktop front end, when this build has it.
namespace presenter_glue {

bool Available();
// Opens the window (offscreen where there is no display) and plays until the window closes.
int RunWindow(GameSession& session, std::string& error);
// Shows every frame the session runs from now on in a window, as RunWindow plays it (a script
// run in the window); after a restart the new launch opens a window of its own. Gives 0, or
// RunWindow's codes when no window can be opened.
int ShowInWindow(GameSession& session, std::string& error);
// Draws the session's current frame offscreen and writes it as a PNG file.
bool Screenshot(GameSession& session, const std::string& file, std::string& error);
// Forgets the session's window and offscreen drawing surface (before its engine goes away).
void Release(GameSession& session);

}  // namespace presenter_glue
