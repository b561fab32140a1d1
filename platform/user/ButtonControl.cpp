/*
 * Turns mouse, key and BM_ messages into check, pressed and focus state held per window, and tells
 * the parent about completed clicks. ButtonProc fetches the state, offers the message to
 * AnswerCommonMessage and then dispatches what is left. Behaviour that depends on the button type
 * comes from a table looked up by the current style, so a style change takes effect at the next
 * message. State changes only invalidate the window; drawing waits for WM_PAINT.
 */
#include <array>

#include "platform/user/Button.h"
#include "platform/user/ControlPaint.h"
#include "platform/user/ControlState.h"

namespace user::controls {
namespace {

// pressed and tracking are separate because a tracked button shows as released while the stylus is
// outside it, and because the space key presses without tracking.
struct ButtonState {
    WPARAM check = BST_UNCHECKED;
    bool pressed = false;
    bool tracking = false;  // stylus went down on the button and has not come up yet
    bool focused = false;
    HFONT font = nullptr;
};

ControlStateTable<ButtonState>& States() {
    static ControlStateTable<ButtonState> table;
    return table;
}

DWORD TypeOf(HWND wnd) {
    return StyleOf(wnd) & BS_TYPEMASK;
}

// What each button type answers to WM_GETDLGCODE and how a click changes its check.
enum class ClickEffect { None, Toggle, CheckInGroup };
struct TypeTraits {
    DWORD type;
    LRESULT dlgCode;
    ClickEffect effect;
    // Whether SetCheck may change the check at all. A BS_CHECKBOX is checkable with effect None: a
    // click only notifies, and the check changes through BM_SETCHECK.
    bool checkable;
};
// The push button must stay first, since TraitsOf falls back to entry 0 for a type not listed.
constexpr std::array kTraits{
    TypeTraits{BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON, ClickEffect::None, false},
    TypeTraits{BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON, ClickEffect::None, false},
    TypeTraits{BS_CHECKBOX, DLGC_BUTTON, ClickEffect::None, true},
    TypeTraits{BS_AUTOCHECKBOX, DLGC_BUTTON, ClickEffect::Toggle, true},
    TypeTraits{BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON, ClickEffect::None, true},
    TypeTraits{BS_3STATE, DLGC_BUTTON, ClickEffect::None, true},
    TypeTraits{BS_AUTO3STATE, DLGC_BUTTON, ClickEffect::Toggle, true},
    TypeTraits{BS_GROUPBOX, DLGC_STATIC, ClickEffect::None, false},
    TypeTraits{BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON, ClickEffect::CheckInGroup, true},
    TypeTraits{BS_OWNERDRAW, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON, ClickEffect::None, false},
};

const TypeTraits& TraitsOf(HWND wnd) {
    const DWORD type = TypeOf(wnd);
    for (const auto& traits : kTraits) {
        if (traits.type == type) return traits;
    }
    return kTraits[0];
}

bool IsAutoRadio(HWND wnd) {
    // The sibling may be a control of another class whose style bits mean something else, so it is
    // asked for its dialog code before its bits are read as a button type.
    return SendMessage(wnd, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON &&
           TraitsOf(wnd).effect == ClickEffect::CheckInGroup;
}

// The group runs from the nearest sibling at or before `wnd` that has WS_GROUP up to the next
// sibling with WS_GROUP.
void UncheckOthersInGroup(HWND wnd) {
    HWND first = wnd;
    // Without any WS_GROUP on the way back, the group starts at the first sibling.
    while (!(StyleOf(first) & WS_GROUP)) {
        HWND prev = GetWindow(first, GW_HWNDPREV);
        if (!prev) break;
        first = prev;
    }
    for (HWND sibling = first; sibling; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        // The first window may carry WS_GROUP itself, so it does not end the walk. With A (group),
        // B, C, D (group) and a click on C, A and B are unchecked and the walk stops at D.
        if (sibling != first && (StyleOf(sibling) & WS_GROUP)) break;
        if (sibling != wnd && IsAutoRadio(sibling))
            SendMessage(sibling, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

void SetCheck(HWND wnd, ButtonState& state, WPARAM check) {
    if (!TraitsOf(wnd).checkable) return;
    const DWORD type = TypeOf(wnd);
    const WPARAM highest =
        (type == BS_3STATE || type == BS_AUTO3STATE) ? BST_INDETERMINATE : BST_CHECKED;
    // Values too high for the type are lowered: 2 stays BST_INDETERMINATE on a three-state button
    // and becomes BST_CHECKED on a two-state one.
    check = check > highest ? highest : check;
    if (state.check == check) return;
    state.check = check;
    InvalidateRect(wnd, nullptr, FALSE);
}

void SetPressed(HWND wnd, ButtonState& state, bool pressed) {
    if (state.pressed == pressed) return;
    state.pressed = pressed;
    InvalidateRect(wnd, nullptr, FALSE);
}

// A completed click: the check changes first so that the parent sees the new state.
void Click(HWND wnd, ButtonState& state) {
    switch (TraitsOf(wnd).effect) {
        case ClickEffect::Toggle: {
            const bool threeState = TypeOf(wnd) == BS_AUTO3STATE;
            // An automatic three-state button cycles unchecked, checked, indeterminate, unchecked;
            // a two-state one skips the indeterminate step.
            const WPARAM next = state.check == BST_UNCHECKED                 ? BST_CHECKED
                                : (threeState && state.check == BST_CHECKED) ? BST_INDETERMINATE
                                                                             : BST_UNCHECKED;
            SetCheck(wnd, state, next);
            break;
        }
        case ClickEffect::CheckInGroup:
            SetCheck(wnd, state, BST_CHECKED);
            UncheckOthersInGroup(wnd);
            break;
        case ClickEffect::None:
            break;
    }
    NotifyParent(wnd, BN_CLICKED);
}

void PressDown(HWND wnd, ButtonState& state) {
    // Capture keeps move and button-up messages coming here while the stylus is outside the
    // button.
    if (GetCapture() != wnd) SetCapture(wnd);
    state.tracking = true;
    if (GetFocus() != wnd) SetFocus(wnd);
    SetPressed(wnd, state, true);
}

void Release(HWND wnd, ButtonState& state, LPARAM lp) {
    if (!state.tracking) return;
    const bool inside = IsInside(wnd, lp);
    // Cleared before ReleaseCapture, which raises WM_CAPTURECHANGED; that handler then finds no
    // tracking and leaves this release alone.
    state.tracking = false;
    SetPressed(wnd, state, false);
    if (GetCapture() == wnd) ReleaseCapture();
    if (inside) Click(wnd, state);  // last: the parent may destroy the button
}

void Paint(HWND wnd, const ButtonState& state) {
    PaintScope paint(wnd);
    if (!paint.Dc()) return;
    ButtonLook look{
        StyleOf(wnd), state.check, state.pressed, state.focused, IsWindowEnabled(wnd) != FALSE,
        state.font};
    PaintButton(wnd, paint.Dc(), look);
}

void SetFocused(HWND wnd, ButtonState& state, bool focused, WORD code) {
    state.focused = focused;
    // Losing focus in the middle of a press cancels it, so the later button-up makes no click. The
    // field is set directly because the repaint below is requested anyway.
    if (!focused && state.tracking) {
        state.tracking = false;
        state.pressed = false;
    }
    InvalidateRect(wnd, nullptr, FALSE);
    if (StyleOf(wnd) & BS_NOTIFY) NotifyParent(wnd, code);
}

}  // namespace

LRESULT ButtonProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    // The last message a window gets; its state is dropped before the code below takes a reference
    // to it.
    if (msg == WM_NCDESTROY) {
        States().Forget(wnd);
        return DefWindowProc(wnd, msg, wp, lp);
    }
    ButtonState& state = States().Of(wnd);
    LRESULT common = 0;
    if (AnswerCommonMessage(wnd, state.font, msg, wp, lp, &common)) {
        return common;
    }
    switch (msg) {
        case WM_GETDLGCODE:
            return TraitsOf(wnd).dlgCode;
        case WM_LBUTTONDBLCLK:
            // A fast double tap is two clicks; BS_NOTIFY buttons also hear about the double.
            if (StyleOf(wnd) & BS_NOTIFY) NotifyParent(wnd, BN_DOUBLECLICKED);
            [[fallthrough]];
        case WM_LBUTTONDOWN:
            if (TypeOf(wnd) != BS_GROUPBOX) PressDown(wnd, state);
            return 0;
        case WM_MOUSEMOVE:
            if (state.tracking) SetPressed(wnd, state, IsInside(wnd, lp));
            return 0;
        case WM_LBUTTONUP:
            Release(wnd, state, lp);
            return 0;
        case WM_CAPTURECHANGED:
            // Capture went elsewhere during a press, so the press ends without a click.
            if (state.tracking) {
                state.tracking = false;
                SetPressed(wnd, state, false);
            }
            return 0;
        case WM_KEYDOWN:
            if (wp == VK_SPACE && TypeOf(wnd) != BS_GROUPBOX) SetPressed(wnd, state, true);
            return 0;
        case WM_KEYUP:
            // The click comes on key-up, and not while the stylus holds the button, whose own
            // release decides that click.
            if (wp == VK_SPACE && state.pressed && !state.tracking) {
                SetPressed(wnd, state, false);
                Click(wnd, state);
            }
            return 0;
        case WM_SETFOCUS:
            SetFocused(wnd, state, true, BN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            SetFocused(wnd, state, false, BN_KILLFOCUS);
            return 0;
        case BM_GETCHECK:
            return static_cast<LRESULT>(state.check);
        case BM_SETCHECK:
            SetCheck(wnd, state, wp);
            return 0;
        case BM_GETSTATE:
            // The check value uses the low two bits and the flags lie above them, so they combine
            // without overlap: checked, pushed and focused gives 1 | 4 | 8 = 13.
            return static_cast<LRESULT>(state.check | (state.pressed ? WPARAM{BST_PUSHED} : 0) |
                                        (state.focused ? WPARAM{BST_FOCUS} : 0));
        case BM_SETSTATE:
            SetPressed(wnd, state, wp != 0);
            return 0;
        case BM_SETSTYLE: {
            // Only the low 16 bits, which belong to the button class, are replaced; the WS_ bits
            // above stay. Style 0x50010000 with wp 1 becomes 0x50010001.
            const DWORD style = (StyleOf(wnd) & ~0xFFFFu) | (static_cast<DWORD>(wp) & 0xFFFFu);
            SetWindowLong(wnd, GWL_STYLE, static_cast<intptr_t>(style));
            if (LOWORD(static_cast<uintptr_t>(lp))) InvalidateRect(wnd, nullptr, TRUE);
            return 0;
        }
        case BM_CLICK:
            // Clicks without showing a press or taking the focus; a disabled button ignores the
            // message.
            if (IsWindowEnabled(wnd)) Click(wnd, state);
            return 0;
        case WM_SETTEXT: {
            // The default procedure runs first so that the repaint finds the new text.
            const LRESULT result = DefWindowProc(wnd, msg, wp, lp);
            InvalidateRect(wnd, nullptr, TRUE);
            return result;
        }
        case WM_PAINT:
            Paint(wnd, state);
            return 0;
        default:
            return DefWindowProc(wnd, msg, wp, lp);
    }
}

}  // namespace user::controls
