/*
 * Finds a bus address from the environment first and from a well-known socket path second, without
 * connecting to anything. An address named in the environment is returned unchecked, and an empty
 * variable counts as unset.
 */
#include "platform/kernel/DBusAddress.h"

#include <sys/stat.h>

#include <cstdlib>

namespace kernel::dbus {
namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// stat follows links, so a link to a socket counts; a missing path gives false, which becomes an
// empty address.
bool IsSocket(const std::string& path) {
    struct stat st {};
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

std::string SocketAddress(const std::string& path) {
    return IsSocket(path) ? "unix:path=" + path : std::string();
}

}  // namespace

std::string BusAddress(Bus bus) {
    if (bus == Bus::System) {
        const std::string named = Environment("DBUS_SYSTEM_BUS_ADDRESS");
        return !named.empty() ? named : SocketAddress("/var/run/dbus/system_bus_socket");
    }
    const std::string named = Environment("DBUS_SESSION_BUS_ADDRESS");
    if (!named.empty()) return named;
    const std::string runtime = Environment("XDG_RUNTIME_DIR");
    return runtime.empty() ? std::string() : SocketAddress(runtime + "/bus");
}

}  // namespace kernel::dbus
