#include "platform/host/sdl/SdlDisplayWake.h"

#include <SDL2/SDL_syswm.h>
#include <dlfcn.h>

namespace host {
namespace {

// libX11 is already in the process when SDL drives X11; borrowing its calls through dlopen keeps
// the program from linking it and from loading it at all on other desktops.
bool ResetX11ScreenSaver(const SdlApi& sdl, SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!sdl.SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (x11 == nullptr) return false;
    using Call = int (*)(Display*);
    using Force = int (*)(Display*, int);
    auto reset = reinterpret_cast<Call>(dlsym(x11, "XResetScreenSaver"));
    auto force = reinterpret_cast<Force>(dlsym(x11, "XForceScreenSaver"));
    auto flush = reinterpret_cast<Call>(dlsym(x11, "XFlush"));
    const bool done = reset != nullptr && force != nullptr && flush != nullptr;
    if (done) {
        constexpr int kScreenSaverReset = 0;
        reset(info.info.x11.display);
        force(info.info.x11.display, kScreenSaverReset);
        flush(info.info.x11.display);
    }
    dlclose(x11);
    return done;
}

}  // namespace

void WakeDesktopDisplay(const SdlApi& sdl, SDL_Window* window) {
    if (ResetX11ScreenSaver(sdl, window)) return;
    // Elsewhere: inhibiting the screen saver for a moment counts as activity on most desktops.
    if (sdl.SDL_IsScreenSaverEnabled()) {
        sdl.SDL_DisableScreenSaver();
        sdl.SDL_EnableScreenSaver();
    }
}

}  // namespace host
