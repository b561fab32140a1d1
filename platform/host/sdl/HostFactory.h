#pragma once
#include <memory>

#include "platform/host/Host.h"

namespace host {

// False, after one line on standard error, when the SDL host is wanted and no display is named
// (neither DISPLAY nor WAYLAND_DISPLAY).
bool HostCanStart();
// The host named by VORLIX_HOST: "sdl" (the default) or "headless".
std::unique_ptr<Host> CreateHostFromEnvironment();

}  // namespace host
