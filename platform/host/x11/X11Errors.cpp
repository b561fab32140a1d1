#include "platform/host/x11/X11Errors.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace host {
namespace {

// Xlib runs on the window thread only; its handlers run there too.
Window g_window = 0;
int g_trapDepth = 0;
int g_trapped = 0;
// Broken connections, kept reachable: they cannot be closed.
std::vector<Display*>& LostDisplays() {
    static std::vector<Display*> lost;
    return lost;
}

int OnError(Display* display, XErrorEvent* error) {
    if (g_trapDepth > 0) {
        ++g_trapped;
        return 0;
    }
    if (g_window != 0 && error->resourceid == g_window) return 0;
    char text[160] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "vorlix: X Error: %s (request %d.%d, resource 0x%lx)\n", text,
                 error->request_code, error->minor_code, error->resourceid);
    return 0;
}

int OnIOError(Display* display) {
    if (X11ConnectionLost(display)) return 0;
    std::fprintf(stderr, "vorlix: the connection to the X server was lost\n");
    LostDisplays().push_back(display);
    return 0;
}

// In place of Xlib's exit: the host sees the loss and the program ends as when the window goes.
void OnIOErrorExit(Display* display, void*) {
    OnIOError(display);
}

}  // namespace

void WatchX11Display(Display* display) {
    XSetErrorHandler(OnError);
    XSetIOErrorHandler(OnIOError);
    XSetIOErrorExitHandler(display, OnIOErrorExit, nullptr);
}

void WatchX11Window(Window window) {
    g_window = window;
}

bool X11ConnectionLost(Display* display) {
    const auto& lost = LostDisplays();
    return std::find(lost.begin(), lost.end(), display) != lost.end();
}

X11ErrorTrap::X11ErrorTrap(Display* display) : m_display(display) {
    if (g_trapDepth++ == 0) g_trapped = 0;
}

X11ErrorTrap::~X11ErrorTrap() {
    --g_trapDepth;
}

bool X11ErrorTrap::Failed() {
    XSync(m_display, False);
    return g_trapped > 0 || X11ConnectionLost(m_display);
}

}  // namespace host
