#pragma once
// The clock settings: the clock screen's colour, start-up screen, which clocks show and how, and
// the next-appointments box. Clicks change the settings in memory at once, so the clock screen
// follows them from its next tick; OK stores them, a picked colour is stored when it is picked,
// and Cancel puts the rest back.
#include <span>

#include "app/SettingsSnapshot.h"
#include "app/Toolkit.h"
#include "controls/CColourPicker.h"

class settingsClockDlg : public CDialog {
  public:
    explicit settingsClockDlg(CWnd* parent = nullptr);

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg LRESULT OnColourChosen(WPARAM colour, LPARAM id);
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

    CColourPicker m_btnColour;

  private:
    bool Checked(int id) const;
    void Check(int id, bool checked);
    void Enable(std::span<const int> ids, bool enable);
    void TakeCheck(int id, bool* setting);
    void SetDigital(bool on);
    void SetAnalog(bool on);

    SettingsSnapshot m_before;
};
