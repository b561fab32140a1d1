/*
 * Declares a typed front for the system's edit control, built on CWnd.
 */
#pragma once
#include "platform/toolkit/CWnd.h"

class CEdit : public CWnd {
  public:
    using CWnd::Create;
    /* The using declaration above keeps the base Create overloads visible, which this one would
       otherwise hide. */
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void GetSel(int& start, int& end) const;
    DWORD GetSel() const;
    void ReplaceSel(LPCTSTR text, BOOL canUndo = FALSE);
    void LimitText(int maxChars = 0);
    BOOL SetReadOnly(BOOL readOnly = TRUE);
};
