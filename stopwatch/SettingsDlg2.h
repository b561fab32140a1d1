#pragma once
// The stopwatch settings: the stopwatches screen's colour, the pace-lap alarm of stopwatch 1 and
// the timing threads' priority.
#include "app/SettingsDialog.h"

class SettingsDlg2 : public SettingsDialog {
  public:
    explicit SettingsDlg2(CWnd* parent = nullptr);

  protected:
    BOOL OnInitDialog() override;
    SettingsSnapshot TakeSnapshot() const override;

    afx_msg void OnPaceLapAlarm();
    afx_msg void OnHigherPriority();
    afx_msg void OnHardButton3();
    afx_msg void OnHardButton4();
    DECLARE_MESSAGE_MAP()
};
