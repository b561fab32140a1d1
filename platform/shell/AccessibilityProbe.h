#pragma once
// Whether the desktop wants assistive technology, asked of the session bus without libdbus: a
// start with accessibility off maps no D-Bus library. Speaks just enough of the D-Bus wire
// protocol for two property reads (org.a11y.Status IsEnabled and ScreenReaderEnabled of
// org.a11y.Bus), with a short time limit.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/kernel/DescriptorWatch.h"

namespace shell {

class RawBus;

class AccessibilityProbe {
  public:
    // Asks the bus at `address` (the session bus); false without a running accessibility bus
    // launcher (none is started for the question), or when both switches are off.
    static bool Ask(const std::string& address);
};

// Asks the desktop and listens for its changes, on the window thread and without waiting: the
// question goes out at once, the answers and later changes arrive through the message loop, and
// `turnedOn` runs when either switch is (or turns) on. A socket and a sleeping watcher thread; no
// library.
class AccessibilitySwitchWatch {
  public:
    // Null when the bus cannot be reached.
    static std::unique_ptr<AccessibilitySwitchWatch> Start(const std::string& address,
                                                           std::function<void()> turnedOn);
    ~AccessibilitySwitchWatch();
    AccessibilitySwitchWatch(const AccessibilitySwitchWatch&) = delete;
    AccessibilitySwitchWatch& operator=(const AccessibilitySwitchWatch&) = delete;

  private:
    AccessibilitySwitchWatch();
    kernel::DescriptorWatch::Interest Serve();

    std::unique_ptr<RawBus> m_bus;
    std::function<void()> m_turnedOn;
    bool m_authenticated = false;
    std::vector<uint32_t> m_asked;  // serials of questions not yet answered
    uint32_t m_nextSerial = 0;
    std::unique_ptr<kernel::DescriptorWatch> m_watch;  // goes first, before the bus
};

}  // namespace shell
