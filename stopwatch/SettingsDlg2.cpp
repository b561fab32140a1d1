/*
 * Shows the stopwatch options as check boxes and writes each change to its global variable as soon
 * as the box is clicked. OnInitDialog fills the boxes from those globals, and the click handlers
 * copy them back. TakeSnapshot lists the globals this page can change, while kStoredGroups lists
 * what OK stores, so a new option has to be added to both.
 */
#include "stopwatch/SettingsDlg2.h"

#include "app/Settings.h"
#include "res/resource.h"

namespace {

// The timing threads' priorities on the 8-level scale: raised, and the usual one.
constexpr int kHigherPriority = 0;
constexpr int kNormalPriority = 3;

// Groups stored by OK, in order: pace-lap alarm, the two hidden button boxes, priority.
constexpr SettingsGroup kStoredGroups[] = {SettingsGroup::PaceLapAlarm, SettingsGroup::HardButton3,
                                           SettingsGroup::HardButton4,
                                           SettingsGroup::ThreadPriority};

const wchar_t kPriorityWarning[] =
    L"Use this option if the stopwatches appear to be making timing adjustments often.  USE "
    L"WITH CAUTION!  On a very few pocket pc's, running 3 stopwatches at higher priority causes "
    L"the pocket pc to become unresponsive and require a soft reset.  Press 'OK' to raise the "
    L"stopwatches priorities.  Select 'Cancel' to not change the priority";

}  // namespace

BEGIN_MESSAGE_MAP(SettingsDlg2, SettingsDialog)
ON_BN_CLICKED(IDC_SS_PACE_LAP, OnPaceLapAlarm)
ON_BN_CLICKED(IDC_SS_PRIORITY, OnHigherPriority)
ON_BN_CLICKED(IDC_SS_HWBTN3, OnHardButton3)
ON_BN_CLICKED(IDC_SS_HWBTN4, OnHardButton4)
END_MESSAGE_MAP()

SettingsDlg2::SettingsDlg2(CWnd* parent)
    : SettingsDialog(IDD_STOPWATCH_SETTINGS, parent, IDC_SS_COLOR, ScreenColour::Stopwatches,
                     kStoredGroups) {}

SettingsSnapshot SettingsDlg2::TakeSnapshot() const {
    return SettingsSnapshot({&bBeepOnLastLap, &bHWBtn3, &bHWBtn4}, {&timer_thread_priority});
}

BOOL SettingsDlg2::OnInitDialog() {
    // The base class must run first, because the boxes have to be set up before they can be
    // ticked.
    SettingsDialog::OnInitDialog();
    Check(IDC_SS_PACE_LAP, bBeepOnLastLap);
    // Any priority other than the raised one shows as unticked, and the stored value stays as it
    // is until the box is clicked.
    Check(IDC_SS_PRIORITY, timer_thread_priority == kHigherPriority);
    Check(IDC_SS_HWBTN3, bHWBtn3);
    Check(IDC_SS_HWBTN4, bHWBtn4);
    return TRUE;
}

void SettingsDlg2::OnPaceLapAlarm() {
    bBeepOnLastLap = Checked(IDC_SS_PACE_LAP);
}

void SettingsDlg2::OnHigherPriority() {
    if (Checked(IDC_SS_PRIORITY)) {
        if (AfxMessageBox(kPriorityWarning, MB_OKCANCEL | MB_ICONQUESTION) == IDOK) {
            timer_thread_priority = kHigherPriority;
            return;
        }
        // Cancel clears the box and then falls through to the normal priority, the same path as
        // unticking it.
        Check(IDC_SS_PRIORITY, false);
    }
    timer_thread_priority = kNormalPriority;
}

void SettingsDlg2::OnHardButton3() {
    bHWBtn3 = Checked(IDC_SS_HWBTN3);
}

void SettingsDlg2::OnHardButton4() {
    bHWBtn4 = Checked(IDC_SS_HWBTN4);
}
