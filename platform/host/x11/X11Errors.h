#pragma once
// Xlib's error handlers, which are process-wide: an error about our own window once it is gone
// is no fault (another client destroyed it), and a lost connection ends the program in order
// instead of Xlib's exit.
#include <X11/Xlib.h>

namespace host {

// Installs the handlers for `display`; `window` is the one whose errors are dropped (0: none yet).
void WatchX11Display(Display* display);
void WatchX11Window(Window window);
// True once the connection to the server broke; nothing may be asked of it after that.
bool X11ConnectionLost(Display* display);

// Counts the errors of the requests made while it lives, instead of reporting them.
class X11ErrorTrap {
  public:
    explicit X11ErrorTrap(Display* display);
    ~X11ErrorTrap();
    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;
    // Waits for the server to handle what was sent, then says whether any of it failed.
    bool Failed();

  private:
    Display* m_display;
};

}  // namespace host
