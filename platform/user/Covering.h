#pragma once
// What of a top-level window the shown top-level windows above it leave to be seen. Every
// top-level surface is composed opaque, so a window under them shows nothing: it is not painted
// (its update region waits until it shows again) and what it draws is not presented.
#include "platform/gdi/Region.h"
#include "platform/user/User.h"

namespace user::detail {

// The part of `screenRect` (screen coordinates) that no shown top-level window above `top`
// covers.
gdi::Region UncoveredPart(HWND top, const RECT& screenRect);
// True when the top-level window `top` is shown but nothing of it can be seen.
bool CoveredByWindowsAbove(HWND top);

// A top-level window was made, destroyed, shown, hidden, moved, sized or restacked.
void TopLevelsChanged();
bool SurfacesUnsettled();
// After such a change, each top-level window that cannot be seen gives its surface's memory back
// (a covered or hidden screen would keep 300 KB for nothing), and one seen again is made white
// and painted whole, as a new window is. Cheap when nothing changed.
void SettleSurfaces();

}  // namespace user::detail
