#pragma once
// The timer settings: the timers screen's colour, how an alarm is signalled, and the timer mode.
// Controls change the settings in memory at once and the mode reaches the timers screen while
// the dialog is open; OK stores the groups, a picked colour is stored when it is picked.
#include "app/SettingsSnapshot.h"
#include "app/Toolkit.h"
#include "controls/CColourPicker.h"

class settingsTimerDlg : public CDialog {
  public:
    explicit settingsTimerDlg(CWnd* parent = nullptr);

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnRepeatAlarm();
    afx_msg void OnConfirmNext();
    afx_msg void OnShowPopup();
    afx_msg void OnVibrate();
    afx_msg void OnLedChange();
    afx_msg void OnNormalTimers();
    afx_msg void OnCountUp();
    afx_msg void OnRepeatTimers();
    afx_msg void OnSequentialTimers();
    afx_msg LRESULT OnColourChosen(WPARAM colour, LPARAM id);
    DECLARE_MESSAGE_MAP()

    CColourPicker m_btnColour;

  private:
    void ChooseMode(int index);
    void PostMode() const;

    SettingsSnapshot m_before;
    bool m_sequentialBefore = false;
};
