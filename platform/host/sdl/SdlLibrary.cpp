#include "platform/host/sdl/SdlLibrary.h"

#include <SDL2/SDL_syswm.h>

#include <cstdio>
#include <type_traits>
#include <utility>

#include "platform/kernel/ChildEnvironment.h"

namespace host {
namespace {

static_assert(
    std::is_same_v<decltype(SdlApi::SDL_GetWindowWMInfo), decltype(&::SDL_GetWindowWMInfo)>);

}  // namespace

SdlLibrary::SdlLibrary(std::string soname) : m_soname(std::move(soname)) {}

SdlLibrary::~SdlLibrary() = default;

const SdlApi* SdlLibrary::Get() {
    std::call_once(m_once, [this] { Load(); });
    return m_loaded ? &m_api : nullptr;
}

const std::string& SdlLibrary::Error() {
    Get();
    return m_error;
}

void SdlLibrary::Load() {
    m_library.emplace(m_soname);
    bool all = m_library->IsOpen();
#define VORLIX_SDL_RESOLVE(name) all = all && m_library->Resolve(#name, &m_api.name);
    VORLIX_SDL_FUNCTIONS(VORLIX_SDL_RESOLVE)
#undef VORLIX_SDL_RESOLVE
    all = all && m_library->Resolve("SDL_GetWindowWMInfo", &m_api.SDL_GetWindowWMInfo);
    m_loaded = all;
    if (!m_loaded) {
        m_error = m_library->Error();
        std::fprintf(stderr, "vorlix: cannot use %s: %s\n", m_soname.c_str(), m_error.c_str());
        m_api = {};
    }
}

void PrepareSdlEnvironment() {
    // Without a session bus, libdbus (which the start of SDL's video and of its audio loads) would
    // autolaunch one: a dbus-launch and a dbus-daemon that outlive the program, 2.5 MB and 20 to
    // 30 ms. Nothing the program uses needs a bus it has to start itself.
    kernel::SetForThisProcessOnly("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

SdlLibrary& ProcessSdl() {
    static SdlLibrary* const library = new SdlLibrary("libSDL2-2.0.so.0");
    return *library;
}

}  // namespace host
