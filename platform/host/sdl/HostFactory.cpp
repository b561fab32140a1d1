#include "platform/host/sdl/HostFactory.h"

#include <cstdlib>
#include <cstring>

#include "platform/host/headless/HeadlessHost.h"
#include "platform/host/sdl/SdlAudio.h"
#include "platform/host/sdl/SdlHost.h"

namespace host {

std::unique_ptr<Host> CreateHostFromEnvironment() {
    const char* name = std::getenv("VORLIX_HOST");
    if (name != nullptr && std::strcmp(name, "headless") == 0) {
        return std::make_unique<HeadlessHost>();
    }
    // Audio opens on the first sound, not here: start-up stays fast.
    InstallSdlAudio();
    return std::make_unique<SdlHost>();
}

}  // namespace host
