#include "platform/host/sdl/SdlHostFactory.h"

#include "platform/host/sdl/SdlAudio.h"
#include "platform/host/sdl/SdlHost.h"
#include "platform/host/sdl/SdlLibrary.h"
#include "platform/kernel/ChildEnvironment.h"

namespace host {

std::unique_ptr<Host> CreateSdlHost() {
    // libX11 reads and parses the locale's whole Compose table (500 KB, a third of the first
    // frame's time) when SDL opens its input method. Nothing typed into this program needs
    // composed characters, so it skips the table; the programs it starts keep the user's own.
    kernel::SetForThisProcessOnly("XCOMPOSEFILE", "/dev/null");
    PrepareSdlEnvironment();
    // The desktop entry's StartupWMClass, whatever the program file is called.
    kernel::SetForThisProcessOnly("SDL_VIDEO_X11_WMCLASS", "vorlix");
    kernel::SetForThisProcessOnly("SDL_VIDEO_WAYLAND_WMCLASS", "vorlix");
    // Audio opens on the first sound, not here: start-up stays fast.
    InstallSdlAudio();
    return std::make_unique<SdlHost>();
}

}  // namespace host
