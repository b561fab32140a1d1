#pragma once
#include "platform/toolkit/CClientDC.h"

// Windows have no non-client area here, so the window DC is the client DC.
class CWindowDC : public CClientDC {
  public:
    explicit CWindowDC(CWnd* wnd) : CClientDC(wnd) {}
};
