#pragma once
#include <memory>

#include "platform/host/Host.h"

namespace host {

// The host named by VORLIX_HOST: "sdl" (the default) or "headless".
std::unique_ptr<Host> CreateHostFromEnvironment();

}  // namespace host
