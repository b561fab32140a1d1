/*
 * Edits the timer settings directly in the global variables, so a change counts while the dialog
 * is still open. OnInitDialog takes a snapshot first and then sets the controls from the globals.
 * The click handlers write single settings, and the four mode buttons go through ChooseMode, which
 * also tells the main window. OK saves the groups, Cancel puts the snapshot back.
 */
#include "dialogs/settingsTimerDlg.h"

#include "app/ScreenMessage.h"
#include "app/Settings.h"
#include "controls/ColourMessages.h"
#include "res/resource.h"
#include "timers/TimerState.h"

namespace {

struct CheckSetting {
    int id;
    bool* setting;
};
// Used to set the check marks at the start; the way back from control to setting is in the
// separate click handlers, so a new row needs a handler too.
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
// ChooseMode takes an index into this table, so the order must match the numbers that the four
// mode handlers pass.
const Mode kModes[] = {
    {IDC_TS_NORMAL, &bNormalTimers},
    {IDC_TS_COUNT_UP, &bCountUp},
    {IDC_TS_REPEAT, &bRepeatTimers},
    {IDC_TS_SEQUENTIAL, &bSequentialTimers},
};
constexpr int kSequentialMode = 3;

// Groups stored by OK, in order: alarm options, then the modes and options.
constexpr int kStoredGroups[] = {10, 11, 12, 13, 14, 15};

}  // namespace

BEGIN_MESSAGE_MAP(settingsTimerDlg, CDialog)
ON_BN_CLICKED(IDC_TS_REPEAT_ALARM, OnRepeatAlarm)
ON_BN_CLICKED(IDC_TS_CONFIRM_NEXT, OnConfirmNext)
ON_BN_CLICKED(IDC_TS_POPUP, OnShowPopup)
ON_BN_CLICKED(IDC_TS_VIBRATE, OnVibrate)
ON_CBN_SELCHANGE(IDC_TS_LED, OnLedChange)
ON_BN_CLICKED(IDC_TS_NORMAL, OnNormalTimers)
ON_BN_CLICKED(IDC_TS_COUNT_UP, OnCountUp)
ON_BN_CLICKED(IDC_TS_REPEAT, OnRepeatTimers)
ON_BN_CLICKED(IDC_TS_SEQUENTIAL, OnSequentialTimers)
ON_MESSAGE(CPN_SELENDOK, OnColourChosen)
END_MESSAGE_MAP()

settingsTimerDlg::settingsTimerDlg(CWnd* parent) : CDialog(IDD_TIMER_SETTINGS, parent) {}

void settingsTimerDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TS_COLOR, m_btnColour);
}

BOOL settingsTimerDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Has to come before a handler can change a setting. The picked colour is not among these
    // values, so Cancel does not take it back.
    m_before =
        SettingsSnapshot({&bRepeatAlarm, &bVibrateAlarm, &bUseNotifications, &bNormalTimers,
                          &bCountUp, &bRepeatTimers, &bSequentialTimers, &bSequentialTimersPopup},
                         {&iLedNum, &g_nSeqPos});
    m_sequentialBefore = bSequentialTimers;
    m_btnColour.SetPickedColour(TimerColour());
    SendDlgItemMessage(IDC_TS_LED, CB_SETCURSEL, static_cast<WPARAM>(iLedNum), 0);
    for (const CheckSetting& check : kChecks)
        CheckDlgButton(check.id, *check.setting ? BST_CHECKED : BST_UNCHECKED);
    for (const Mode& mode : kModes)
        CheckDlgButton(mode.id, *mode.flag ? BST_CHECKED : BST_UNCHECKED);
    if (CWnd* confirm = GetDlgItem(IDC_TS_CONFIRM_NEXT)) confirm->EnableWindow(bSequentialTimers);
    return TRUE;
}

void settingsTimerDlg::OnRepeatAlarm() {
    bRepeatAlarm = IsDlgButtonChecked(IDC_TS_REPEAT_ALARM) == BST_CHECKED;
}

void settingsTimerDlg::OnConfirmNext() {
    bSequentialTimersPopup = IsDlgButtonChecked(IDC_TS_CONFIRM_NEXT) == BST_CHECKED;
}

void settingsTimerDlg::OnShowPopup() {
    bUseNotifications = IsDlgButtonChecked(IDC_TS_POPUP) == BST_CHECKED;
}

void settingsTimerDlg::OnVibrate() {
    bVibrateAlarm = IsDlgButtonChecked(IDC_TS_VIBRATE) == BST_CHECKED;
}

void settingsTimerDlg::OnLedChange() {
    const int selected = static_cast<int>(SendDlgItemMessage(IDC_TS_LED, CB_GETCURSEL, 0, 0));
    // CB_GETCURSEL gives a negative value when nothing is selected; the old choice then stays.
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
    if (IsDlgButtonChecked(chosen.id) != BST_CHECKED || *chosen.flag) return;
    // Comparing addresses sets one flag and clears the others in a single pass: index 2 leaves
    // only bRepeatTimers true.
    for (const Mode& mode : kModes) *mode.flag = &mode == &chosen;
    CWnd* confirm = GetDlgItem(IDC_TS_CONFIRM_NEXT);
    if (index == kSequentialMode) {
        if (confirm) confirm->EnableWindow(TRUE);
        // Must be set before PostMode, which sends the position along with the message.
        g_nSeqPos = 1;
    } else {
        // The confirmation goes with the sequence, its check mark too.
        bSequentialTimersPopup = false;
        CheckDlgButton(IDC_TS_CONFIRM_NEXT, BST_UNCHECKED);
        if (confirm) confirm->EnableWindow(FALSE);
    }
    PostMode();
}

// The timers screen enables its Start and Set buttons for the mode in force.
void settingsTimerDlg::PostMode() const {
    CWnd* main = AfxGetMainWnd();
    if (!main) return;
    // The message only tells the sequence from the rest, so the other three modes all send the
    // same one.
    if (bSequentialTimers)
        main->PostMessage(WM_SCREENMSG, kScreenSequenceButtons, static_cast<LPARAM>(g_nSeqPos));
    else
        main->PostMessage(WM_SCREENMSG, kScreenAllStartButtons, 0);
}

LRESULT settingsTimerDlg::OnColourChosen(WPARAM, LPARAM) {
    const COLORREF stored = StorePickedColour(ScreenColour::Timers, m_btnColour.GetPickedColour());
    // The button takes the value that StorePickedColour returned, so that it agrees with the
    // setting even if that differs from the pick.
    m_btnColour.SetPickedColour(stored);
    return 1;
}

void settingsTimerDlg::OnOK() {
    // The handlers have already put the values into the globals, so nothing is read from the
    // controls here.
    for (int group : kStoredGroups) SaveSettings(group);
    CDialog::OnOK();
}

// Leaving without OK keeps nothing: the settings in memory go back to what is stored.
void settingsTimerDlg::OnCancel() {
    // Compared before Restore, which sets bSequentialTimers back and would hide the difference. If
    // the dialog opened in normal mode and the sequence was chosen, this is true, and PostMode
    // then sends the restored normal mode.
    const bool modeChanged = bSequentialTimers != m_sequentialBefore;
    m_before.Restore();
    if (modeChanged) PostMode();
    CDialog::OnCancel();
}
