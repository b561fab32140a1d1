#include "platform/shell/AccessibilityProbe.h"

#include "platform/kernel/DBusAddress.h"

namespace shell {

bool AccessibilityProbe::AskSessionBus() {
    const std::string address = kernel::dbus::BusAddress(kernel::dbus::Bus::Session);
    return !address.empty() && Ask(address);
}

bool AccessibilityProbe::Ask(const std::string&) {
    return false;
}

}  // namespace shell
