#pragma once
// The device screen: its size, the composed pixels, and how windows reach the host.
#include <vector>

#include "platform/gdi/Surface.h"
#include "platform/kernel/Types.h"

namespace user {

// Screen size in pixels; 240 x 320 unless VORLIX_SCREEN says 240x240 or 320x240.
int ScreenWidth();
int ScreenHeight();
// Changes the screen size (rotation): resizes the composition, tells the host, and sends
// WM_SETTINGCHANGE with SETTINGCHANGE_RESET to every top-level window.
void SetScreenSize(int width, int height);
// The part of the screen left to windows: all of it, less the edges the shell's bars reserve.
RECT WorkArea();
void ReserveScreenEdges(int top, int bottom);
// The composed screen as last presented (tests read pixels from it).
const gdi::Surface& ScreenSurface();
// Composes every dirty area and presents it now (normally done when the queue is empty).
void FlushScreen();
// True when something was drawn that FlushScreen has yet to present.
bool ScreenHasChanges();
// Paints every shown window that waits for a paint, then presents the screen: what the window
// thread does before it sleeps, so that a window shown just before is seen during the sleep.
void PaintPending();
// The top-level windows in z-order, bottom first (shown or not).
std::vector<HWND> TopLevelWindows();
// Reads VORLIX_SCREEN and sets up the window system for this process. Call once at start-up,
// after the host is installed.
void InitWindowSystem();
// Destroys every window and resets the window system (tests).
void ShutdownWindowSystem();

}  // namespace user
