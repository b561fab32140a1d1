// Keyboard focus, activation and stylus capture.
#include "platform/user/Focus.h"

#include "platform/host/Host.h"
#include "platform/user/ShellHooks.h"
#include "platform/user/WindowTable.h"

namespace user::detail {

// A null or destroyed handle fails here through Find. Visibility is not tested, so code that picks
// a window from the table checks it separately.
bool CanActivate(HWND wnd) {
    Window* w = Find(wnd);
    return w && !w->IsChild() && wnd != Table().desktop && w->Enabled() &&
           !(w->exStyle & WS_EX_NOACTIVATE);
}

// A null `wnd` leaves no window active. The result is the previously active window, but nullptr
// also comes back when the request is refused.
HWND ActivateWindow(HWND wnd, WORD state) {
    auto& table = Table();
    if (wnd) {
        wnd = TopLevelOf(wnd);
        if (!wnd || wnd == table.desktop) return nullptr;
    }
    HWND old = table.active;
    if (old == wnd) return old;
    // Stored before any message goes out, so that handlers asking for the active window get the
    // new one, and a nested call for the same window returns at the check above.
    table.active = wnd;
    if (old && Find(old)) {
        SendMessage(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(wnd));
    }
    // Focus may not stay outside the active window. It is cleared before WM_KILLFOCUS, so the
    // handler already finds no focus.
    if (table.focus && TopLevelOf(table.focus) != table.active) {
        HWND lost = table.focus;
        table.focus = nullptr;
        SendMessage(lost, WM_KILLFOCUS, 0, 0);
    }
    // A handler above may have activated another window; that nested call has then done its own
    // raising and notifying, and repeating it for `wnd` would be out of date.
    if (wnd && table.active == wnd) {
        RaiseTopLevel(wnd);
        SendMessage(wnd, WM_ACTIVATE, MAKEWPARAM(state, 0), reinterpret_cast<LPARAM>(old));
    }
    if (auto& hook = user::Hooks().foregroundChanged) hook(table.active);
    return old;
}

void ActivateBestWindow(HWND preferred) {
    if (CanActivate(preferred) && IsWindowVisible(preferred)) {
        ActivateWindow(preferred, WA_ACTIVE);
        return;
    }
    auto order = Table().topLevels;
    // The frontmost window stands last in the list, hence the walk from the back.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (CanActivate(*it) && IsWindowVisible(*it)) {
            ActivateWindow(*it, WA_ACTIVE);
            return;
        }
    }
    ActivateWindow(nullptr, WA_ACTIVE);
}

// A disabled window that windows it owns stand in front of (a screen over the main window, a
// modal dialog over its owner) leaves the foreground to the frontmost shown one that can take
// it, as a tap on it would: otherwise keys would reach the controls that window covers.
HWND ForegroundStandIn(HWND wnd) {
    if (!wnd || CanActivate(wnd)) return wnd;
    const auto& order = Table().topLevels;
    // Stopping at `wnd` leaves only the windows in front of it. The inner loop climbs the whole
    // owner chain, so a dialog owned by another dialog of `wnd` counts too.
    for (auto it = order.rbegin(); it != order.rend() && *it != wnd; ++it) {
        if (!IsWindowVisible(*it) || !CanActivate(*it)) continue;
        for (HWND owner = GetWindow(*it, GW_OWNER); owner; owner = GetWindow(owner, GW_OWNER)) {
            if (owner == wnd) return *it;
        }
    }
    return wnd;
}

}  // namespace user::detail

using namespace user::detail;

HWND SetFocus(HWND wnd) {
    auto& table = Table();
    if (wnd && !Find(wnd)) return nullptr;
    if (wnd == table.focus) return wnd;
    if (wnd && TopLevelOf(wnd) != table.active) ActivateWindow(wnd, WA_ACTIVE);
    // Read only after the activation, whose WM_ACTIVATE can itself move the focus: a dialog
    // restores its saved control there, which may already be `wnd`.
    HWND old = table.focus;
    if (old == wnd) return old;
    if (old) SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(wnd), 0);
    // The WM_KILLFOCUS handler may have destroyed `wnd`; a dead handle must not become the focus.
    if (wnd && !Find(wnd)) return old;
    table.focus = wnd;
    if (wnd) SendMessage(wnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

HWND GetFocus() {
    return Table().focus;
}

HWND SetActiveWindow(HWND wnd) {
    if (wnd && !Find(wnd)) return nullptr;
    return ActivateWindow(wnd, WA_ACTIVE);
}

HWND GetActiveWindow() {
    return Table().active;
}

BOOL SetForegroundWindow(HWND wnd) {
    if (!Find(wnd)) return FALSE;
    ActivateWindow(ForegroundStandIn(TopLevelOf(wnd)), WA_ACTIVE);
    if (host::Host* h = host::CurrentHost()) h->Raise();
    return TRUE;
}

BOOL IsHostWindowSeen() {
    host::Host* h = host::CurrentHost();
    return !h || h->Seen();
}

BOOL FlashWindow(HWND wnd, BOOL) {
    if (!Find(wnd)) return FALSE;
    if (IsHostWindowSeen()) return TRUE;
    // The host can be used without a null check, since IsHostWindowSeen answers TRUE when there is
    // none.
    host::CurrentHost()->DemandAttention();
    return FALSE;
}

HWND GetForegroundWindow() {
    return Table().active;
}

HWND SetCapture(HWND wnd) {
    auto& table = Table();
    HWND old = table.capture;
    if (wnd && !Find(wnd)) return old;
    // Changed before WM_CAPTURECHANGED is sent, so the old owner's handler already sees the new
    // capture.
    table.capture = wnd;
    if (old && old != wnd) SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(wnd));
    return old;
}

BOOL ReleaseCapture() {
    auto& table = Table();
    HWND old = table.capture;
    table.capture = nullptr;
    if (old) SendMessage(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() {
    return Table().capture;
}
