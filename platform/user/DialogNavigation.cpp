// Keyboard navigation in dialogs: Tab, arrows, Enter and Escape.
#include <algorithm>

#include "platform/user/DialogInternals.h"
#include "platform/user/WindowTable.h"

namespace user::detail {

// Asks the children in list order through WM_GETDLGCODE, so when several report themselves the
// default the earliest wins. Null means no such dialog or no child that says so.
HWND FindDefaultButton(HWND dialog) {
    Window* w = Find(dialog);
    if (!w) return nullptr;
    for (HWND c : w->children) {
        if (SendMessage(c, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) return c;
    }
    return nullptr;
}

// The focus moves first, then a control that understands EM_SETSEL has its whole text selected:
// with "abc", 0 and -1 select positions 0 to 3, so the next typed character replaces it all.
void FocusDialogControl(HWND control) {
    SetFocus(control);
    if (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) {
        SendMessage(control, EM_SETSEL, 0, -1);
    }
}

}  // namespace user::detail

using namespace user::detail;

namespace {

// The lookup is dereferenced unchecked, so the handle must be that of a live window; the callers
// pass entries of a dialog's child list.
bool Navigable(HWND wnd) {
    Window* w = Find(wnd);
    return w->Visible() && w->Enabled();
}

// The next candidate after `from` in `order`, cyclically, in the given direction; `from` itself
// when it is the only one.
HWND Cycle(const std::vector<HWND>& order, HWND from, bool previous, bool (*candidate)(HWND)) {
    if (order.empty()) return nullptr;
    auto at = std::find(order.begin(), order.end(), from);
    int n = static_cast<int>(order.size());
    // A `from` that is null or not in the list starts just outside the walk: forward from n - 1,
    // so the first step lands on 0, and backward from 0, so it lands on n - 1.
    int start = at == order.end() ? (previous ? 0 : n - 1) : static_cast<int>(at - order.begin());
    for (int step = 1; step <= n; ++step) {
        // Adding n keeps the index positive when going back: with n = 3, start 0 and step 1, -1 %
        // 3 is -1, plus 3 gives 2. Step n returns to the start, so `from` is tried last.
        int i = ((start + (previous ? -step : step)) % n + n) % n;
        if (candidate(order[i])) return order[i];
    }
    return nullptr;
}

// A focused push button is pressed by Enter even when it is not the default; otherwise the dialog
// names the button, with IDOK as the fallback.
void PressDefaultButton(HWND dialog) {
    HWND focus = GetFocus();
    int id;
    if (focus && IsChild(dialog, focus) &&
        (SendMessage(focus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
        id = GetDlgCtrlID(focus);
    } else {
        LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
        id = HIWORD(static_cast<uintptr_t>(def)) == DC_HASDEFID
                 ? static_cast<int>(LOWORD(static_cast<uintptr_t>(def)))
                 : static_cast<int>(IDOK);
    }
    HWND button = GetDlgItem(dialog, id);
    // A disabled button swallows Enter. An id with no control still sends the command, with a null
    // handle.
    if (button && !IsWindowEnabled(button)) return;
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                reinterpret_cast<LPARAM>(button));
}

// True when the key was a navigation key that the dialog took.
bool NavigationKey(HWND dialog, const MSG& msg) {
    UINT vk = static_cast<UINT>(msg.wParam);
    // The control gets the key and the message too, so it can answer differently for each key.
    LRESULT code = SendMessage(msg.hwnd, WM_GETDLGCODE, vk, reinterpret_cast<LPARAM>(&msg));
    if (code & DLGC_WANTALLKEYS) return false;
    HWND focus = GetFocus();
    switch (vk) {
        case VK_TAB: {
            if (code & DLGC_WANTTAB) return false;
            if (HWND next = GetNextDlgTabItem(dialog, focus, FALSE)) FocusDialogControl(next);
            return true;
        }
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
            // An edit field asks for the arrows, so they move its caret and not the focus.
            if (code & DLGC_WANTARROWS) return false;
            HWND next = GetNextDlgGroupItem(dialog, focus, vk == VK_LEFT || vk == VK_UP);
            // A group with one candidate gives back the focused control, which must not be clicked
            // again.
            if (next && next != focus) {
                FocusDialogControl(next);
                if (SendMessage(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
                    SendMessage(next, BM_CLICK, 0, 0);
                }
            }
            return true;
        }
        case VK_RETURN:
            PressDefaultButton(dialog);
            return true;
        case VK_ESCAPE:
            SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                        reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
            return true;
    }
    return false;
}

}  // namespace

HWND GetNextDlgTabItem(HWND dialog, HWND ctl, BOOL previous) {
    Window* w = Find(dialog);
    if (!w) return nullptr;
    return Cycle(w->children, ctl, previous != FALSE,
                 [](HWND c) { return Navigable(c) && (Find(c)->style & WS_TABSTOP) != 0; });
}

HWND GetNextDlgGroupItem(HWND dialog, HWND ctl, BOOL previous) {
    Window* w = Find(dialog);
    if (!w) return nullptr;
    const auto& all = w->children;
    auto at = std::find(all.begin(), all.end(), ctl);
    // Without a child to start from there is no group, so all the children are walked.
    if (at == all.end()) return Cycle(all, nullptr, previous != FALSE, Navigable);
    // The group runs from the control with WS_GROUP at or before `ctl` up to the next one.
    auto first = at;
    while (first != all.begin() && !(Find(*first)->style & WS_GROUP)) --first;
    // Starts one past `ctl`, whose own WS_GROUP would otherwise end the group at once. With A and
    // C marked in A B C D, `ctl` B gives A and B.
    auto last = at + 1;
    while (last != all.end() && !(Find(*last)->style & WS_GROUP)) ++last;
    return Cycle(std::vector<HWND>(first, last), ctl, previous != FALSE, Navigable);
}

// TRUE means the message is finished, whether taken as navigation or dispatched here, so the
// caller must not dispatch it again.
BOOL IsDialogMessage(HWND dialog, MSG* msg) {
    if (!msg || !Find(dialog)) return FALSE;
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
    if (msg->message == WM_KEYDOWN && NavigationKey(dialog, *msg)) return TRUE;
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
}
