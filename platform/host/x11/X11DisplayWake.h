#pragma once
// Kept apart from the platform's headers: the DPMS header has a BOOL of its own.
struct _XDisplay;

namespace host {

// Ends the screen saver and switches a display that DPMS blanked back on.
void WakeX11Display(_XDisplay* display);

}  // namespace host
