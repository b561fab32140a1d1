#include "platform/toolkit/CButton.h"

#include "platform/user/ControlMessages.h"

int CButton::GetCheck() const {
    return static_cast<int>(SendMessage(BM_GETCHECK));
}
void CButton::SetCheck(int check) {
    SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
}
void CButton::SetState(BOOL highlight) {
    SendMessage(BM_SETSTATE, static_cast<WPARAM>(highlight));
}
UINT CButton::GetButtonStyle() const {
    return GetStyle() & 0xFF;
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
