/*
 * Edits the timer settings in place: each click writes its global at once, so a change is in force
 * while the dialog is still open. The snapshot taken for the base class is what allows Cancel to
 * put the old values back, and OK stores the listed groups. A change of mode is also posted to the
 * main window, so that its buttons match the mode.
 */
#include "dialogs/settingsTimerDlg.h"

#include "app/ScreenMessage.h"
#include "app/Settings.h"
#include "res/resource.h"
#include "timers/TimerState.h"

namespace {

// Used only to set the marks when the dialog opens. The way back is a handler for each box, so a
// new box needs a row here, a handler with its message map entry, and a place in TakeSnapshot.
struct CheckSetting {
    int id;
    bool* setting;
};
const CheckSetting kChecks[] = {
    {IDC_TS_POPUP, &bUseNotifications},
    {IDC_TS_REPEAT_ALARM, &bRepeatAlarm},
    {IDC_TS_VIBRATE, &bVibrateAlarm},
    {IDC_TS_CONFIRM_NEXT, &bSequentialTimersPopup},
};

// The four modes; exactly one flag is true. The last one is the sequence.
struct Mode {
    int id;
    bool* flag;
};
// The order matters: the click handlers pass ChooseMode an index into this table, and
// kSequentialMode must point at the last row.
const Mode kModes[] = {
    {IDC_TS_NORMAL, &bNormalTimers},
    {IDC_TS_COUNT_UP, &bCountUp},
    {IDC_TS_REPEAT, &bRepeatTimers},
    {IDC_TS_SEQUENTIAL, &bSequentialTimers},
};
constexpr int kSequentialMode = 3;

// Groups stored by OK, in order: alarm options, then the modes and options.
constexpr SettingsGroup kStoredGroups[] = {
    SettingsGroup::AlarmOptions, SettingsGroup::CountUp,      SettingsGroup::SequentialTimers,
    SettingsGroup::TimerOptions, SettingsGroup::RepeatTimers, SettingsGroup::NormalTimers};

}  // namespace

BEGIN_MESSAGE_MAP(settingsTimerDlg, SettingsDialog)
ON_BN_CLICKED(IDC_TS_REPEAT_ALARM, OnRepeatAlarm)
ON_BN_CLICKED(IDC_TS_CONFIRM_NEXT, OnConfirmNext)
ON_BN_CLICKED(IDC_TS_POPUP, OnShowPopup)
ON_BN_CLICKED(IDC_TS_VIBRATE, OnVibrate)
ON_CBN_SELCHANGE(IDC_TS_LED, OnLedChange)
ON_BN_CLICKED(IDC_TS_NORMAL, OnNormalTimers)
ON_BN_CLICKED(IDC_TS_COUNT_UP, OnCountUp)
ON_BN_CLICKED(IDC_TS_REPEAT, OnRepeatTimers)
ON_BN_CLICKED(IDC_TS_SEQUENTIAL, OnSequentialTimers)
END_MESSAGE_MAP()

settingsTimerDlg::settingsTimerDlg(CWnd* parent)
    : SettingsDialog(IDD_TIMER_SETTINGS, parent, IDC_TS_COLOR, ScreenColour::Timers,
                     kStoredGroups) {}

// Must list every global that a handler here can change, or Cancel would leave it changed.
// g_nSeqPos belongs here because choosing the sequence sets it to 1.
SettingsSnapshot settingsTimerDlg::TakeSnapshot() const {
    return SettingsSnapshot(
        {&bRepeatAlarm, &bVibrateAlarm, &bUseNotifications, &bNormalTimers, &bCountUp,
         &bRepeatTimers, &bSequentialTimers, &bSequentialTimersPopup},
        {&iLedNum, &g_nSeqPos});
}

BOOL settingsTimerDlg::OnInitDialog() {
    SettingsDialog::OnInitDialog();
    m_sequentialBefore = bSequentialTimers;
    SendDlgItemMessage(IDC_TS_LED, CB_SETCURSEL, static_cast<WPARAM>(iLedNum), 0);
    for (const CheckSetting& check : kChecks) Check(check.id, *check.setting);
    for (const Mode& mode : kModes) Check(mode.id, *mode.flag);
    Enable(IDC_TS_CONFIRM_NEXT, bSequentialTimers);
    return TRUE;
}

void settingsTimerDlg::OnRepeatAlarm() {
    bRepeatAlarm = Checked(IDC_TS_REPEAT_ALARM);
}

void settingsTimerDlg::OnConfirmNext() {
    bSequentialTimersPopup = Checked(IDC_TS_CONFIRM_NEXT);
}

void settingsTimerDlg::OnShowPopup() {
    bUseNotifications = Checked(IDC_TS_POPUP);
}

void settingsTimerDlg::OnVibrate() {
    bVibrateAlarm = Checked(IDC_TS_VIBRATE);
}

void settingsTimerDlg::OnLedChange() {
    const int selected = static_cast<int>(SendDlgItemMessage(IDC_TS_LED, CB_GETCURSEL, 0, 0));
    // The combo box answers -1 when nothing is selected; the old number then stays.
    if (selected >= 0) iLedNum = selected;
}

void settingsTimerDlg::OnNormalTimers() {
    ChooseMode(0);
}
void settingsTimerDlg::OnCountUp() {
    ChooseMode(1);
}
void settingsTimerDlg::OnRepeatTimers() {
    ChooseMode(2);
}
void settingsTimerDlg::OnSequentialTimers() {
    ChooseMode(kSequentialMode);
}

void settingsTimerDlg::ChooseMode(int index) {
    const Mode& chosen = kModes[index];
    // A click on the mode already in force changes nothing.
    if (!Checked(chosen.id) || *chosen.flag) return;
    // Comparing addresses sets one flag and clears the other three in a single pass: index 2
    // leaves only bRepeatTimers true.
    for (const Mode& mode : kModes) *mode.flag = &mode == &chosen;
    if (index == kSequentialMode) {
        Enable(IDC_TS_CONFIRM_NEXT, true);
        // A newly chosen sequence starts at its first timer. This must precede PostMode, which
        // sends the position along.
        g_nSeqPos = 1;
    } else {
        // The confirmation goes with the sequence, its check mark too.
        bSequentialTimersPopup = false;
        Check(IDC_TS_CONFIRM_NEXT, false);
        Enable(IDC_TS_CONFIRM_NEXT, false);
    }
    PostMode();
}

// The timers screen enables its Start and Set buttons for the mode in force.
void settingsTimerDlg::PostMode() const {
    CWnd* main = AfxGetMainWnd();
    if (!main) return;
    // The screen is told only whether the sequence is in force; the other three modes send the
    // same message.
    if (bSequentialTimers)
        main->PostMessage(WM_SCREENMSG, kScreenSequenceButtons, static_cast<LPARAM>(g_nSeqPos));
    else
        main->PostMessage(WM_SCREENMSG, kScreenAllStartButtons, 0);
}

// The timers screen follows the mode put back, as it followed the one chosen.
void settingsTimerDlg::RestoreSettings() {
    // Compared before the base class restores the flags, since afterwards both sides would be
    // equal. PostMode must follow the restore because it reads the restored values: opened in
    // normal mode and switched to the sequence, Cancel ends with kScreenAllStartButtons. A switch
    // between two modes without the sequence needs no message.
    const bool modeChanged = bSequentialTimers != m_sequentialBefore;
    SettingsDialog::RestoreSettings();
    if (modeChanged) PostMode();
}
