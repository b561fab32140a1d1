// Shortcuts over a dialog's controls.
#include <cwchar>
#include <string>

#include "platform/user/User.h"

BOOL SetDlgItemText(HWND dialog, int id, const wchar_t* text) {
    return SetWindowText(GetDlgItem(dialog, id), text);
}

UINT GetDlgItemText(HWND dialog, int id, wchar_t* buffer, int bufferChars) {
    return static_cast<UINT>(GetWindowText(GetDlgItem(dialog, id), buffer, bufferChars));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    // The same bits read differently by sign: 0xFFFFFFFF becomes "-1" when signed and "4294967295"
    // otherwise.
    std::wstring text =
        isSigned ? std::to_wstring(static_cast<int>(value)) : std::to_wstring(value);
    return SetDlgItemText(dialog, id, text.c_str());
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* ok, BOOL isSigned) {
    // Zeroed, so if no text is copied the parse sees an empty string and reports failure.
    wchar_t buffer[32] = {};
    GetDlgItemText(dialog, id, buffer, 32);
    wchar_t* end = nullptr;
    long long value = std::wcstoll(buffer, &end, 10);
    // The number must reach the end of the text: "12" passes, "12a" and "" fail, and "-5" passes
    // only when signed. Failure returns 0, so only `ok` tells it from a real zero.
    bool valid = end != buffer && *end == 0 && (isSigned || value >= 0);
    if (ok) *ok = valid ? TRUE : FALSE;
    return valid ? static_cast<UINT>(value) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND button = GetDlgItem(dialog, id);
    if (!button) return FALSE;
    SendMessage(button, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
    // Both ends are included. Ids without a control are skipped, and a `check` outside the range
    // clears the whole group.
    for (int id = first; id <= last; ++id) {
        CheckDlgButton(dialog, id, id == check ? BST_CHECKED : BST_UNCHECKED);
    }
    return TRUE;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wp, LPARAM lp) {
    HWND item = GetDlgItem(dialog, id);
    // A missing item yields 0, which IsDlgButtonChecked therefore reports as unchecked.
    return item ? SendMessage(item, msg, wp, lp) : 0;
}
