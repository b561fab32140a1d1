/*
 * Deals with the window manager for a plain Xlib window, through window properties and client
 * messages. X11Atoms::Intern comes first, because nearly all the other functions take the atoms it
 * fills in. Reads go through ReadLongs, whose empty result makes the callers fall back to a
 * default. UsableArea and SetUrgency ask WindowManagerRunning whether there is a manager to rely
 * on. Property changes and sent events are only queued, and go out when Xlib next flushes its
 * buffer.
 */
#include "platform/host/x11/X11Desktop.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <iterator>

#include "platform/kernel/Utf8.h"

namespace host {
namespace {

// Up to `count` 32-bit items of a property (Xlib hands them over as longs).
std::vector<long> ReadLongs(Display* display, Window window, Atom property, Atom type, long count) {
    Atom actualType = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    // A missing property still returns Success, with type None and format 0, so the type and
    // format have to be checked as well.
    if (XGetWindowProperty(display, window, property, 0, count, False, type, &actualType, &format,
                           &items, &after, &data) == Success &&
        data != nullptr && actualType == type && format == 32) {
        const auto* longs = reinterpret_cast<const long*>(data);
        values.assign(longs, longs + items);
    }
    // Xlib may hand over a buffer even when the type or format was refused, so freeing it does not
    // depend on the test above.
    if (data != nullptr) XFree(data);
    return values;
}

}  // namespace

// Asks for all the names in one call instead of waiting on the server once for each. Names the
// server does not know yet are created.
X11Atoms X11Atoms::Intern(Display* display) {
    char* names[] = {
        const_cast<char*>("WM_PROTOCOLS"),
        const_cast<char*>("WM_DELETE_WINDOW"),
        const_cast<char*>("_NET_WM_PING"),
        const_cast<char*>("UTF8_STRING"),
        const_cast<char*>("_NET_WM_NAME"),
        const_cast<char*>("_NET_WM_ICON"),
        const_cast<char*>("_NET_WM_PID"),
        const_cast<char*>("_NET_WORKAREA"),
        const_cast<char*>("_NET_CURRENT_DESKTOP"),
        const_cast<char*>("_NET_FRAME_EXTENTS"),
        const_cast<char*>("_NET_ACTIVE_WINDOW"),
        const_cast<char*>("_NET_SUPPORTING_WM_CHECK"),
        const_cast<char*>("_NET_WM_STATE"),
        const_cast<char*>("_NET_WM_STATE_DEMANDS_ATTENTION"),
    };
    Atom atoms[std::size(names)] = {};
    XInternAtoms(display, names, static_cast<int>(std::size(names)), False, atoms);
    X11Atoms a;
    // Must follow the order of names exactly. The assertion below catches a differing count, but
    // not two entries that changed places.
    Atom* fields[] = {&a.wmProtocols,       &a.wmDeleteWindow,
                      &a.netWmPing,         &a.utf8String,
                      &a.netWmName,         &a.netWmIcon,
                      &a.netWmPid,          &a.netWorkarea,
                      &a.netCurrentDesktop, &a.netFrameExtents,
                      &a.netActiveWindow,   &a.netSupportingWmCheck,
                      &a.netWmState,        &a.netWmStateDemandsAttention};
    static_assert(std::size(fields) == std::size(names));
    for (size_t i = 0; i < std::size(names); ++i) *fields[i] = atoms[i];
    return a;
}

// Gives the whole root window when no manager runs, or when the work area is missing, too short or
// empty.
DesktopRect UsableArea(Display* display, Window root, const X11Atoms& atoms) {
    XWindowAttributes rootAttributes{};
    XGetWindowAttributes(display, root, &rootAttributes);
    const DesktopRect whole{0, 0, rootAttributes.width, rootAttributes.height};
    if (!WindowManagerRunning(display, root, atoms)) return whole;
    const std::vector<long> current =
        ReadLongs(display, root, atoms.netCurrentDesktop, XA_CARDINAL, 1);
    const long desktop = current.empty() ? 0 : current[0];
    constexpr long kMostDesktops = 64;
    const std::vector<long> areas =
        ReadLongs(display, root, atoms.netWorkarea, XA_CARDINAL, 4 * kMostDesktops);
    // The property holds x, y, width and height for each desktop in turn, so desktop 2 starts at
    // item 8 and needs 12 items. A desktop number outside 0 to 63 is read as desktop 0.
    const size_t first =
        static_cast<size_t>(desktop >= 0 && desktop < kMostDesktops ? desktop : 0) * 4;
    // The length is tested first because the two other tests index into the list.
    if (areas.size() < first + 4 || areas[first + 2] <= 0 || areas[first + 3] <= 0) return whole;
    return {static_cast<int>(areas[first]), static_cast<int>(areas[first + 1]),
            static_cast<int>(areas[first + 2]), static_cast<int>(areas[first + 3])};
}

// The items come as left, right, top, bottom. With fewer than four, as when no manager has framed
// the window, the result is a default FrameBorders.
FrameBorders FrameExtents(Display* display, Window window, const X11Atoms& atoms) {
    const std::vector<long> e = ReadLongs(display, window, atoms.netFrameExtents, XA_CARDINAL, 4);
    if (e.size() < 4) return {};
    FrameBorders frame;
    frame.left = static_cast<int>(e[0]);
    frame.right = static_cast<int>(e[1]);
    frame.top = static_cast<int>(e[2]);
    frame.bottom = static_cast<int>(e[3]);
    return frame;
}

bool WindowManagerRunning(Display* display, Window root, const X11Atoms& atoms) {
    // The manager's check window names itself; a stale property of a manager that is gone does
    // not.
    const std::vector<long> check =
        ReadLongs(display, root, atoms.netSupportingWmCheck, XA_WINDOW, 1);
    if (check.empty() || check[0] == 0) return false;
    const auto child = static_cast<Window>(check[0]);
    const std::vector<long> self =
        ReadLongs(display, child, atoms.netSupportingWmCheck, XA_WINDOW, 1);
    return !self.empty() && static_cast<Window>(self[0]) == child;
}

// Writes the title twice: in UTF-8 for managers that read _NET_WM_NAME, and in Latin-1 as the
// older WM_NAME.
void SetWindowTitle(Display* display, Window window, const X11Atoms& atoms,
                    const std::wstring& title) {
    const std::string utf8 = kernel::WideToUtf8(title);
    XChangeProperty(display, window, atoms.netWmName, atoms.utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.data()),
                    static_cast<int>(utf8.size()));
    std::string latin1;
    // Latin-1 bytes equal the first 256 code points, so é (0xE9) is kept while € (0x20AC) becomes
    // a question mark, as does an embedded null.
    for (wchar_t ch : title) latin1.push_back(ch > 0 && ch <= 0xFF ? static_cast<char>(ch) : '?');
    XChangeProperty(display, window, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(latin1.data()),
                    static_cast<int>(latin1.size()));
}

void SetWindowIcon(Display* display, Window window, const X11Atoms& atoms,
                   const X11IconProperty& icon) {
    // The first two items are the width and height, so anything shorter is no icon and leaves the
    // property as it was. With format 32 Xlib reads the data as longs, whatever their size on the
    // machine.
    if (icon.size() < 2) return;
    XChangeProperty(display, window, atoms.netWmIcon, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(icon.data()),
                    static_cast<int>(icon.size()));
}

// Equal minimum and maximum sizes tell the manager that the window cannot be resized. The position
// flags ask it to keep the place the window already has instead of choosing one.
void SetFixedSize(Display* display, Window window, int width, int height) {
    XSizeHints hints{};
    hints.flags = PMinSize | PMaxSize | USPosition | PPosition;
    hints.min_width = hints.max_width = width;
    hints.min_height = hints.max_height = height;
    XSetWMNormalHints(display, window, &hints);
}

namespace {

// The hints the window always has; the urgency comes and goes.
XWMHints WindowHints(bool urgent) {
    XWMHints wmHints{};
    // Setting the hints replaces the whole property, so input and state are sent again with each
    // change of urgency; otherwise they would be lost.
    wmHints.flags = InputHint | StateHint | (urgent ? XUrgencyHint : 0);
    wmHints.input = True;
    wmHints.initial_state = NormalState;
    return wmHints;
}

}  // namespace

// The null arguments to XSetWMProperties leave the title, icon name and size hints alone, so those
// set by the other functions here survive.
void SetWindowIdentity(Display* display, Window window, const X11Atoms& atoms) {
    XClassHint classHint{};
    classHint.res_name = const_cast<char*>("vorlix");
    classHint.res_class = const_cast<char*>("vorlix");
    XWMHints wmHints = WindowHints(false);
    // Also names this machine (WM_CLIENT_MACHINE), which _NET_WM_PID is read against.
    XSetWMProperties(display, window, nullptr, nullptr, nullptr, 0, nullptr, &wmHints, &classHint);
    // With WM_DELETE_WINDOW listed, closing the window arrives as a message instead of the manager
    // cutting the connection. Listing the ping promises an answer, which AnswerPing gives.
    Atom protocols[] = {atoms.wmDeleteWindow, atoms.netWmPing};
    XSetWMProtocols(display, window, protocols, static_cast<int>(std::size(protocols)));
    const long pid = getpid();
    XChangeProperty(display, window, atoms.netWmPid, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
}

void SetUrgency(Display* display, Window root, Window window, const X11Atoms& atoms, bool urgent) {
    // The urgency hint is set with or without a manager, and also serves managers that know only
    // the older hints.
    XWMHints wmHints = WindowHints(urgent);
    XSetWMHints(display, window, &wmHints);
    if (WindowManagerRunning(display, root, atoms)) {
        // A managed window asks its manager to change its state.
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = atoms.netWmState;
        event.xclient.format = 32;
        event.xclient.data.l[0] = urgent ? 1 : 0;  // add, remove
        event.xclient.data.l[1] = static_cast<long>(atoms.netWmStateDemandsAttention);
        event.xclient.data.l[3] = 1;  // asked by an application
        // The event goes to the root window with these masks because the manager listens there for
        // requests about its windows.
        XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        return;
    }
    // Without a manager the property is ours to keep.
    if (urgent) {
        // The list is written whole here and deleted whole below, so it carries this one state or
        // does not exist.
        const long state = static_cast<long>(atoms.netWmStateDemandsAttention);
        XChangeProperty(display, window, atoms.netWmState, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&state), 1);
    } else {
        XDeleteProperty(display, window, atoms.netWmState);
    }
}

// False means the message was not a ping, for instance a WM_DELETE_WINDOW, and is still the
// caller's to handle.
bool AnswerPing(Display* display, Window root, const X11Atoms& atoms, XClientMessageEvent ping) {
    if (ping.message_type != atoms.wmProtocols || ping.format != 32 ||
        static_cast<Atom>(ping.data.l[0]) != atoms.netWmPing) {
        return false;
    }
    // The reply is the ping itself with only the window changed to the root. Its timestamp and the
    // window it asks about must come back untouched, since the manager matches the answer by them.
    // ping is a copy, so the caller's event stays as it was.
    ping.window = root;
    XEvent reply{};
    reply.xclient = ping;
    XSendEvent(display, root, False, SubstructureNotifyMask | SubstructureRedirectMask, &reply);
    return true;
}

}  // namespace host
