#pragma once
#include "app/ScreenDlg.h"

// The stopwatch screen.
class stopwatchDlg : public CScreenDlg {
  public:
    explicit stopwatchDlg(CWnd* owner);

  protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnShowClock();
    afx_msg void OnClockSettings();
    afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
    DECLARE_MESSAGE_MAP()
};
