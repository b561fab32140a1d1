#include "platform/host/sdl/SdlZoom.h"

#include <cstdlib>

namespace host {
namespace {
// Room for the window manager's title bar and panels.
constexpr int kDesktopMargin = 64;
constexpr int kMaxZoom = 8;
}  // namespace

int ChooseZoom(const char* environment, int usableDesktopHeight, int screenHeight) {
    if (environment != nullptr && *environment != '\0') {
        char* end = nullptr;
        const long zoom = std::strtol(environment, &end, 10);
        if (*end == '\0' && zoom >= 1 && zoom <= kMaxZoom) return static_cast<int>(zoom);
    }
    return usableDesktopHeight >= 2 * screenHeight + kDesktopMargin ? 2 : 1;
}

}  // namespace host
