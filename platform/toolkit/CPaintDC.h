#pragma once
#include "platform/toolkit/CDC.h"
#include "platform/user/Messages.h"

class CWnd;

// BeginPaint on construction, EndPaint on destruction.
class CPaintDC : public CDC {
  public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;
    PAINTSTRUCT m_ps{};

  protected:
    HWND m_hWnd;
};
