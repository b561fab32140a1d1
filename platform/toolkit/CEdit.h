/*
 * Typed access to an edit control's selection on top of CWnd.
 */
#pragma once
#include "platform/toolkit/CWnd.h"

class CEdit : public CWnd {
  public:
    using CWnd::Create;
    void SetSel(int start, int end, BOOL noScroll = FALSE);
};
