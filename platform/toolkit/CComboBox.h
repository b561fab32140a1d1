/*
 * Declares the list wrapper, whose calls act on the control's window and therefore need it to have
 * been created.
 */
#pragma once
#include "platform/toolkit/CWnd.h"

// A drop-down list. Indices from 0; CB_ERR (-1) when there is no such item.
class CComboBox : public CWnd {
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
    // The buffer must hold GetLBTextLen characters plus the terminator.
    int GetLBText(int index, LPTSTR buffer) const;
    // Sizes the string itself and leaves it empty for a bad index.
    void GetLBText(int index, CString& text) const;
    int GetLBTextLen(int index) const;
    // Pass -1 to search from the first item.
    int FindStringExact(int startAfter, LPCTSTR text) const;
    int SetDroppedWidth(UINT width);
    int GetDroppedWidth() const;
    void ShowDropDown(BOOL show = TRUE);
    BOOL GetDroppedState() const;
};
