#include "platform/host/sdl/SdlHostFactory.h"

#include <glob.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/host/sdl/SdlAudio.h"
#include "platform/host/sdl/SdlHost.h"
#include "platform/host/sdl/SdlLibrary.h"
#include "platform/host/sdl/WaylandProbe.h"
#include "platform/kernel/ChildEnvironment.h"

#ifndef VORLIX_APP_ID
#define VORLIX_APP_ID "org.vorlix.Vorlix"
#endif

namespace host {
namespace {

// The Wayland output's scale, when SDL is to show the window there.
int g_outputScale = 0;

const char* Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

bool DriverNamed(const char* name) {
    const char* driver = Variable("SDL_VIDEODRIVER");
    return driver != nullptr && std::strncmp(driver, name, std::strlen(name)) == 0;
}

// libdecor draws the window's title bar where the compositor does not; with none of its plugins
// installed it draws nothing and says so in two lines at every start.
bool LibdecorCanDraw() {
    if (Variable("LIBDECOR_PLUGIN_DIR") != nullptr) return true;
    for (const char* pattern :
         {"/usr/lib/*/libdecor/plugins-1/*.so", "/usr/lib/libdecor/plugins-1/*.so",
          "/usr/lib64/libdecor/plugins-1/*.so", "/usr/local/lib/*/libdecor/plugins-1/*.so",
          "/usr/local/lib/libdecor/plugins-1/*.so"}) {
        glob_t found{};
        const bool any = glob(pattern, 0, nullptr, &found) == 0 && found.gl_pathc > 0;
        globfree(&found);
        if (any) return true;
    }
    return false;
}

}  // namespace

bool SdlCanStart() {
    const bool told = Variable("SDL_VIDEODRIVER") != nullptr;
    // SDL itself tries X11 first; on a Wayland desktop its own window is the better one.
    if (told ? !DriverNamed("wayland") : Variable("WAYLAND_DISPLAY") == nullptr) return true;
    const WaylandDesktop desktop = ProbeWayland();
    if (desktop.usable) {
        kernel::SetForThisProcessOnly("SDL_VIDEODRIVER", "wayland");
        // SDL then asks the compositor for its own frame (xdg-decoration) instead.
        if (!LibdecorCanDraw())
            kernel::SetForThisProcessOnly("SDL_VIDEO_WAYLAND_ALLOW_LIBDECOR", "0");
        g_outputScale = desktop.outputScale;
        return true;
    }
    if (!told && Variable("DISPLAY") != nullptr) {
        kernel::SetForThisProcessOnly("SDL_VIDEODRIVER", "x11");
        return true;
    }
    const char* name = Variable("WAYLAND_DISPLAY");
    std::fprintf(stderr, "vorlix: %s (WAYLAND_DISPLAY=%s)\n", desktop.problem.c_str(),
                 name != nullptr ? name : "");
    return false;
}

std::unique_ptr<Host> CreateSdlHost() {
    // libX11 reads and parses the locale's whole Compose table (500 KB, a third of the first
    // frame's time) when SDL opens its input method. Nothing typed into this program needs
    // composed characters, so it skips the table; the programs it starts keep the user's own.
    // (On Wayland the table is xkbcommon's, read only as the keys need it.)
    if (!DriverNamed("wayland")) kernel::SetForThisProcessOnly("XCOMPOSEFILE", "/dev/null");
    PrepareSdlEnvironment();
    // The desktop entry's StartupWMClass on X11, whatever the program file is called; on Wayland
    // the compositor finds the entry (name, icon) by the app id, its file name.
    kernel::SetForThisProcessOnly("SDL_VIDEO_X11_WMCLASS", "vorlix");
    kernel::SetForThisProcessOnly("SDL_VIDEO_WAYLAND_WMCLASS", VORLIX_APP_ID);
    // Audio opens on the first sound, not here: start-up stays fast.
    InstallSdlAudio();
    return std::make_unique<SdlHost>(g_outputScale);
}

}  // namespace host
