#include "platform/host/sdl/SdlX11Watch.h"

#include <SDL2/SDL_syswm.h>
#include <dlfcn.h>

#include <atomic>

namespace host {
namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);

std::atomic<Window> g_window{0};
std::atomic<ErrorHandler> g_previous{nullptr};

int OnXError(Display* display, XErrorEvent* error) {
    const Window window = g_window.load();
    if (window != 0 && error->resourceid == window) return 0;
    const ErrorHandler previous = g_previous.load();
    return previous != nullptr ? previous(display, error) : 0;
}

// Only DestroyNotify of the watched window is let into the queue; every other raw event that
// SDL passes on is dropped where it is made.
int KeepOnlyDestroyNotify(void*, SDL_Event* event) {
    if (event->type != SDL_SYSWMEVENT) return 1;
    return IsX11WindowDestroyed(*event) ? 1 : 0;
}

}  // namespace

void WatchX11Window(const SdlApi& sdl, SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!sdl.SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    // libX11 is in the process already (SDL loaded it); borrowing its call through dlopen keeps
    // the program from linking it.
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (x11 == nullptr) return;
    using SetHandler = ErrorHandler (*)(ErrorHandler);
    auto setHandler = reinterpret_cast<SetHandler>(dlsym(x11, "XSetErrorHandler"));
    if (setHandler != nullptr) {
        g_window = info.info.x11.window;
        const ErrorHandler previous = setHandler(OnXError);
        if (previous != OnXError) g_previous = previous;
        sdl.SDL_SetEventFilter(KeepOnlyDestroyNotify, nullptr);
        sdl.SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    }
    dlclose(x11);
}

int X11ConnectionFd(const SdlApi& sdl, SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!sdl.SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return -1;
    return ConnectionNumber(info.info.x11.display);
}

bool IsX11WindowDestroyed(const SDL_Event& event) {
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr ||
        event.syswm.msg->subsystem != SDL_SYSWM_X11) {
        return false;
    }
    const XEvent& x = event.syswm.msg->msg.x11.event;
    return x.type == DestroyNotify && x.xdestroywindow.window == g_window.load();
}

}  // namespace host
