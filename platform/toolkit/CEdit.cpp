/*
 * Turns each call into a window message to the edit control, which holds the text and the
 * selection; the object keeps no copy of either.
 */
#include "platform/toolkit/CEdit.h"

#include "platform/user/ControlMessages.h"

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(kEditClass, L"", style, rect, parent, id);
}

void CEdit::SetSel(int start, int end, BOOL) {
    // The pair 0 and -1 selects the whole text.
    SendMessage(EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
}

void CEdit::GetSel(int& start, int& end) const {
    // Both ends come packed in one DWORD: 0x00050002 gives start 2 and end 5, with end just past
    // the last selected character.
    DWORD sel = GetSel();
    start = LOWORD(sel);
    end = HIWORD(sel);
}

DWORD CEdit::GetSel() const {
    return static_cast<DWORD>(SendMessage(EM_GETSEL));
}

void CEdit::ReplaceSel(LPCTSTR text, BOOL canUndo) {
    SendMessage(EM_REPLACESEL, static_cast<WPARAM>(canUndo), reinterpret_cast<LPARAM>(text));
}

void CEdit::LimitText(int maxChars) {
    SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(maxChars));
}

BOOL CEdit::SetReadOnly(BOOL readOnly) {
    return static_cast<BOOL>(SendMessage(EM_SETREADONLY, static_cast<WPARAM>(readOnly)));
}
