/*
 * Declares a typed front for the system's list box, in which each item has a text and one
 * pointer-sized value for the caller's use.
 */
#pragma once
#include "platform/toolkit/CWnd.h"

// Indices from 0; LB_ERR (-1) when there is no such item.
class CListBox : public CWnd {
  public:
    using CWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int AddString(LPCTSTR text);
    int InsertString(int index, LPCTSTR text);
    int DeleteString(UINT index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    int GetText(int index, LPTSTR buffer) const;
    // Sizes the string itself, and empties it when the item does not exist.
    void GetText(int index, CString& text) const;
    int GetTextLen(int index) const;
    int FindString(int startAfter, LPCTSTR prefix) const;
    int FindStringExact(int startAfter, LPCTSTR text) const;
    int GetTopIndex() const;
    int SetTopIndex(int index);
    uintptr_t GetItemData(int index) const;
    // The list stores only the number. If it is a pointer, the caller still owns what it points to
    // and must free it when items go.
    int SetItemData(int index, uintptr_t data);
};
