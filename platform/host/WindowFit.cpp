/*
 * Picks a starting zoom, then shrinks and places the window to suit the desktop, and maps window
 * coordinates back to screen pixels. The functions keep no state: ChooseZoom's result can serve as
 * FitOnDesktop's wanted zoom, and the fitted zoom is the divisor WindowToScreen needs.
 */
#include "platform/host/WindowFit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace host {
namespace {
// Room for the window manager's title bar and panels.
constexpr int kDesktopMargin = 64;
constexpr int kMaxZoom = 8;

// The position along one axis: as near to `at` as the room allows, else at the room's start.
int Place(int at, int roomStart, int roomLength, int frameBefore, int frameAfter, int size) {
    const int first = roomStart + frameBefore;
    const int last = roomStart + roomLength - frameAfter - size;
    // std::clamp is undefined when its low bound exceeds its high one, so a window too large for
    // the room is handled first.
    return last < first ? first : std::clamp(at, first, last);
}
}  // namespace

ZoomChoice ChooseZoom(const char* environment, double desktopScale, int usableDesktopHeight,
                      int screenHeight) {
    ZoomChoice choice;
    const double scale = desktopScale > 0 ? desktopScale : 1;
    // With scale 1.5, usable height 1080 and screen height 320, 1080 / 1.5 = 720 reaches 2 * 320 +
    // 64 = 704, so the factor is 2 and the zoom 2 * 1.5 = 3.
    const int inDesktopUnits =
        usableDesktopHeight / scale >= 2 * screenHeight + kDesktopMargin ? 2 : 1;
    choice.zoom = std::clamp(static_cast<int>(std::lround(inDesktopUnits * scale)), 1, kMaxZoom);
    if (environment == nullptr || *environment == '\0') return choice;
    char* end = nullptr;
    const long zoom = std::strtol(environment, &end, 10);
    // strtol stops at the first character it cannot use, so "2x" leaves `end` on the x and is
    // refused.
    if (*end == '\0' && zoom >= 1 && zoom <= kMaxZoom) {
        choice.zoom = static_cast<int>(zoom);
        return choice;
    }
    choice.complaint = "VORLIX_ZOOM=" + std::string(environment) +
                       " is not a whole number of 1 to 8; using " + std::to_string(choice.zoom);
    return choice;
}

WindowFit FitOnDesktop(const DesktopRect& usable, const FrameBorders& frame, int x, int y,
                       int width, int height, int wantedZoom) {
    WindowFit fit;
    fit.zoom = std::max(1, wantedZoom);
    while (fit.zoom > 1 && (width * fit.zoom + frame.left + frame.right > usable.width ||
                            height * fit.zoom + frame.top + frame.bottom > usable.height)) {
        --fit.zoom;
    }
    fit.x = Place(x, usable.x, usable.width, frame.left, frame.right, width * fit.zoom);
    fit.y = Place(y, usable.y, usable.height, frame.top, frame.bottom, height * fit.zoom);
    return fit;
}

int WindowToScreen(int windowCoordinate, int zoom) {
    // Plain division rounds towards zero and would put -1 at zoom 2 on pixel 0; here it gives -((1
    // + 1) / 2) = -1. `zoom` must be at least 1.
    return windowCoordinate >= 0 ? windowCoordinate / zoom
                                 : -((-windowCoordinate + zoom - 1) / zoom);
}

}  // namespace host
