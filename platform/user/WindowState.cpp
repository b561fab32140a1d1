// Changing a window: visibility, enabled state, text, long values, position and size.
#include <algorithm>
#include <cwchar>

#include "platform/user/Covering.h"
#include "platform/user/ShellHooks.h"
#include "platform/user/WindowTable.h"

namespace user::detail {

// Callers check that the window is top-level, as ShowWindow and SetWindowPos do with IsChild;
// nothing is tested here. With no hook set the call does nothing.
void NotifyTopLevelChanged(HWND wnd) {
    if (auto& hook = user::Hooks().topLevelChanged) hook(wnd);
}

}  // namespace user::detail

using namespace user::detail;

namespace {

// Repaints what a window covered: its parent for a child, the composition for a top-level one.
void ExposeArea(Window* w, const RECT& rect) {
    // `rect` is in the same space as Window::rect, parent client coordinates for a child and
    // screen coordinates otherwise, so callers pass w->rect unconverted.
    if (w->IsChild()) {
        if (IsWindowVisible(w->parent)) InvalidateRect(w->parent, &rect, TRUE);
    } else {
        MarkScreenDirty(rect);
    }
}

// Other show commands make a window visible but leave activation alone; SetWindowPos relies on
// this when it passes SW_SHOWNA for SWP_NOACTIVATE.
bool Activates(int cmd) {
    return cmd == SW_SHOW || cmd == SW_SHOWNORMAL || cmd == SW_RESTORE;
}

}  // namespace

// Returns whether the window's own WS_VISIBLE bit was set before the call. A hidden ancestor does
// not count here, unlike in IsWindowVisible.
BOOL ShowWindow(HWND wnd, int cmd) {
    Window* w = Find(wnd);
    if (!w) return FALSE;
    bool was = w->Visible();
    // Minimizing is handled exactly like hiding; every other command shows the window.
    bool show = cmd != SW_HIDE && cmd != SW_MINIMIZE;
    if (show != was) {
        SendMessage(wnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        // The WM_SHOWWINDOW handler may destroy the window, which frees the record behind `w`, so
        // the handle is looked up again before the style is touched.
        if (!(w = Find(wnd))) return was ? TRUE : FALSE;
        if (show) {
            w->style |= WS_VISIBLE;
            InvalidateRect(wnd, nullptr, TRUE);
            if (!w->IsChild()) MarkScreenDirty(w->rect);
        } else {
            ExposeArea(w, w->rect);
            w->style &= ~WS_VISIBLE;
            auto& table = Table();
            // A hidden window must not go on receiving captured input, and neither may anything
            // inside it.
            if (table.capture && IsSelfOrDescendant(wnd, table.capture)) ReleaseCapture();
        }
        if (!w->IsChild()) {
            TopLevelsChanged();
            NotifyTopLevelChanged(wnd);
        }
    }
    if (w->IsChild()) return was ? TRUE : FALSE;
    // This and the next line also run when the visibility did not change: SW_SHOW on a visible
    // window still activates it. A hidden active window offers activation to its owner first.
    if (!show && Table().active == wnd) ActivateBestWindow(w->owner);
    if (show && Activates(cmd) && CanActivate(wnd)) SetActiveWindow(wnd);
    return was ? TRUE : FALSE;
}

// Returns TRUE when the window was disabled before the call. The style bit changes before
// WM_ENABLE goes out, so the handler already sees the new state.
BOOL EnableWindow(HWND wnd, BOOL enable) {
    Window* w = Find(wnd);
    if (!w) return FALSE;
    bool wasDisabled = !w->Enabled();
    // `!enable` turns any nonzero BOOL into false before comparing. Enabling an enabled window
    // compares false with false and returns FALSE without sending a message.
    if (wasDisabled == !enable) return wasDisabled ? TRUE : FALSE;
    if (enable) {
        w->style &= ~WS_DISABLED;
    } else {
        w->style |= WS_DISABLED;
        if (Table().capture && IsSelfOrDescendant(wnd, Table().capture)) ReleaseCapture();
    }
    // WM_ENABLE comes while the window still has the focus, so that it can pass the focus on
    // (a disabled button moves it to the next tab item); only a focus left behind is dropped.
    SendMessage(wnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    // The handler may have moved the focus, destroyed the window or enabled it again, so all three
    // are checked afresh before the focus is cleared.
    if (!enable && Table().focus == wnd && Find(wnd) && !Find(wnd)->Enabled()) SetFocus(nullptr);
    if ((w = Find(wnd)) && w->IsChild()) InvalidateRect(wnd, nullptr, TRUE);
    return wasDisabled ? TRUE : FALSE;
}

BOOL SetWindowText(HWND wnd, const wchar_t* text) {
    if (!Find(wnd)) return FALSE;
    // The text goes through the window procedure, so a control can react to it. Null is sent as an
    // empty string, and handlers never see a null pointer from here.
    return SendMessage(wnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : L"")) ? TRUE
                                                                                        : FALSE;
}

int GetWindowText(HWND wnd, wchar_t* buffer, int bufferChars) {
    if (!Find(wnd) || !buffer || bufferChars <= 0) return 0;
    // Terminated up front, so a procedure that ignores WM_GETTEXT still leaves the caller a valid
    // empty string.
    buffer[0] = 0;
    return static_cast<int>(SendMessage(wnd, WM_GETTEXT, static_cast<WPARAM>(bufferChars),
                                        reinterpret_cast<LPARAM>(buffer)));
}

BOOL SetAccessibleName(HWND wnd, const wchar_t* name) {
    Window* w = Find(wnd);
    if (!w) return FALSE;
    // Stored directly, with no message and no repaint.
    w->accessibleName = name ? name : L"";
    return TRUE;
}

int GetWindowTextLength(HWND wnd) {
    return Find(wnd) ? static_cast<int>(SendMessage(wnd, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

intptr_t GetWindowLong(HWND wnd, int index) {
    Window* w = Find(wnd);
    if (!w) return 0;
    switch (index) {
        case GWL_WNDPROC:
            return reinterpret_cast<intptr_t>(w->proc);
        case GWL_ID:
            return w->id;
        case GWL_STYLE:
            return static_cast<intptr_t>(w->style);
        case GWL_EXSTYLE:
            return static_cast<intptr_t>(w->exStyle);
        case GWL_USERDATA:
            return w->userData;
    }
    // The DWL_ indexes exist only for windows with dialog state. Others get 0, which a caller
    // cannot tell from a stored 0.
    if (!w->dialog) return 0;
    switch (index) {
        case DWL_MSGRESULT:
            return w->dialog->msgResult;
        case DWL_DLGPROC:
            return reinterpret_cast<intptr_t>(w->dialog->proc);
        case DWL_USER:
            return w->dialog->user;
    }
    return 0;
}

intptr_t SetWindowLong(HWND wnd, int index, intptr_t value) {
    Window* w = Find(wnd);
    if (!w) return 0;
    // Read before the switch overwrites it, because every successful path returns the previous
    // value.
    intptr_t old = GetWindowLong(wnd, index);
    switch (index) {
        case GWL_WNDPROC:
            w->proc = reinterpret_cast<WNDPROC>(value);
            return old;
        case GWL_ID:
            w->id = static_cast<int>(value);
            return old;
        case GWL_STYLE:
            // Only the bits are stored: WM_SHOWWINDOW, WM_ENABLE and repainting come from
            // ShowWindow and EnableWindow, not from here.
            w->style = static_cast<DWORD>(value);
            if (!w->IsChild()) TopLevelsChanged();
            return old;
        case GWL_EXSTYLE:
            w->exStyle = static_cast<DWORD>(value);
            return old;
        case GWL_USERDATA:
            w->userData = value;
            return old;
    }
    if (!w->dialog) return 0;
    switch (index) {
        case DWL_MSGRESULT:
            w->dialog->msgResult = value;
            break;
        case DWL_DLGPROC:
            w->dialog->proc = reinterpret_cast<DLGPROC>(value);
            break;
        case DWL_USER:
            w->dialog->user = value;
            break;
    }
    return old;
}

BOOL MoveWindow(HWND wnd, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(
        wnd, nullptr, x, y, width, height,
        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : static_cast<UINT>(SWP_NOREDRAW)));
}

namespace {

void ApplyZOrder(Window* w, HWND after) {
    if (w->IsChild()) return;
    // The bit must be set before RaiseTopLevel runs, since that function reads it to choose the
    // band.
    if (after == HWND_TOPMOST) w->exStyle |= WS_EX_TOPMOST;
    auto& order = Table().topLevels;
    Window* anchor = Find(after);
    // Special values that match no window record, a child, or the window itself cannot serve as an
    // anchor, so the window goes to the top of its band instead.
    if (!anchor || anchor->IsChild() || after == w->handle) {
        RaiseTopLevel(w->handle);
        return;
    }
    // Behind `after`: just below it in the bottom-first order.
    std::erase(order, w->handle);
    // With bottom-first order [A, B, C], putting C behind B first leaves [A, B] and then gives [A,
    // C, B]. Searching after the erase keeps the iterator valid.
    order.insert(std::find(order.begin(), order.end(), after), w->handle);
    TopLevelsChanged();
    if (IsWindowVisible(w->handle)) MarkScreenDirty(w->rect);
}

}  // namespace

// Works out the new rectangle, applies it, then handles z-order and visibility, and sends the
// notifications last. A handler may destroy the window, so `w` is looked up again after the steps
// that send messages.
BOOL SetWindowPos(HWND wnd, HWND after, int x, int y, int width, int height, UINT flags) {
    Window* w = Find(wnd);
    if (!w || wnd == Table().desktop) return FALSE;
    RECT old = w->rect;
    RECT now = old;
    // Shifting both corners keeps the size. {10,10,60,40} moved to (20,15) becomes {20,15,70,45};
    // a width of 80 and a height of -5 then give {20,15,100,15}, as negative sizes count as zero.
    if (!(flags & SWP_NOMOVE)) OffsetRect(&now, x - old.left, y - old.top);
    if (!(flags & SWP_NOSIZE)) {
        now.right = now.left + std::max(width, 0);
        now.bottom = now.top + std::max(height, 0);
    }
    bool moved = now.left != old.left || now.top != old.top;
    // Must be computed before w->rect is replaced, because Width and Height read that rectangle.
    bool sized = (now.right - now.left) != w->Width() || (now.bottom - now.top) != w->Height();
    if (moved || sized) {
        bool visible = IsWindowVisible(wnd);
        // The old place is exposed while its rectangle is still at hand; the new one is repainted
        // further down.
        if (visible) ExposeArea(w, old);
        w->rect = now;
        if (!w->IsChild()) TopLevelsChanged();
        // w->rect already holds the new rectangle, so both calls below get the new size.
        if (sized && w->surface) {
            if (w->pixelsDropped)
                w->surface->ResizeUnwritten(w->Width(), w->Height());
            else
                w->surface->Resize(w->Width(), w->Height(), 0xFFFFFF);
        }
        if (visible) {
            // A moved top-level window keeps its pixels; everything else paints again.
            if (w->IsChild() || sized) {
                // SWP_NOREDRAW is honoured only for a child that merely moves; a size change
                // repaints regardless.
                if (!(flags & SWP_NOREDRAW) || sized) InvalidateRect(wnd, nullptr, TRUE);
            }
            if (!w->IsChild()) MarkScreenDirty(now);
        }
    }
    if (!(flags & SWP_NOZORDER)) ApplyZOrder(w, after);
    // Showing comes after the move, so the window first appears at its final place and size.
    if (flags & SWP_SHOWWINDOW) ShowWindow(wnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if (flags & SWP_HIDEWINDOW) ShowWindow(wnd, SW_HIDE);
    if (!(w = Find(wnd))) return TRUE;
    WINDOWPOS pos{wnd, after, now.left, now.top, w->Width(), w->Height(), flags};
    // Sent even when nothing moved or changed size, with the caller's flags passed on unchanged.
    SendMessage(wnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    // `now` is a local copy and the window is named by handle, so this and WM_SIZE do not depend
    // on `w` surviving the previous message.
    if (moved) SendMessage(wnd, WM_MOVE, 0, MAKELPARAM(now.left, now.top));
    if (sized) {
        SendMessage(wnd, WM_SIZE, SIZE_RESTORED,
                    MAKELPARAM(now.right - now.left, now.bottom - now.top));
    }
    if ((moved || sized) && (w = Find(wnd)) && !w->IsChild()) NotifyTopLevelChanged(wnd);
    return TRUE;
}
