#pragma once
// The integer zoom of the host window.

namespace host {

// VORLIX_ZOOM when it is a whole number of 1 to 8; otherwise 2 when the desktop's usable height
// holds twice the screen with room to spare, else 1.
int ChooseZoom(const char* environment, int usableDesktopHeight, int screenHeight);

}  // namespace host
