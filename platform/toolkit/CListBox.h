#pragma once
#include "platform/toolkit/CWnd.h"

// Indices from 0; LB_ERR (-1) when there is no such item.
class CListBox : public CWnd {
  public:
    using CWnd::Create;
    int AddString(LPCTSTR text);
    int InsertString(int index, LPCTSTR text);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int GetText(int index, LPTSTR buffer) const;
    void GetText(int index, CString& text) const;
    int GetTextLen(int index) const;
};
