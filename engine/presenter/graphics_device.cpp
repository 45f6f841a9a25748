// Kept apart: the window system's headers define macros that clash with the engine's names.
#include "engine/presenter/graphics_device.h"

#include <initializer_list>

#include <SDL_syswm.h>

namespace engine {

bool GraphicsDeviceDraws(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return true;
    // SDL has the X library loaded already; asked by name so this library needs no link to it.
    using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
    void* x11 = SDL_LoadObject("libX11.so.6");
    if (!x11) return true;
    const auto query = reinterpret_cast<QueryExtension>(SDL_LoadFunction(x11, "XQueryExtension"));
    bool direct = !query;
    int opcode = 0, event = 0, error = 0;
    // DRI3 and DRI2 carry the open drivers; NVIDIA's own driver brings its extension instead.
    for (const char* extension : {"DRI3", "DRI2", "NV-GLX"})
        if (query && query(info.info.x11.display, extension, &opcode, &event, &error)) direct = true;
    SDL_UnloadObject(x11);
    return direct;
#else
    (void)window;
    return true;
#endif
}

}  // namespace engine
