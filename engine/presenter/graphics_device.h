#pragma once

#include <SDL.h>

namespace engine {

// Whether OpenGL in this window would be drawn by a graphics device. An X server without
// direct rendering (a virtual framebuffer such as Xvfb, most remote displays) leaves OpenGL
// to a software emulation that maps a compiler's worth of libraries (about 90 MB resident)
// and draws no faster than SDL's own software renderer. Other window systems are trusted.
bool GraphicsDeviceDraws(SDL_Window* window);

}  // namespace engine
