/*
 * Turns button calls into BM_ messages to the control's window, so the check and highlight states
 * live in the control and not in this object. Drawing goes the other way: a WM_DRAWITEM
 * notification arrives in OnChildNotify and ends in the virtual DrawItem.
 */
#include "platform/toolkit/CButton.h"

#include "platform/user/ControlMessages.h"

BOOL CButton::Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(kButtonClass, caption, style, rect, parent, id);
}

int CButton::GetCheck() const {
    return static_cast<int>(SendMessage(BM_GETCHECK));
}
void CButton::SetCheck(int check) {
    SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
}
UINT CButton::GetState() const {
    return static_cast<UINT>(SendMessage(BM_GETSTATE));
}
void CButton::SetState(BOOL highlight) {
    SendMessage(BM_SETSTATE, static_cast<WPARAM>(highlight));
}
// The button type sits in the low byte of the window style; the mask removes the general WS_ bits.
UINT CButton::GetButtonStyle() const {
    return GetStyle() & 0xFF;
}

void CButton::SetButtonStyle(UINT style, BOOL redraw) {
    SendMessage(BM_SETSTYLE, style, redraw);
}

// Button faces draw no icon of their own here; owner-drawn buttons keep theirs themselves.
HICON CButton::SetIcon(HICON icon) {
    // FALSE selects the same icon slot that GetIcon reads.
    return CWnd::SetIcon(icon, FALSE);
}
HICON CButton::GetIcon() const {
    return CWnd::GetIcon(FALSE);
}

// Draws nothing by default; an owner-drawn button overrides it.
void CButton::DrawItem(DRAWITEMSTRUCT*) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM wp, LPARAM lp, LRESULT* result) {
    if (message == WM_DRAWITEM) {
        DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lp));
        // The message counts as handled even if DrawItem was not overridden, and `result` is left
        // untouched.
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wp, lp, result);
}
