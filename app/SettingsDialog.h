#pragma once
// What the timer, stopwatch and clock settings dialogs share: the screen's colour picker, whose
// pick is stored at once; OK, which stores the dialog's groups; and Cancel, which puts back the
// settings as they were when the dialog opened. Clicks change the settings in memory at once, so
// each dialog keeps only its own controls and the rules between them.
#include <span>

#include "app/Settings.h"
#include "app/SettingsSnapshot.h"
#include "app/Toolkit.h"
#include "controls/CColourPicker.h"

class SettingsDialog : public CDialog {
  protected:
    SettingsDialog(UINT templateId, CWnd* parent, int colourId, ScreenColour screen,
                   std::span<const SettingsGroup> storedGroups);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // The settings Cancel puts back, taken as the dialog opens.
    virtual SettingsSnapshot TakeSnapshot() const = 0;
    // Cancel's put-back; a dialog whose settings another window follows tells it here.
    virtual void RestoreSettings();

    bool Checked(int id) const;
    void Check(int id, bool checked);
    void Enable(std::span<const int> ids, bool enable);
    void Enable(int id, bool enable) { Enable(std::span<const int>(&id, 1), enable); }

    afx_msg LRESULT OnColourChosen(WPARAM colour, LPARAM id);
    DECLARE_MESSAGE_MAP()

    CColourPicker m_btnColour;

  private:
    const int m_colourId;
    const ScreenColour m_screen;
    const std::span<const SettingsGroup> m_storedGroups;
    SettingsSnapshot m_before;
};
