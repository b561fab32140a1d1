#pragma once
// Whether the desktop wants assistive technology, asked of the session bus without libdbus: a
// start with accessibility off maps no D-Bus library. Speaks just enough of the D-Bus wire
// protocol for two property reads (org.a11y.Status IsEnabled and ScreenReaderEnabled of
// org.a11y.Bus), with a short time limit.
#include <functional>
#include <memory>
#include <string>

#include "platform/kernel/DescriptorWatch.h"

namespace shell {

class RawBus;

class AccessibilityProbe {
  public:
    // Asks the bus at `address` (the session bus); false without a running accessibility bus
    // launcher (none is started for the question), or when both switches are off.
    static bool Ask(const std::string& address);
};

// Listens, on the window thread, for the desktop changing either switch: `changed` runs then (it
// should ask again). A socket and a sleeping watcher thread; no library.
class AccessibilitySwitchWatch {
  public:
    // Starts listening, then asks as Ask does (`on`). Null when the bus cannot be reached.
    static std::unique_ptr<AccessibilitySwitchWatch> Start(const std::string& address,
                                                           std::function<void()> changed, bool* on);
    ~AccessibilitySwitchWatch();
    AccessibilitySwitchWatch(const AccessibilitySwitchWatch&) = delete;
    AccessibilitySwitchWatch& operator=(const AccessibilitySwitchWatch&) = delete;

  private:
    AccessibilitySwitchWatch();
    std::unique_ptr<RawBus> m_bus;
    std::function<void()> m_turnedOn;
    std::unique_ptr<kernel::DescriptorWatch> m_watch;  // before the bus goes
};

}  // namespace shell
