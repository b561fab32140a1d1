#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/host/Host.h"
#include "platform/host/headless/HeadlessHost.h"
#if VORLIX_HAVE_SDL
#include "platform/host/sdl/SdlHostFactory.h"
#endif

namespace host {
namespace {

std::string WantedHost() {
    const char* value = std::getenv("VORLIX_HOST");
    return value != nullptr && value[0] != '\0' ? value : "sdl";
}

bool Named(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

}  // namespace

bool HostCanStart() {
    if (WantedHost() != "sdl" || Named("DISPLAY") || Named("WAYLAND_DISPLAY") ||
        Named("SDL_VIDEODRIVER"))
        return true;
    std::fprintf(stderr,
                 "vorlix: no display to show the window on (DISPLAY and WAYLAND_DISPLAY "
                 "are not set)\n");
    return false;
}

std::unique_ptr<Host> CreateHost() {
    const std::string name = WantedHost();
    if (name == "headless") return std::make_unique<HeadlessHost>();
#if VORLIX_HAVE_SDL
    if (name == "sdl") return CreateSdlHost();
#else
    if (name == "sdl") {
        std::fprintf(stderr,
                     "vorlix: built without the SDL host; only VORLIX_HOST=headless runs\n");
        return nullptr;
    }
#endif
    std::fprintf(stderr, "vorlix: unknown host \"%s\" in VORLIX_HOST (sdl or headless)\n",
                 name.c_str());
    return nullptr;
}

}  // namespace host
