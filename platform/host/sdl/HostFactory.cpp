#include "platform/host/sdl/HostFactory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/host/headless/HeadlessHost.h"
#include "platform/host/sdl/SdlAudio.h"
#include "platform/host/sdl/SdlHost.h"
#include "platform/kernel/ChildEnvironment.h"

namespace host {

namespace {
bool HeadlessWanted() {
    const char* name = std::getenv("VORLIX_HOST");
    return name != nullptr && std::strcmp(name, "headless") == 0;
}
bool Named(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}
}  // namespace

bool HostCanStart() {
    if (HeadlessWanted() || Named("DISPLAY") || Named("WAYLAND_DISPLAY") ||
        Named("SDL_VIDEODRIVER"))
        return true;
    std::fprintf(stderr,
                 "vorlix: no display to show the window on (DISPLAY and WAYLAND_DISPLAY "
                 "are not set)\n");
    return false;
}

std::unique_ptr<Host> CreateHostFromEnvironment() {
    if (HeadlessWanted()) {
        return std::make_unique<HeadlessHost>();
    }
    // libX11 reads and parses the locale's whole Compose table (500 KB, a third of the first
    // frame's time) when SDL opens its input method. Nothing typed into this program needs
    // composed characters, so it skips the table; the programs it starts keep the user's own.
    kernel::SetForThisProcessOnly("XCOMPOSEFILE", "/dev/null");
    // Without a session bus, libdbus (which SDL's video start loads) would autolaunch one: a
    // dbus-launch and a dbus-daemon that outlive the program, 2.5 MB and about 30 ms of the first
    // frame. Nothing the program uses needs a bus it has to start itself.
    kernel::SetForThisProcessOnly("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    // The desktop entry's StartupWMClass, whatever the program file is called.
    kernel::SetForThisProcessOnly("SDL_VIDEO_X11_WMCLASS", "vorlix");
    kernel::SetForThisProcessOnly("SDL_VIDEO_WAYLAND_WMCLASS", "vorlix");
    // Audio opens on the first sound, not here: start-up stays fast.
    InstallSdlAudio();
    return std::make_unique<SdlHost>();
}

}  // namespace host
