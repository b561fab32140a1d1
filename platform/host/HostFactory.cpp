#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/host/Host.h"
#include "platform/host/headless/HeadlessHost.h"
#if VORLIX_HAVE_SDL
#include "platform/host/sdl/SdlAudio.h"
#include "platform/host/sdl/SdlHostFactory.h"
#endif
#if VORLIX_HAVE_X11
#include "platform/host/x11/X11Host.h"
#endif

namespace host {
namespace {

bool Named(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// VORLIX_HOST when set; otherwise the window of the desktop in use: X11's own where only X11 is
// there, SDL's on Wayland. Empty when there is no desktop to show a window on.
std::string WantedHost() {
    if (Named("VORLIX_HOST")) return std::getenv("VORLIX_HOST");
    if (Named("WAYLAND_DISPLAY")) return "sdl";
#if VORLIX_HAVE_X11
    if (Named("DISPLAY")) return "x11";
#else
    if (Named("DISPLAY")) return "sdl";
#endif
    return "";
}

#if VORLIX_HAVE_X11
std::unique_ptr<Host> CreateX11Host() {
#if VORLIX_HAVE_SDL
    // SDL only plays the sounds here; it is loaded and opened at the first one.
    InstallSdlAudio();
#endif
    return std::make_unique<X11Host>();
}
#endif

}  // namespace

bool HostCanStart() {
    const std::string name = WantedHost();
    const bool noDisplay = name.empty() || (name == "x11" && !Named("DISPLAY")) ||
                           (name == "sdl" && !Named("DISPLAY") && !Named("WAYLAND_DISPLAY") &&
                            !Named("SDL_VIDEODRIVER"));
#if VORLIX_HAVE_SDL
    if (!noDisplay && name == "sdl") return SdlCanStart();
#endif
    if (!noDisplay) return true;
    std::fprintf(stderr,
                 "vorlix: no display to show the window on (DISPLAY and WAYLAND_DISPLAY "
                 "are not set)\n");
    return false;
}

std::unique_ptr<Host> CreateHost() {
    const std::string name = WantedHost();
    if (name == "headless") return std::make_unique<HeadlessHost>();
#if VORLIX_HAVE_X11
    if (name == "x11") return CreateX11Host();
#endif
#if VORLIX_HAVE_SDL
    if (name == "sdl") return CreateSdlHost();
#endif
    if (name == "x11" || name == "sdl") {
        std::fprintf(stderr, "vorlix: built without the %s host\n", name.c_str());
        return nullptr;
    }
    std::fprintf(stderr, "vorlix: unknown host \"%s\" in VORLIX_HOST (x11, sdl or headless)\n",
                 name.c_str());
    return nullptr;
}

}  // namespace host
