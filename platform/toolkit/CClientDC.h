#pragma once
#include "platform/toolkit/CDC.h"

class CWnd;

// GetDC on construction (nullptr: the whole screen), ReleaseDC on destruction.
class CClientDC : public CDC {
  public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC() override;

  protected:
    HWND m_hWnd;
};
