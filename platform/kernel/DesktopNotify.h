#pragma once
// The calls of the desktop's notification service (org.freedesktop.Notifications), shared by the
// shell and the alarm waiter, which posts an alarm's notice while the program is not running.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/kernel/DBusMessage.h"

namespace kernel::notify {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
// The action keys: the default action (a click on the notice) and its one button.
constexpr const char* kDefaultAction = "default";
constexpr const char* kDismissAction = "dismiss";

struct Notice {
    uint32_t replaces = 0;  // the server's id of the notice this one takes the place of
    std::string summary;    // UTF-8
    std::string body;
    std::string dismissLabel;  // empty: no actions (nobody would hear them)
    // The program's icon as RGBA rows, for a desktop where its icon is not installed; none when
    // empty.
    int iconWidth = 0;
    int iconHeight = 0;
    std::vector<uint8_t> iconRgba;
};

// An alarm's notice: the program's icon and desktop entry, the timer category, critical
// urgency so that it stays until the user answers it. Empty when libdbus is missing.
dbus::Message NotifyCall(const Notice& notice);
dbus::Message CloseCall(uint32_t id);
// The id a Notify call's reply carries; 0 when it carries none.
uint32_t NotifiedId(const dbus::Message& reply);

}  // namespace kernel::notify
