/*
 * Wraps a drop-down list control by sending it CB_ messages and casting the answers back to int or
 * BOOL. No items are stored here, so each query asks the window, and error values such as CB_ERR
 * reach the caller unchanged.
 */
#include "platform/toolkit/CComboBox.h"

#include "platform/user/ControlMessages.h"

namespace {

// Messages carry text as an LPARAM, so the pointer itself is sent and must stay valid during the
// call.
LPARAM Text(LPCTSTR text) {
    return reinterpret_cast<LPARAM>(text);
}

}  // namespace

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(kComboBoxClass, L"", style, rect, parent, id);
}

int CComboBox::AddString(LPCTSTR text) {
    return static_cast<int>(SendMessage(CB_ADDSTRING, 0, Text(text)));
}

// An index of -1 puts the item at the end of the list.
int CComboBox::InsertString(int index, LPCTSTR text) {
    return static_cast<int>(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), Text(text)));
}

int CComboBox::DeleteString(UINT index) {
    return static_cast<int>(SendMessage(CB_DELETESTRING, index));
}
void CComboBox::ResetContent() {
    SendMessage(CB_RESETCONTENT);
}
int CComboBox::GetCount() const {
    return static_cast<int>(SendMessage(CB_GETCOUNT));
}
int CComboBox::GetCurSel() const {
    return static_cast<int>(SendMessage(CB_GETCURSEL));
}

// An index of -1 clears the selection; CB_ERR is then the normal answer and not a failure.
int CComboBox::SetCurSel(int index) {
    return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index)));
}

// Copies into the caller's buffer without a size check, so ask GetLBTextLen first and leave room
// for the terminator.
int CComboBox::GetLBText(int index, LPTSTR buffer) const {
    return static_cast<int>(
        SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
}

void CComboBox::GetLBText(int index, CString& text) const {
    int length = GetLBTextLen(index);
    // A bad index gives CB_ERR, which is negative; the string is emptied so that no old text
    // survives.
    if (length < 0) {
        text.Empty();
        return;
    }
    // The buffer is sized from the length just asked for. ReleaseBuffer must follow the copy,
    // because it sets the string's length from the text written.
    GetLBText(index, text.GetBuffer(length));
    text.ReleaseBuffer();
}

int CComboBox::GetLBTextLen(int index) const {
    return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index)));
}

// The search begins after `startAfter` and wraps round, so -1 covers the list from its first item.
int CComboBox::FindStringExact(int startAfter, LPCTSTR text) const {
    return static_cast<int>(
        SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(startAfter), Text(text)));
}

int CComboBox::SetDroppedWidth(UINT width) {
    return static_cast<int>(SendMessage(CB_SETDROPPEDWIDTH, width));
}

int CComboBox::GetDroppedWidth() const {
    return static_cast<int>(SendMessage(CB_GETDROPPEDWIDTH));
}
void CComboBox::ShowDropDown(BOOL show) {
    SendMessage(CB_SHOWDROPDOWN, static_cast<WPARAM>(show));
}
BOOL CComboBox::GetDroppedState() const {
    return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE));
}
