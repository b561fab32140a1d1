#pragma once
// Accessibility on demand. At start only the question is asked whether assistive technology is
// on (VORLIX_ACCESSIBILITY=1 or 0 decides; otherwise the desktop's org.a11y.Bus says, asked
// without libdbus); when it is off nothing is loaded. When it is on, the window tree goes on
// the accessibility bus (AtspiBridge.h) until the window system ends.
namespace shell {

// On the window thread, from InitShell.
void StartAccessibility();
// The bridge, when one runs (tests).
bool AccessibilityRunning();

}  // namespace shell
