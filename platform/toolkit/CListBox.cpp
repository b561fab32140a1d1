/*
 * Sends one list box message per operation and casts the reply to the type the caller expects. The
 * control holds the items, the selection and the scroll position, so nothing here can go stale.
 * The exception to the one-message pattern is the CString form of GetText, which asks for the
 * length first and then fetches the text. Error replies such as LB_ERR pass through the casts
 * unchanged as negative ints.
 */
#include "platform/toolkit/CListBox.h"

#include "platform/user/ControlMessages.h"

namespace {

LPARAM Text(LPCTSTR text) {
    return reinterpret_cast<LPARAM>(text);
}

}  // namespace

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(kListBoxClass, L"", style, rect, parent, id);
}

int CListBox::AddString(LPCTSTR text) {
    // Returns the index the item got, which in a sorted list need not be the last one.
    return static_cast<int>(SendMessage(LB_ADDSTRING, 0, Text(text)));
}

int CListBox::InsertString(int index, LPCTSTR text) {
    // An index of -1 appends. Unlike AddString, this does not sort, even in a list with the sort
    // style.
    return static_cast<int>(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index), Text(text)));
}

int CListBox::DeleteString(UINT index) {
    // Returns the number of items left. Later items move down by one, so a loop that deletes
    // several should run from the highest index.
    return static_cast<int>(SendMessage(LB_DELETESTRING, index));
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

int CListBox::SetCurSel(int index) {
    // An index of -1 clears the selection; the reply is then LB_ERR although nothing failed.
    return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index)));
}

int CListBox::GetText(int index, LPTSTR buffer) const {
    // The control does not know the buffer's size: it must hold GetTextLen(index) characters plus
    // the terminator.
    return static_cast<int>(
        SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
}

void CListBox::GetText(int index, CString& text) const {
    int length = GetTextLen(index);
    // LB_ERR for a missing item must not reach GetBuffer as a length; the caller gets an empty
    // string instead.
    if (length < 0) {
        text.Empty();
        return;
    }
    GetText(index, text.GetBuffer(length));
    // Sets the string's length from the terminator that the control wrote into the buffer.
    text.ReleaseBuffer();
}

int CListBox::GetTextLen(int index) const {
    return static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index)));
}

int CListBox::FindString(int startAfter, LPCTSTR prefix) const {
    // The search starts at the item after startAfter and wraps round to the top; -1 searches the
    // whole list from the first item.
    return static_cast<int>(
        SendMessage(LB_FINDSTRING, static_cast<WPARAM>(startAfter), Text(prefix)));
}

int CListBox::FindStringExact(int startAfter, LPCTSTR text) const {
    // Matches the whole text rather than a prefix, but still ignores case.
    return static_cast<int>(
        SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(startAfter), Text(text)));
}

int CListBox::GetTopIndex() const {
    return static_cast<int>(SendMessage(LB_GETTOPINDEX));
}

int CListBox::SetTopIndex(int index) {
    return static_cast<int>(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(index)));
}

uintptr_t CListBox::GetItemData(int index) const {
    // LB_ERR becomes a value with all bits set, which looks the same as stored data of -1.
    return static_cast<uintptr_t>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index)));
}

int CListBox::SetItemData(int index, uintptr_t data) {
    return static_cast<int>(
        SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}
