#pragma once
// Where the host window goes and at which zoom: pure arithmetic over the desktop's usable area,
// shared by the hosts and tested by tables.
#include <string>

namespace host {

struct DesktopRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The window manager's frame around the window's pixels.
struct FrameBorders {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

struct ZoomChoice {
    int zoom = 1;
    std::string complaint;  // empty, or why VORLIX_ZOOM was not taken and what is used instead
};

// VORLIX_ZOOM when it is a whole number of 1 to 8. Otherwise the desktop's scale times the zoom
// its usable height holds in the desktop's own units: 2 when that holds twice the screen with
// room to spare, else 1; rounded to the nearest whole zoom. The height is in window pixels.
ZoomChoice ChooseZoom(const char* environment, double desktopScale, int usableDesktopHeight,
                      int screenHeight);

struct WindowFit {
    int zoom = 1;
    int x = 0;  // the window's pixels, frame not included
    int y = 0;
};

// The largest zoom up to `wantedZoom` at which a screen of `width` x `height` fits inside
// `usable` with its frame (1 when none does), and the position nearest to (x, y) that keeps the
// window inside; a window too large even so keeps its top-left corner on the desktop.
WindowFit FitOnDesktop(const DesktopRect& usable, const FrameBorders& frame, int x, int y,
                       int width, int height, int wantedZoom);

// A window coordinate in screen pixels, floor-divided so that a stylus dragged off the left or
// top edge stays off the screen.
int WindowToScreen(int windowCoordinate, int zoom);

}  // namespace host
