// Turns the host's stylus and key events into window messages.
#include <cstdlib>
#include <deque>
#include <set>

#include "platform/kernel/Clock.h"
#include "platform/user/Focus.h"
#include "platform/user/HotKeys.h"
#include "platform/user/MessageSources.h"
#include "platform/user/ShellHooks.h"
#include "platform/user/WindowTable.h"

using namespace user::detail;
using host::InputEvent;

namespace {

// Pixels allowed on each axis separately, limit included: 4 across and 4 down still pairs, 5 on
// either axis does not.
constexpr int kDoubleTapDistance = 4;

struct InputState {
    std::deque<InputEvent> pending;
    HWND stylusOwner = nullptr;  // the window that took the last stylus down, until the up
    bool stylusDown = false;
    HWND lastDownWnd = nullptr;
    uint32_t lastDownTick = 0;
    POINT lastDownPt{};
    bool ctrl = false;
    bool shift = false;
    // Keys whose press the shell's filter took. Their release is swallowed as well, so that no
    // window gets a WM_KEYUP without its WM_KEYDOWN.
    std::set<UINT> keysTakenByShell;
    // Keys whose press went out as WM_HOTKEY; only these can report a release as a hot key.
    std::set<UINT> hotKeysHeld;
};

InputState& State() {
    static InputState state;
    return state;
}

// Coordinates can be negative when a captured stylus leaves the window: an x of -3 is packed as
// 0xFFFD and has to be read back as a signed 16-bit value.
LPARAM ClientPoint(HWND wnd, POINT screenPt) {
    ScreenToClient(wnd, &screenPt);
    return MAKELPARAM(static_cast<WORD>(screenPt.x), static_cast<WORD>(screenPt.y));
}

// The unsigned subtraction stays right when the tick count wraps: 0x00000010 - 0xFFFFFFF0 gives
// 0x20, or 32 ms.
bool IsDoubleTap(HWND wnd, POINT pt, uint32_t now) {
    auto& s = State();
    return s.lastDownWnd == wnd && now - s.lastDownTick < GetDoubleClickTime() &&
           std::abs(pt.x - s.lastDownPt.x) <= kDoubleTapDistance &&
           std::abs(pt.y - s.lastDownPt.y) <= kDoubleTapDistance;
}

// A false result means that the event is used up without a message. A capturing window gets the
// tap directly, with no hit test, enabled check or activation.
bool StylusDown(const InputEvent& e, MSG* out) {
    auto& s = State();
    auto& table = Table();
    POINT pt{e.x, e.y};
    HWND target = table.capture;
    if (!target) {
        target = WindowFromPoint(pt);
        if (!target || !IsWindowEnabled(target)) return false;
        HWND top = TopLevelOf(target);
        if (top != table.active && CanActivate(top)) ActivateWindow(top, WA_CLICKACTIVE);
        // Activation sends messages, and their handlers may have destroyed the target.
        if (!Find(target)) return false;
    }
    s.stylusOwner = target;
    s.stylusDown = true;
    uint32_t now = GetTickCount();
    UINT message = WM_LBUTTONDOWN;
    const Window* w = Find(target);
    // Classes outside doubleClickClasses get a second plain WM_LBUTTONDOWN instead.
    if (w && Table().doubleClickClasses.count(w->className) && IsDoubleTap(target, pt, now)) {
        message = WM_LBUTTONDBLCLK;
        s.lastDownWnd = nullptr;  // a third tap starts a new pair
    } else {
        s.lastDownWnd = target;
        s.lastDownTick = now;
        s.lastDownPt = pt;
    }
    *out = MSG{target, message, MK_LBUTTON, ClientPoint(target, pt), now, pt};
    return true;
}

bool StylusMoveOrUp(const InputEvent& e, bool up, MSG* out) {
    auto& s = State();
    POINT pt{e.x, e.y};
    HWND target = Table().capture;
    // Without a capture, the window that took the down keeps the whole stroke, even when the
    // stylus slides over another window. The hit test serves only moves and ups that have no
    // living owner.
    if (!target && Find(s.stylusOwner)) target = s.stylusOwner;
    if (!target) {
        target = WindowFromPoint(pt);
        if (!target || !IsWindowEnabled(target)) return false;
    }
    WPARAM keys = (s.stylusDown && !up) ? static_cast<WPARAM>(MK_LBUTTON) : 0;
    if (up) {
        s.stylusDown = false;
        s.stylusOwner = nullptr;
    }
    *out =
        MSG{target, up ? WM_LBUTTONUP : WM_MOUSEMOVE, keys, ClientPoint(target, pt), GetTickCount(),
            pt};
    return true;
}

// Keys fall back to the active window when nothing has the focus. Both handles are looked up again
// because the table may hold a window that is gone.
HWND KeyTarget() {
    auto& table = Table();
    if (Find(table.focus)) return table.focus;
    return Find(table.active) ? table.active : nullptr;
}

bool Key(const InputEvent& e, bool down, MSG* out) {
    auto& s = State();
    // Tracked before the filter and hot keys can take the event, so the modifier state stays right
    // even for keys that no window sees.
    if (e.key == VK_CONTROL) s.ctrl = down;
    if (e.key == VK_SHIFT) s.shift = down;
    if (down) {
        auto& filter = user::Hooks().keyFilter;
        if (filter && filter(e.key, s.ctrl, s.shift)) {
            s.keysTakenByShell.insert(e.key);
            return false;
        }
    } else if (s.keysTakenByShell.erase(e.key)) {
        return false;
    }
    uint32_t now = GetTickCount();
    // A hot key goes to the window that registered it, whatever has the focus, and is found by key
    // alone: held modifiers are not compared.
    if (auto hotKey = HotKeyFor(e.key)) {
        if (down) s.hotKeysHeld.insert(e.key);
        // The erase comes first so that the key stops counting as held even when no release
        // message was asked for. A release whose press did not go out as a hot key is dropped too.
        if (!down && (!s.hotKeysHeld.erase(e.key) || !(hotKey->modifiers & MOD_KEYUP)))
            return false;
        // MOD_KEYUP in the message tells release from press: a key registered with MOD_WIN and
        // MOD_KEYUP reports MOD_WIN when pressed and both when released.
        UINT modifiers = down ? (hotKey->modifiers & ~MOD_KEYUP) : (hotKey->modifiers | MOD_KEYUP);
        *out = MSG{hotKey->wnd,
                   WM_HOTKEY,
                   static_cast<WPARAM>(hotKey->id),
                   MAKELPARAM(static_cast<WORD>(modifiers), static_cast<WORD>(e.key)),
                   now,
                   {}};
        return true;
    }
    // The lParam built below carries a repeat count of 1; a release adds bits 30 and 31, which
    // mark a key that was down and is going up, giving 0xC0000001.
    HWND target = KeyTarget();
    if (!target) return false;
    *out = MSG{target, down ? WM_KEYDOWN : WM_KEYUP,
               e.key,  down ? 1 : static_cast<LPARAM>(0xC0000001),
               now,    {}};
    return true;
}

// The wheel turns what lies under the pointer, as on a desktop, whichever window has the focus.
bool Wheel(const InputEvent& e, MSG* out) {
    const POINT pt{e.x, e.y};
    HWND target = WindowFromPoint(pt);
    if (!target || !IsWindowEnabled(target)) return false;
    // The cast to WORD keeps a negative delta from spreading its sign into higher bits: a wheel of
    // -1 gives -120, packed as 0xFF88, and wParam becomes 0xFF880000. The position in lParam stays
    // in screen coordinates, unlike that of the stylus messages.
    const WPARAM delta = static_cast<WORD>(static_cast<int16_t>(e.wheel * WHEEL_DELTA));
    *out = MSG{target,         WM_MOUSEWHEEL,
               delta << 16,    MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)),
               GetTickCount(), pt};
    return true;
}

bool Char(const InputEvent& e, MSG* out) {
    HWND target = KeyTarget();
    if (!target) return false;
    *out = MSG{target, WM_CHAR, static_cast<WPARAM>(e.ch), 1, GetTickCount(), {}};
    return true;
}

// The host's close button ends the program: it closes the main window, the root of the front
// window's owner chain.
bool Close(MSG* out) {
    HWND root = Table().active;
    for (Window* w = Find(root); w && w->owner; w = Find(w->owner)) root = w->owner;
    // With no active window, the loop runs to the end on purpose: the last visible window without
    // an owner wins, which is the frontmost one.
    if (!root) {
        for (HWND top : Table().topLevels) {
            if (!Find(top)->owner && IsWindowVisible(top)) root = top;
        }
    }
    if (!root) return false;
    *out = MSG{root, WM_CLOSE, 0, 0, GetTickCount(), {}};
    return true;
}

}  // namespace

namespace user::detail {

void QueueInput(std::vector<InputEvent> events) {
    for (auto& e : events) State().pending.push_back(e);
}

// A pending event need not yield a message, since TakeInputMessage can use it up and return false.
bool InputPending() {
    return !State().pending.empty();
}

// Handles one event per call. False means either an empty queue or an event that produced no
// message, so more input may still be waiting.
bool TakeInputMessage(MSG* out) {
    auto& pending = State().pending;
    if (pending.empty()) return false;
    // Copied and removed before it is handled, because handling can send messages whose handlers
    // may come back to this queue.
    InputEvent e = pending.front();
    pending.pop_front();
    switch (e.kind) {
        case InputEvent::Kind::StylusDown:
            return StylusDown(e, out);
        case InputEvent::Kind::StylusMove:
            return StylusMoveOrUp(e, false, out);
        case InputEvent::Kind::StylusUp:
            return StylusMoveOrUp(e, true, out);
        case InputEvent::Kind::KeyDown:
            return Key(e, true, out);
        case InputEvent::Kind::KeyUp:
            return Key(e, false, out);
        case InputEvent::Kind::Char:
            return Char(e, out);
        case InputEvent::Kind::Wheel:
            return Wheel(e, out);
        case InputEvent::Kind::Close:
            return Close(out);
        case InputEvent::Kind::Lost:
            // No window to show anything in: every loop ends and the program with it, leaving
            // the scheduled starts in place as a kill would.
            PostQuitMessage(0);
            return false;
        case InputEvent::Kind::Rotate: {
            // The host's rotate request is the same as the shell's Ctrl+R.
            if (auto& filter = user::Hooks().keyFilter) filter('R', true, false);
            return false;
        }
    }
    return false;
}

// Drops the waiting events only; held keys, modifiers and the stylus state survive, while
// ResetInputState clears those as well.
void ResetInput() {
    State().pending.clear();
}

void ResetInputState() {
    State() = InputState{};
}

}  // namespace user::detail
