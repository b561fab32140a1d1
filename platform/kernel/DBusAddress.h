#pragma once
// Where the session and system buses are, without libdbus: a program that only asks whether a
// bus exists maps nothing. libdbus alone would start a bus of its own (X11 autolaunch) when the
// session names none; we never do.
#include <string>

namespace kernel::dbus {

enum class Bus { Session, System };

// DBUS_SESSION_BUS_ADDRESS, else $XDG_RUNTIME_DIR/bus when that socket exists; for the system
// bus DBUS_SYSTEM_BUS_ADDRESS, else the standard socket. Empty when there is none.
std::string BusAddress(Bus bus);

}  // namespace kernel::dbus
