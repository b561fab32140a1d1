#pragma once
#include <memory>

#include "platform/host/Host.h"

namespace host {

// The desktop host: an SDL window, with SDL audio installed as the sound device.
std::unique_ptr<Host> CreateSdlHost();

}  // namespace host
