/*
 * Fills a table of function pointers from the shared library, all or nothing, so callers test the
 * one pointer Library() returns and not each entry.
 */
#include "platform/kernel/DBusLibrary.h"

#include <cstdio>
#include <memory>

#include "platform/kernel/SharedLibrary.h"

namespace kernel::dbus {
namespace {

struct Loaded {
    SharedLibrary library{"libdbus-1.so.3"};
    std::unique_ptr<Functions> functions;

    Loaded() {
        auto table = std::make_unique<Functions>();
        bool resolved = library.IsOpen();
#define VORLIX_DBUS_RESOLVE(name) resolved = resolved && library.Resolve(#name, &table->name);
        // After one failed lookup, && skips the rest.
        VORLIX_DBUS_FUNCTIONS(VORLIX_DBUS_RESOLVE)
#undef VORLIX_DBUS_RESOLVE
        if (!resolved) {
            std::fprintf(stderr, "vorlix: cannot load the D-Bus library libdbus-1.so.3 (%s)\n",
                         library.Error().c_str());
            return;
        }
        functions = std::move(table);
    }
};

}  // namespace

const Functions* Library() {
    // Never closed: connections may live until exit.
    static const Loaded* const loaded = new Loaded;
    // A failed load is kept as well: later calls return null without another try.
    return loaded->functions.get();
}

}  // namespace kernel::dbus
