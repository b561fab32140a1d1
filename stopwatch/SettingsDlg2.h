#pragma once
// The stopwatch settings: the stopwatches screen's colour, the pace-lap alarm of stopwatch 1 and
// the timing threads' priority. Clicks change the settings in memory at once; OK stores them, a
// picked colour is stored when it is picked, and Cancel puts the rest back.
#include "app/SettingsSnapshot.h"
#include "app/Toolkit.h"
#include "controls/CColourPicker.h"

class SettingsDlg2 : public CDialog {
  public:
    explicit SettingsDlg2(CWnd* parent = nullptr);

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg LRESULT OnColourChosen(WPARAM colour, LPARAM id);
    afx_msg void OnPaceLapAlarm();
    afx_msg void OnHigherPriority();
    afx_msg void OnHardButton3();
    afx_msg void OnHardButton4();
    DECLARE_MESSAGE_MAP()

    CColourPicker m_btnColour;

  private:
    SettingsSnapshot m_before;
};
