// Shortcuts over a dialog's controls.
#include <cwchar>
#include <string>

#include "platform/user/User.h"

BOOL SetDlgItemText(HWND dialog, int id, const wchar_t* text) {
    return SetWindowText(GetDlgItem(dialog, id), text);
}

// The return value tells whether the control exists, not whether it took the state.
BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND button = GetDlgItem(dialog, id);
    if (!button) return FALSE;
    SendMessage(button, BM_SETCHECK, check, 0);
    return TRUE;
}

// A missing control reads as unchecked, because SendDlgItemMessage answers 0 for an id it cannot
// find, and that equals BST_UNCHECKED.
UINT IsDlgButtonChecked(HWND dialog, int id) {
    return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wp, LPARAM lp) {
    HWND item = GetDlgItem(dialog, id);
    return item ? SendMessage(item, msg, wp, lp) : 0;
}
