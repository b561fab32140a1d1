#pragma once
// What the host asks of the desktop through window properties: the atoms it uses, the usable
// area, the window manager's frame, and the window's own properties (title, icon, size hints).
#include <X11/Xlib.h>

#include <string>
#include <vector>

#include "platform/host/WindowFit.h"

namespace host {

struct X11Atoms {
    Atom wmProtocols = 0;
    Atom wmDeleteWindow = 0;
    Atom netWmPing = 0;
    Atom utf8String = 0;
    Atom netWmName = 0;
    Atom netWmIcon = 0;
    Atom netWmPid = 0;
    Atom netWorkarea = 0;
    Atom netCurrentDesktop = 0;
    Atom netFrameExtents = 0;
    Atom netActiveWindow = 0;
    Atom netSupportingWmCheck = 0;
    Atom netWmState = 0;
    Atom netWmStateDemandsAttention = 0;
    // All in one round trip.
    static X11Atoms Intern(Display* display);
};

// The root's _NET_WORKAREA for the current desktop when a window manager sets it, else the root.
DesktopRect UsableArea(Display* display, Window root, const X11Atoms& atoms);
// The window manager's frame around `window` (_NET_FRAME_EXTENTS); none without one.
FrameBorders FrameExtents(Display* display, Window window, const X11Atoms& atoms);
// True when a window manager that follows the desktop conventions runs on the screen.
bool WindowManagerRunning(Display* display, Window root, const X11Atoms& atoms);

// Both title properties: _NET_WM_NAME in UTF-8 and WM_NAME in Latin-1 for older managers.
void SetWindowTitle(Display* display, Window window, const X11Atoms& atoms,
                    const std::wstring& title);
// The icon as _NET_WM_ICON wants it: width, height, then ARGB pixels, one per long.
using X11IconProperty = std::vector<unsigned long>;
void SetWindowIcon(Display* display, Window window, const X11Atoms& atoms,
                   const X11IconProperty& icon);
// The window cannot be resized by the user: its minimum and maximum size are its size.
void SetFixedSize(Display* display, Window window, int width, int height);
// Class (the desktop entry's StartupWMClass), the close and ping protocols, the process and its
// machine.
void SetWindowIdentity(Display* display, Window window, const X11Atoms& atoms);
// Answers the window manager's _NET_WM_PING (a client message of WM_PROTOCOLS): the event goes
// back to the root, so the manager knows the program is alive. False for another message.
bool AnswerPing(Display* display, Window root, const X11Atoms& atoms, XClientMessageEvent ping);
// The urgency hint (ICCCM) and _NET_WM_STATE_DEMANDS_ATTENTION, set or cleared together.
void SetUrgency(Display* display, Window root, Window window, const X11Atoms& atoms, bool urgent);

}  // namespace host
