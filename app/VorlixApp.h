#pragma once
#include "app/Toolkit.h"

// The application object: runs the timers screen as the main window, then ends.
class CVorlixvc4App : public CWinApp {
  public:
    BOOL InitInstance() override;
};

extern CVorlixvc4App theApp;
