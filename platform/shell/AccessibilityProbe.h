#pragma once
// Whether the desktop wants assistive technology, asked of the session bus without libdbus: a
// start with accessibility off maps no D-Bus library. Speaks just enough of the D-Bus wire
// protocol for two property reads (org.a11y.Status IsEnabled and ScreenReaderEnabled of
// org.a11y.Bus), with a short time limit.
#include <string>

namespace shell {

class AccessibilityProbe {
  public:
    // False without a session bus, without an accessibility bus launcher, or when both are off.
    static bool AskSessionBus();
    // The same over the bus at `address` (tests).
    static bool Ask(const std::string& address);
};

}  // namespace shell
