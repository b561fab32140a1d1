/*
 * A static control whose Create overload needs no class name.
 */
#pragma once
#include "platform/toolkit/CWnd.h"

class CStatic : public CWnd {
  public:
    using CWnd::Create;
    BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);
};
