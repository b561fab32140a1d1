/*
 * Runs the stopwatch settings dialog directly on the global settings: each click changes its
 * setting at once, not when OK is pressed. OnInitDialog takes a snapshot before anything can
 * change, OnOK writes the settings groups to storage, and OnCancel puts the snapshot back. The
 * colour takes its own path and is stored as soon as it is picked.
 */
#include "stopwatch/SettingsDlg2.h"

#include "app/Settings.h"
#include "controls/ColourMessages.h"
#include "res/resource.h"

namespace {

// The timing threads' priorities on the 8-level scale: raised, and the usual one.
constexpr int kHigherPriority = 0;
constexpr int kNormalPriority = 3;

// Groups stored by OK, in order: pace-lap alarm, the two hidden button boxes, priority.
constexpr int kStoredGroups[] = {16, 17, 18, 19};

const wchar_t kPriorityWarning[] =
    L"Use this option if the stopwatches appear to be making timing adjustments often.  USE "
    L"WITH CAUTION!  On a very few pocket pc's, running 3 stopwatches at higher priority causes "
    L"the pocket pc to become unresponsive and require a soft reset.  Press 'OK' to raise the "
    L"stopwatches priorities.  Select 'Cancel' to not change the priority";

}  // namespace

BEGIN_MESSAGE_MAP(SettingsDlg2, CDialog)
ON_MESSAGE(CPN_SELENDOK, OnColourChosen)
ON_BN_CLICKED(IDC_SS_PACE_LAP, OnPaceLapAlarm)
ON_BN_CLICKED(IDC_SS_PRIORITY, OnHigherPriority)
ON_BN_CLICKED(IDC_SS_HWBTN3, OnHardButton3)
ON_BN_CLICKED(IDC_SS_HWBTN4, OnHardButton4)
END_MESSAGE_MAP()

SettingsDlg2::SettingsDlg2(CWnd* parent) : CDialog(IDD_STOPWATCH_SETTINGS, parent) {}

void SettingsDlg2::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SS_COLOR, m_btnColour);
}

BOOL SettingsDlg2::OnInitDialog() {
    CDialog::OnInitDialog();
    // Must list every global that the click handlers change; one left out would keep its new value
    // after Cancel.
    m_before = SettingsSnapshot({&bBeepOnLastLap, &bHWBtn3, &bHWBtn4}, {&timer_thread_priority});
    m_btnColour.SetPickedColour(StopwatchColour());
    CheckDlgButton(IDC_SS_PACE_LAP, bBeepOnLastLap ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SS_PRIORITY,
                   timer_thread_priority == kHigherPriority ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SS_HWBTN3, bHWBtn3 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SS_HWBTN4, bHWBtn4 ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

LRESULT SettingsDlg2::OnColourChosen(WPARAM, LPARAM) {
    const COLORREF stored =
        StorePickedColour(ScreenColour::Stopwatches, m_btnColour.GetPickedColour());
    // The button shows the colour that StorePickedColour returned, so it agrees with what was
    // stored even if that differs from the pick.
    m_btnColour.SetPickedColour(stored);
    return 1;
}

void SettingsDlg2::OnPaceLapAlarm() {
    bBeepOnLastLap = IsDlgButtonChecked(IDC_SS_PACE_LAP) == BST_CHECKED;
}

void SettingsDlg2::OnHigherPriority() {
    if (IsDlgButtonChecked(IDC_SS_PRIORITY) == BST_CHECKED) {
        // Raising the priority needs a confirmation. Refusing it clears the box again and falls
        // through to the normal priority, so the box and the setting agree.
        if (AfxMessageBox(kPriorityWarning, MB_OKCANCEL | MB_ICONQUESTION) == IDOK) {
            timer_thread_priority = kHigherPriority;
            return;
        }
        CheckDlgButton(IDC_SS_PRIORITY, BST_UNCHECKED);
    }
    // Reached both when the box is cleared by hand and when the warning is declined.
    timer_thread_priority = kNormalPriority;
}

void SettingsDlg2::OnHardButton3() {
    bHWBtn3 = IsDlgButtonChecked(IDC_SS_HWBTN3) == BST_CHECKED;
}

void SettingsDlg2::OnHardButton4() {
    bHWBtn4 = IsDlgButtonChecked(IDC_SS_HWBTN4) == BST_CHECKED;
}

void SettingsDlg2::OnOK() {
    // The globals already hold the new values, so OK only has to save them.
    for (int group : kStoredGroups) SaveSettings(group);
    CDialog::OnOK();
}

// Leaving without OK keeps nothing but the picked colour, which was stored when picked.
void SettingsDlg2::OnCancel() {
    // Puts back the values in memory; nothing needs undoing in storage for them, since these
    // handlers save only on OK.
    m_before.Restore();
    CDialog::OnCancel();
}
