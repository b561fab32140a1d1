#pragma once
#include "app/Toolkit.h"

// What the stopwatch and clock screens share: their soft-key bar, the hand-back to the timers
// screen, their background, and the settings commands they answer themselves. Menu commands they
// do not handle go on to the timers screen, their owner.
class CScreenDlg : public CDialog {
  public:
    CScreenDlg(UINT templateId, CWnd* owner, int menuBarId, CBrush* background);

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    void PostNcDestroy() override;
    // Creates the soft-key bar; false after telling the user it failed.
    bool CreateSoftKeyBar();
    void HideDoneButton();
    // Code 10 and the codes of the derived screen.
    virtual void OnScreenCode(WPARAM code, LPARAM arg);

    afx_msg LRESULT OnScreenMessage(WPARAM code, LPARAM arg);
    afx_msg LRESULT OnSysCommand(WPARAM command, LPARAM);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnShowTimers();
    afx_msg void OnHelp();
    afx_msg void OnTimerSettings();
    afx_msg void OnStopwatchSettings();

    DECLARE_MESSAGE_MAP()

    CWnd* m_pOwner;

  private:
    int m_menuBarId;
    CBrush* m_background;
};
