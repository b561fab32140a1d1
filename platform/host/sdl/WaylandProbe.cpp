/*
 * Connects to the compositor as a short-lived client, notes what it announces, and turns that into
 * a verdict with one line of explanation. The library's calls are first resolved into a
 * WaylandApi; then the registry callbacks fill a Look during two round trips. The verdict is drawn
 * from the Look only after the proxies are destroyed and the connection is closed. Each failure
 * returns early with the problem set and usable still false.
 */
#include "platform/host/sdl/WaylandProbe.h"

#include <wayland-client-core.h>
#include <wayland-client-protocol.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/kernel/SharedLibrary.h"

namespace host {
namespace {

// The calls the look makes, resolved from the library; not linked.
struct WaylandApi {
    decltype(&::wl_display_connect) connect = nullptr;
    decltype(&::wl_display_disconnect) disconnect = nullptr;
    decltype(&::wl_display_roundtrip) roundtrip = nullptr;
    // The protocol header's inline wrappers call libwayland directly and would need it linked, so
    // requests are built by hand through these two marshal calls.
    decltype(&::wl_proxy_marshal_constructor) marshalConstructor = nullptr;
    decltype(&::wl_proxy_marshal_constructor_versioned) marshalConstructorVersioned = nullptr;
    decltype(&::wl_proxy_add_listener) addListener = nullptr;
    decltype(&::wl_proxy_destroy) destroy = nullptr;
    const wl_interface* registryInterface = nullptr;
    const wl_interface* outputInterface = nullptr;

    // Stops at the first missing symbol and leaves the later pointers null, so the table may be
    // used only after this returns true.
    bool Resolve(kernel::SharedLibrary& library) {
        return library.Resolve("wl_display_connect", &connect) &&
               library.Resolve("wl_display_disconnect", &disconnect) &&
               library.Resolve("wl_display_roundtrip", &roundtrip) &&
               library.Resolve("wl_proxy_marshal_constructor", &marshalConstructor) &&
               library.Resolve("wl_proxy_marshal_constructor_versioned",
                               &marshalConstructorVersioned) &&
               library.Resolve("wl_proxy_add_listener", &addListener) &&
               library.Resolve("wl_proxy_destroy", &destroy) &&
               library.Resolve("wl_registry_interface", &registryInterface) &&
               library.Resolve("wl_output_interface", &outputInterface);
    }
};

// The globals SDL's Wayland video cannot do without, and what the user is told without them.
constexpr struct {
    const char* interface;
    const char* missing;
} kNeeded[] = {
    {"wl_compositor", "the Wayland compositor offers no surfaces (wl_compositor)"},
    {"wl_shm", "the Wayland compositor offers no shared memory (wl_shm)"},
    {"xdg_wm_base", "the Wayland compositor offers no desktop windows (xdg_wm_base)"},
    {"wl_seat", "the Wayland compositor offers no input seat (no keyboard or pointer)"},
};
constexpr size_t kNeededCount = sizeof kNeeded / sizeof kNeeded[0];

// What the callbacks gather. seen runs parallel to kNeeded by index, and outputs holds the proxies
// that ProbeWayland must destroy before it disconnects.
struct Look {
    const WaylandApi* api = nullptr;
    bool seen[kNeededCount] = {};
    std::vector<wl_proxy*> outputs;
    int scale = 0;
};

void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
              uint32_t version) {
    auto* look = static_cast<Look*>(data);
    for (size_t i = 0; i < kNeededCount; ++i) {
        if (std::strcmp(interface, kNeeded[i].interface) == 0) look->seen[i] = true;
    }
    if (std::strcmp(interface, "wl_output") != 0 || version < 2) return;
    // Version 2 is the first with the scale event.
    const WaylandApi& api = *look->api;
    // Bind's new object has no fixed interface, so the interface name and version go along with
    // the global's number. Version 2 is asked for even when more is offered, so the name and
    // description events of version 4 do not come and their null entries below are not called.
    wl_proxy* output = api.marshalConstructorVersioned(
        reinterpret_cast<wl_proxy*>(registry), WL_REGISTRY_BIND, api.outputInterface, 2, name,
        api.outputInterface->name, 2u, nullptr);
    if (output == nullptr) return;
    // libwayland keeps the pointer to the listener and does not copy it, so it must outlive this
    // call.
    static const wl_output_listener listener = {
        [](void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*, const char*,
           int32_t) {},
        [](void*, wl_output*, uint32_t, int32_t, int32_t, int32_t) {},
        [](void*, wl_output*) {},
        [](void* data, wl_output*, int32_t factor) {
            auto* look = static_cast<Look*>(data);
            // Outputs at scales 1 and 2 give 2, whichever reports first.
            look->scale = std::max(look->scale, static_cast<int>(factor));
        },
        nullptr,
        nullptr,
    };
    api.addListener(output,
                    reinterpret_cast<void (**)(void)>(const_cast<wl_output_listener*>(&listener)),
                    look);
    look->outputs.push_back(output);
}

// Does nothing but has to exist: libwayland aborts the process when an event arrives for a null
// listener entry.
void OnGlobalRemove(void*, wl_registry*, uint32_t) {}

}  // namespace

WaylandDesktop ProbeWayland() {
    WaylandDesktop desktop;
    kernel::SharedLibrary library("libwayland-client.so.0");
    WaylandApi api;
    if (!library.IsOpen() || !api.Resolve(library)) {
        desktop.problem = "cannot use libwayland-client.so.0: " + library.Error();
        return desktop;
    }
    wl_display* display = api.connect(nullptr);
    if (display == nullptr) {
        desktop.problem = "cannot connect to the Wayland compositor";
        return desktop;
    }
    Look look;
    look.api = &api;
    auto* registry =
        api.marshalConstructor(reinterpret_cast<wl_proxy*>(display), WL_DISPLAY_GET_REGISTRY,
                               api.registryInterface, nullptr);
    static const wl_registry_listener listener = {OnGlobal, OnGlobalRemove};
    // Stays false also when no registry could be made, so that case ends in the same message as a
    // failed round trip.
    bool answered = false;
    if (registry != nullptr) {
        api.addListener(
            registry,
            reinterpret_cast<void (**)(void)>(const_cast<wl_registry_listener*>(&listener)), &look);
        // The first round trip lists the globals, the second the outputs' properties.
        answered = api.roundtrip(display) >= 0 && api.roundtrip(display) >= 0;
    }
    // Proxies belong to the connection, so they go before it is closed.
    for (wl_proxy* output : look.outputs) api.destroy(output);
    if (registry != nullptr) api.destroy(registry);
    api.disconnect(display);
    if (!answered) {
        desktop.problem = "the Wayland compositor does not answer";
        return desktop;
    }
    // The order of kNeeded decides what the user reads: with both wl_shm and wl_seat missing, only
    // wl_shm is reported.
    for (size_t i = 0; i < kNeededCount; ++i) {
        if (!look.seen[i]) {
            desktop.problem = kNeeded[i].missing;
            return desktop;
        }
    }
    desktop.usable = true;
    desktop.outputScale = look.scale;
    return desktop;
}

}  // namespace host
