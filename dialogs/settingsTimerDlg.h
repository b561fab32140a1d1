#pragma once
// The timer settings: the timers screen's colour, how an alarm is signalled, and the timer mode.
// The mode reaches the timers screen while the dialog is open, and again when Cancel puts it back.
#include "app/SettingsDialog.h"

class settingsTimerDlg : public SettingsDialog {
  public:
    explicit settingsTimerDlg(CWnd* parent = nullptr);

  protected:
    BOOL OnInitDialog() override;
    SettingsSnapshot TakeSnapshot() const override;
    void RestoreSettings() override;

    afx_msg void OnRepeatAlarm();
    afx_msg void OnConfirmNext();
    afx_msg void OnShowPopup();
    afx_msg void OnVibrate();
    afx_msg void OnLedChange();
    afx_msg void OnNormalTimers();
    afx_msg void OnCountUp();
    afx_msg void OnRepeatTimers();
    afx_msg void OnSequentialTimers();
    DECLARE_MESSAGE_MAP()

  private:
    void ChooseMode(int index);
    void PostMode() const;

    bool m_sequentialBefore = false;
};
