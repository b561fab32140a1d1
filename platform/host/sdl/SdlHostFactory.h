#pragma once
#include <memory>

#include "platform/host/Host.h"

namespace host {

// Whether SDL's video can start where it is going to: on Wayland (WAYLAND_DISPLAY, or
// SDL_VIDEODRIVER=wayland) the compositor is looked at first; without what SDL needs there, X11
// is used when DISPLAY is set, else one line on standard error and false. Call before other
// threads run, and before CreateSdlHost.
bool SdlCanStart();

// The desktop host: an SDL window, with SDL audio installed as the sound device.
std::unique_ptr<Host> CreateSdlHost();

}  // namespace host
