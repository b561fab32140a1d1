#pragma once
// A look at the Wayland compositor before SDL's video starts on it: SDL 2 ends the process with
// a null dereference on a compositor that offers no seat, and says little when others are
// missing. libwayland-client is opened for the look (SDL opens the same library afterwards).
#include <string>

namespace host {

struct WaylandDesktop {
    bool usable = false;  // every global SDL needs is there
    std::string problem;  // otherwise, why not: one line for the user
    int outputScale = 0;  // the largest scale of the outputs; 0 when none said
};

// Connects to the compositor that WAYLAND_DISPLAY names (or the default one), lists its globals
// and outputs, and disconnects.
WaylandDesktop ProbeWayland();

}  // namespace host
