#pragma once
#include "platform/toolkit/CWnd.h"

// A drop-down list. Indices from 0; CB_ERR (-1) when there is no such item.
class CComboBox : public CWnd {
  public:
    using CWnd::Create;
    int AddString(LPCTSTR text);
    void ResetContent();
    int SetCurSel(int index);
    int SetDroppedWidth(UINT width);
};
