#pragma once
// Text through the desktop's input method (XIM): what a key press types in the user's keyboard
// layout, compose sequences and input method servers included, as UTF-8 from Xutf8LookupString.
// The method is opened at the first key press, not at start-up: opening it reads the locale's
// whole Compose table.
#include <X11/Xlib.h>

#include <string>

namespace host {

class X11InputMethod {
  public:
    X11InputMethod(Display* display, Window window);
    ~X11InputMethod();
    X11InputMethod(const X11InputMethod&) = delete;
    X11InputMethod& operator=(const X11InputMethod&) = delete;

    // Every event goes here first; true when the method took it (a compose sequence's keys, or
    // a key on its way to an input method server, which sends back what it makes of it).
    bool Filter(XEvent& event);
    // The text a key press typed, in UTF-8; empty for none. Without a method (none could be
    // opened), Latin-1 keys and keysyms of Unicode characters still type.
    std::string Text(XKeyEvent& event);
    void Focused();
    void Unfocused();
    // The connection broke: nothing may be asked of it, not even to close the method.
    void Abandon();

  private:
    bool Open();
    static void Destroyed(XIM im, XPointer self, XPointer);

    Display* m_display;
    Window m_window;
    XIM m_im = nullptr;
    XIC m_ic = nullptr;
    bool m_tried = false;
    bool m_focused = false;
};

}  // namespace host
