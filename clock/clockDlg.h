#pragma once
#include "app/ScreenDlg.h"

// The clock screen.
class clockDlg : public CScreenDlg {
  public:
    explicit clockDlg(CWnd* owner);

  protected:
    BOOL OnInitDialog() override;
    void OnScreenCode(WPARAM code, LPARAM arg) override;
    afx_msg void OnShowStopwatch();
    afx_msg void OnClockSettings();
    DECLARE_MESSAGE_MAP()
};
