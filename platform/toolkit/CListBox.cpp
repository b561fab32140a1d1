/*
 * Turns list-box calls into messages to the bound control and hands the message result back as an
 * int, error codes included. Only the CString form of GetText combines two messages, a length
 * query and then the copy.
 */
#include "platform/toolkit/CListBox.h"

#include "platform/user/ControlMessages.h"

namespace {

LPARAM Text(LPCTSTR text) {
    return reinterpret_cast<LPARAM>(text);
}

}  // namespace

int CListBox::AddString(LPCTSTR text) {
    return static_cast<int>(SendMessage(LB_ADDSTRING, 0, Text(text)));
}

int CListBox::InsertString(int index, LPCTSTR text) {
    return static_cast<int>(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index), Text(text)));
}

void CListBox::ResetContent() {
    SendMessage(LB_RESETCONTENT);
}
int CListBox::GetCount() const {
    return static_cast<int>(SendMessage(LB_GETCOUNT));
}
int CListBox::GetCurSel() const {
    return static_cast<int>(SendMessage(LB_GETCURSEL));
}

int CListBox::GetText(int index, LPTSTR buffer) const {
    return static_cast<int>(
        SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
}

void CListBox::GetText(int index, CString& text) const {
    int length = GetTextLen(index);
    // Negative means there is no such item: the caller gets an empty string, not stale text.
    if (length < 0) {
        text.Empty();
        return;
    }
    // GetBuffer adds room for the terminator to the length, and ReleaseBuffer then cuts the string
    // at the terminator.
    GetText(index, text.GetBuffer(length));
    text.ReleaseBuffer();
}

int CListBox::GetTextLen(int index) const {
    return static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index)));
}
