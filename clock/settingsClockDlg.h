#pragma once
// The clock settings: the clock screen's colour, start-up screen, which clocks show and how, and
// the next-appointments box. The clock screen follows the settings in memory from its next tick.
#include "app/SettingsDialog.h"

class settingsClockDlg : public SettingsDialog {
  public:
    explicit settingsClockDlg(CWnd* parent = nullptr);

  protected:
    BOOL OnInitDialog() override;
    SettingsSnapshot TakeSnapshot() const override;

    afx_msg void On24Hour();
    afx_msg void OnStartup();
    afx_msg void OnSecondHand();
    afx_msg void OnRecurring();
    afx_msg void OnFirstNonZero();
    afx_msg void OnZeroLength();
    afx_msg void OnSilver();
    afx_msg void OnBlue();
    afx_msg void OnAnalogClock();
    afx_msg void OnDigitalClock();
    afx_msg void OnShowNext();
    afx_msg void OnNumApptsChange();
    afx_msg void OnRefreshTimeChange();
    DECLARE_MESSAGE_MAP()

  private:
    void TakeCheck(int id, bool* setting);
    void SetDigital(bool on);
    void SetAnalog(bool on);
};
