// The timers screen as the main window: start-up, screen switching, the screen message, the
// shared commands and the ending of the program.
#include <algorithm>
#include <cwchar>

#include "app/AppGlobals.h"
#include "app/ClockAlarm.h"
#include "app/HelpViewer.h"
#include "app/PreviousScreen.h"
#include "app/ProcessValues.h"
#include "app/RunState.h"
#include "app/ScreenMessage.h"
#include "app/Settings.h"
#include "app/SettingsCommands.h"
#include "app/SoftKeyBar.h"
#include "app/VorlixDlg.h"
#include "clock/clockDlg.h"
#include "dialogs/AboutDlg.h"
#include "dialogs/FileDlgMode.h"
#include "dialogs/saveSequenceDlg.h"
#include "dialogs/settingsHardButtonsDlg.h"
#include "platform/kernel/Module.h"
#include "platform/kernel/Notification.h"
#include "platform/kernel/Threads.h"
#include "platform/kernel/UserDirs.h"
#include "platform/kernel/Utf8.h"
#include "platform/shell/DesktopNotices.h"
#include "platform/shell/Shell.h"
#include "platform/user/Screen.h"
#include "res/resource.h"
#include "stopwatch/StopwatchState.h"
#include "stopwatch/stopwatchDlg.h"
#include "timers/TimerMath.h"

CVorlixvc4Dlg* g_pMainDlg = nullptr;
// Made and freed together with the timer records.
ClockAlarm* g_pClockAlarm = nullptr;

// Each run of the application starts from these.
static const bool kProcessValuesKept = process_values::Keep(g_pClockAlarm);

namespace {

// The control ids of one timer row and the id of its tick, so that loops can treat the rows alike.
struct TimerWiring {
    int start, alarmCheck, set, alarmButton, play, tick;
};
// Index 0 is timer 1, so timer 3 is kWiring[2] and ticks with id 1337.
constexpr TimerWiring kWiring[kTimerCount] = {
    {IDC_START1, IDC_ALARM_ON1, IDC_SET1, IDC_ALARM1, IDC_PLAY1, 1335},
    {IDC_START2, IDC_ALARM_ON2, IDC_SET2, IDC_ALARM2, IDC_PLAY2, 1336},
    {IDC_START3, IDC_ALARM_ON3, IDC_SET3, IDC_ALARM3, IDC_PLAY3, 1337},
};

// Groups loaded at start, in order: the timers, the clock, then alarm names to thread priority.
constexpr SettingsGroup kStartupGroups[] = {
    SettingsGroup::Timer1,           SettingsGroup::Timer2,        SettingsGroup::Timer3,
    SettingsGroup::ClockFlags,       SettingsGroup::ClockOptions,  SettingsGroup::AlarmSounds,
    SettingsGroup::AlarmFlags,       SettingsGroup::AlarmOptions,  SettingsGroup::CountUp,
    SettingsGroup::SequentialTimers, SettingsGroup::TimerOptions,  SettingsGroup::RepeatTimers,
    SettingsGroup::NormalTimers,     SettingsGroup::PaceLapAlarm,  SettingsGroup::HardButton3,
    SettingsGroup::HardButton4,      SettingsGroup::ThreadPriority};

// "Previous" and "= 0" take their timer from the command's offset from timer 1's.
static_assert(IDM_PREVIOUS_TIMER2 == IDM_PREVIOUS_TIMER1 + 1 &&
              IDM_PREVIOUS_TIMER3 == IDM_PREVIOUS_TIMER1 + 2);
static_assert(IDM_ZERO_TIMER2 == IDM_ZERO_TIMER1 + 1 && IDM_ZERO_TIMER3 == IDM_ZERO_TIMER1 + 2);
// Each timer's presets are sixteen commands from its first; one range of the map takes all
// three blocks, so they must lie side by side, with no other command between them.
constexpr UINT kFirstPresetId =
    std::min({IDM_PRESETS_TIMER1, IDM_PRESETS_TIMER2, IDM_PRESETS_TIMER3});
constexpr UINT kLastPresetId =
    std::max({IDM_PRESETS_TIMER1, IDM_PRESETS_TIMER2, IDM_PRESETS_TIMER3}) + kPresetCount - 1;
static_assert(kLastPresetId - kFirstPresetId + 1 == kTimerCount * kPresetCount);

}  // namespace

BEGIN_MESSAGE_MAP(CVorlixvc4Dlg, CDialog)
ON_COMMAND(IDM_SHOW_STOPWATCHES, OnShowStopwatch)
ON_COMMAND(IDM_SHOW_CLOCK, OnShowClock)
ON_MESSAGE(WM_SCREENMSG, OnScreenMessage)
ON_MESSAGE(WM_SYSCOMMAND, OnSysCommand)
ON_MESSAGE(WM_ACTIVATEINSTANCE, OnActivateInstance)
ON_MESSAGE(WM_ASKNEXTTIMER, OnAskNextTimer)
ON_WM_ACTIVATE()
ON_WM_SETTINGCHANGE()
ON_WM_CTLCOLOR()
ON_WM_CLOSE()
ON_COMMAND(IDM_SETTINGS_TIMERS, OnTimerSettings)
ON_COMMAND(IDM_SETTINGS_STOPWATCHES, OnStopwatchSettings)
ON_COMMAND(IDM_SETTINGS_CLOCK, OnClockSettings)
ON_COMMAND(IDM_SETTINGS_BUTTONS, OnButtonSettings)
ON_MESSAGE(WM_HOTKEY, OnHotKeyPressed)
ON_COMMAND(IDM_HELP, OnHelp)
ON_COMMAND(IDM_ABOUT, OnAbout)
ON_COMMAND(IDM_EXIT, OnExit)
ON_COMMAND(IDM_SAVE_SEQUENCE, OnSaveSequence)
ON_COMMAND(IDM_LOAD_SEQUENCE, OnLoadSequence)
ON_BN_CLICKED(IDC_START1, OnStartTimer1)
ON_BN_CLICKED(IDC_START2, OnStartTimer2)
ON_BN_CLICKED(IDC_START3, OnStartTimer3)
ON_WM_TIMER()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_COMMAND_RANGE(IDM_PREVIOUS_TIMER1, IDM_PREVIOUS_TIMER3, OnPrevious)
ON_COMMAND_RANGE(IDM_ZERO_TIMER1, IDM_ZERO_TIMER3, OnZero)
ON_COMMAND_RANGE(kFirstPresetId, kLastPresetId, OnPreset)
ON_BN_CLICKED(IDC_ALARM_ON1, OnAlarmCheck1)
ON_BN_CLICKED(IDC_ALARM_ON2, OnAlarmCheck2)
ON_BN_CLICKED(IDC_ALARM_ON3, OnAlarmCheck3)
ON_BN_CLICKED(IDC_ALARM1, OnAlarmButton1)
ON_BN_CLICKED(IDC_ALARM2, OnAlarmButton2)
ON_BN_CLICKED(IDC_ALARM3, OnAlarmButton3)
ON_BN_CLICKED(IDC_PLAY1, OnPlaySound1)
ON_BN_CLICKED(IDC_PLAY2, OnPlaySound2)
ON_BN_CLICKED(IDC_PLAY3, OnPlaySound3)
END_MESSAGE_MAP()

CVorlixvc4Dlg::CVorlixvc4Dlg(CWnd* parent) : CDialog(IDD_TIMERS, parent) {
    m_hIcon = ::LoadIcon(AfxGetResourceHandle(), IDR_MAINFRAME);
    // Published already here, before the window exists, so a user of the pointer cannot take a
    // window handle for granted.
    g_pMainDlg = this;
}

CVorlixvc4Dlg::~CVorlixvc4Dlg() {
    shell::EndDesktopNotices();
    FreeRecords();
    DeleteBrushes();
    if (m_hIcon) DestroyIcon(m_hIcon);
    if (g_pMainDlg == this) g_pMainDlg = nullptr;
}

// Runs inside CDialog::OnInitDialog, which is why the rest of OnInitDialog can already use the
// button and check box objects.
void CVorlixvc4Dlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    for (int i = 0; i < kTimerCount; ++i) {
        DDX_Control(pDX, kWiring[i].start, m_btnStart[i]);
        DDX_Control(pDX, kWiring[i].set, m_btnSet[i]);
        DDX_Control(pDX, kWiring[i].alarmButton, m_btnAlarm[i]);
        DDX_Control(pDX, kWiring[i].play, m_btnPlay[i]);
        DDX_Control(pDX, kWiring[i].alarmCheck, m_chkAlarm[i]);
    }
}

// Makes all kTimerCount records even when only two rows are shown, so code that indexes
// g_aTimers[2] finds one. The slots must be empty on entry, because the pointers are overwritten
// without a delete.
void CVorlixvc4Dlg::CreateRecords() {
    for (int i = 0; i < kTimerCount; ++i) {
        TimerState* timer = new TimerState;
        timer->nNumber = i + 1;
        timer->nStartId = kWiring[i].start;
        timer->nAlarmCheckId = kWiring[i].alarmCheck;
        timer->nSetId = kWiring[i].set;
        timer->nAlarmButtonId = kWiring[i].alarmButton;
        timer->nTickId = kWiring[i].tick;
        // FALSE asks for the path only and does not create the folder.
        SHGetSpecialFolderPath(nullptr, timer->szSoundFolder, CSIDL_WINDOWS, FALSE);
        g_aTimers[i] = timer;
    }
    g_pClockAlarm = new ClockAlarm;
    SHGetSpecialFolderPath(nullptr, g_pClockAlarm->szSoundFolder, CSIDL_WINDOWS, FALSE);
}

// Sets every pointer to null after the delete, so a second call does nothing: EndProgram frees the
// records and the destructor calls this again.
void CVorlixvc4Dlg::FreeRecords() {
    for (TimerState*& timer : g_aTimers) {
        delete timer;
        timer = nullptr;
    }
    delete g_pClockAlarm;
    g_pClockAlarm = nullptr;
}

// In sequential mode the row is shown but stays disabled: with show true and bSequentialTimers
// true, the controls get SW_SHOW and EnableWindow(FALSE).
void CVorlixvc4Dlg::ShowThirdRow(bool show) {
    const TimerWiring& row = kWiring[2];
    for (int id : {row.start, row.alarmCheck, row.set, row.alarmButton, row.play}) {
        CWnd* control = GetDlgItem(id);
        if (!control) continue;
        control->ShowWindow(show ? SW_SHOW : SW_HIDE);
        control->EnableWindow(show && !bSequentialTimers);
    }
}

BOOL CVorlixvc4Dlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    CenterWindow();
    SetActivationTarget(m_hWnd);

    if (user::ScreenHeight() < 320) {
        g_nRows = 2;
        ShowThirdRow(false);
    }
    // The file chooser starts in the user's documents: the program's own folder is not the
    // user's to write in.
    const std::wstring documents = kernel::Utf8ToWide(kernel::DocumentsFolder());
    if (documents.size() < static_cast<size_t>(kModulePathChars))
        std::wcscpy(g_szFileFolder, documents.c_str());
    CreateRecords();
    shell::SetDesktopNoticeHandler(
        [this](uint32_t tag, shell::NoticeAnswer answer) { AnswerAlarmNotice(tag, answer); });
    // The buttons keep the desktop's use until the user applies button settings in this run.
    nBtnStartStopTimer1 = nBtnStartStopwatch1 = nBtnLapStopwatch1 = 0;
    // The other screens are made on the first move away, in this run too.
    g_bFirstScreenSwitch = true;

    // Window work, the ticks included, runs at the highest real-time level until the stopwatch
    // screen lowers it.
    HANDLE thread = GetCurrentThread();
    if (CeGetThreadPriority(thread) != THREAD_PRIORITY_ERROR_RETURN) CeSetThreadPriority(thread, 0);

    for (int i = 0; i < kTimerCount; ++i) SetDigitCells(*g_aTimers[i], kRowTops[i]);
    ResetSettingsReports();
    for (SettingsGroup group : kStartupGroups) LoadSettings(group);

    for (int i = 0; i < g_nRows; ++i)
        if (g_aTimers[i]->bAlarmSet) m_chkAlarm[i].SetCheck(BST_CHECKED);
    if (bSequentialTimers) {
        EnableSequenceButtons(1);
        g_nSeqPos = 1;
    }
    LoadColours();
    UpdateWindow();

    // Each timer's Set menu is timer 1's plus the timer's index.
    static_assert(IDR_SET_TIMER2 == IDR_SET_TIMER1 + 1 && IDR_SET_TIMER3 == IDR_SET_TIMER1 + 2);
    for (int i = 0; i < kTimerCount; ++i) {
        m_chkAlarm[i].UseTransparentBackground(FALSE);
        m_chkAlarm[i].ChangeBackgroundColour(TimerColour());
        m_btnSet[i].AttachMenu(IDR_SET_TIMER1 + i, this, FALSE);
        for (CCeButtonST* button : {&m_btnStart[i], &m_btnSet[i], &m_btnAlarm[i], &m_btnPlay[i]})
            button->UseFlatLook(FALSE, TRUE);
        m_btnPlay[i].AssignIcons(IDI_PLAYSTOP, 28, 13, 0, 0, 0, 0, 0, 0);
        // The button shows only its icon; a screen reader needs words for it.
        CString name;
        name.Format(L"Play or stop the alarm sound of timer %d", i + 1);
        SetAccessibleName(m_btnPlay[i].m_hWnd, name);
    }
    RebuildBrushes();

    const bool bar = CreateSoftKeyBar(m_hWnd, IDR_TIMERS_BAR);
    if (bar) {
        SHDoneButton(m_hWnd, SHDB_HIDE);
        UpdateWindow();
    }
    // What ran when the program last ended other than by Exit goes on, a bar or not; stopwatches
    // that ran need their screen and its timing threads now.
    ResumeTimers();
    if (AnyStopwatchRunStored()) CreateHiddenScreens();
    if (!bar) return TRUE;

    if (bClkStartup) {
        OnShowClock();
        m_pClockDlg->PostMessage(WM_SCREENMSG, kScreenClockStartup, 0);
    }
    return TRUE;
}

// Both other screens, hidden behind the timers screen, which stays in front.
void CVorlixvc4Dlg::CreateHiddenScreens() {
    m_pStopwatchDlg = new stopwatchDlg(this);
    m_pClockDlg = new clockDlg(this);
    m_pStopwatchDlg->Create(IDD_STOPWATCHES, this);
    m_pClockDlg->Create(IDD_CLOCK, this);
    for (CDialog* screen :
         {static_cast<CDialog*>(m_pStopwatchDlg), static_cast<CDialog*>(m_pClockDlg)}) {
        screen->ShowWindow(SW_HIDE);
        screen->EnableWindow(FALSE);
    }
    g_bFirstScreenSwitch = false;
    SetActiveWindow();
}

// Creates both windows as children of this dialog, hides and disables one, and hands the input to
// the other. Must run only once per window, because it overwrites both pointers;
// g_bFirstScreenSwitch sees to that.
void CVorlixvc4Dlg::CreateOtherScreens(bool clockFirst) {
    m_pStopwatchDlg = new stopwatchDlg(this);
    m_pClockDlg = new clockDlg(this);
    CDialog* shown = clockFirst ? static_cast<CDialog*>(m_pClockDlg) : m_pStopwatchDlg;
    CDialog* hidden = clockFirst ? static_cast<CDialog*>(m_pStopwatchDlg) : m_pClockDlg;
    // The hidden one first, so that the shown one ends up in front.
    hidden->Create(clockFirst ? IDD_STOPWATCHES : IDD_CLOCK, this);
    hidden->ShowWindow(SW_HIDE);
    hidden->EnableWindow(FALSE);
    // Cleared before the shown screen is created, so that a switch requested during its creation
    // goes to ShowScreen and does not make a second pair.
    g_bFirstScreenSwitch = false;
    shown->Create(clockFirst ? IDD_CLOCK : IDD_STOPWATCHES, this);
    shown->ShowWindow(SW_SHOW);
    // This window is disabled while another screen is in front, so only one of them takes input.
    EnableWindow(FALSE);
    shown->EnableWindow(TRUE);
    shown->SetActiveWindow();
}

LRESULT CVorlixvc4Dlg::OnSysCommand(WPARAM command, LPARAM) {
    if (command == SC_PREVWINDOW) PostMessage(WM_COMMAND, PreviousScreenCommand(IDR_TIMERS_BAR), 0);
    return 0;
}

// The message is posted, not sent, so the screen handles it from the message loop, normally after
// the calls below have made it visible and enabled. The pointer must not be null.
void CVorlixvc4Dlg::ShowScreen(CDialog* screen) {
    screen->PostMessage(WM_SCREENMSG, kScreenShown, 0);
    screen->SetActiveWindow();
    screen->ShowWindow(SW_SHOW);
    EnableWindow(FALSE);
    screen->EnableWindow(TRUE);
}

// Once the flag is false both screen pointers are set, whichever screen was opened first, so the
// other branch needs no null check.
void CVorlixvc4Dlg::OnShowStopwatch() {
    if (g_bFirstScreenSwitch)
        CreateOtherScreens(false);
    else
        ShowScreen(m_pStopwatchDlg);
}

void CVorlixvc4Dlg::OnShowClock() {
    if (g_bFirstScreenSwitch)
        CreateOtherScreens(true);
    else
        ShowScreen(m_pClockDlg);
}

LRESULT CVorlixvc4Dlg::OnScreenMessage(WPARAM code, LPARAM arg) {
    switch (code) {
        case kScreenStopwatch1:
        case kScreenStopwatch2:
        case kScreenStopwatch3:
        case kScreenWriteLapFile:
            if (m_pStopwatchDlg) m_pStopwatchDlg->PostMessage(WM_SCREENMSG, code, 0);
            break;
        case kScreenClockThread:
            if (m_pClockDlg) m_pClockDlg->PostMessage(WM_SCREENMSG, kScreenClockRefresh, 0);
            break;
        case kScreenAppointmentsRead:
            if (m_pClockDlg) m_pClockDlg->PostMessage(WM_SCREENMSG, kScreenClockAppointments, 0);
            break;
        case kScreenTimersBar:
            if (HWND bar = SHFindMenuBar(m_hWnd)) ::ShowWindow(bar, SW_SHOW);
            break;
        case kScreenShowClock:
            if (m_pClockDlg) ShowScreen(m_pClockDlg);
            break;
        case kScreenShowStopwatch:
            if (m_pStopwatchDlg) ShowScreen(m_pStopwatchDlg);
            break;
        case kScreenSequenceButtons:
            EnableSequenceButtons(static_cast<int>(arg));
            break;
        case kScreenAllStartButtons:
            EnableAllStartButtons();
            break;
        case kScreenRelayClockBefore:
        case kScreenRelayClockAfter:
            if (m_pClockDlg)
                m_pClockDlg->PostMessage(WM_SCREENMSG,
                                         code == kScreenRelayClockBefore
                                             ? kScreenClockSettingsBefore
                                             : kScreenClockSettingsAfter,
                                         0);
            break;
        default:
            break;
    }
    return 0;
}

// A second start of the program brings the screen in front to the front of the desktop.
LRESULT CVorlixvc4Dlg::OnActivateInstance(WPARAM, LPARAM) {
    // This window is the answer unless another screen is visible. If both were visible, the clock
    // would win, as it is looked at last.
    CWnd* front = this;
    for (CWnd* screen : {static_cast<CWnd*>(m_pStopwatchDlg), static_cast<CWnd*>(m_pClockDlg)})
        if (screen && screen->IsWindowVisible()) front = screen;
    front->SetForegroundWindow();
    return 0;
}

void CVorlixvc4Dlg::OnActivate(UINT state, CWnd* other, BOOL minimized) {
    CDialog::OnActivate(state, other, minimized);
    if (state != WA_INACTIVE && !minimized) PlaceWindow(m_hWnd);
}

// Adapts the number of rows after a change of the screen, for instance from 320 high to 240.
// ShowThirdRow comes last in both branches, so it has the final word on the third row's controls.
void CVorlixvc4Dlg::SettingChange(UINT flags) {
    if (!(flags & SETTINGCHANGE_RESET)) return;
    if (user::ScreenHeight() >= 320) {
        g_nRows = 3;
        if (bSequentialTimers) EnableSequenceButtons(1);
        ShowThirdRow(true);
    } else {
        // StartStopTimer toggles, so the Running check is what makes this a stop; without it an
        // idle timer 3 would be started just as its row disappears.
        if (g_aTimers[2] && g_aTimers[2]->Running()) StartStopTimer(*g_aTimers[2]);
        if (bSequentialTimers) EnableSequenceButtons(1);
        g_nRows = 2;
        ShowThirdRow(false);
    }
    Invalidate(TRUE);
}

void CVorlixvc4Dlg::OnSettingChange(UINT flags, LPCTSTR section) {
    SettingChange(flags);
    PlaceWindow(m_hWnd);
    CDialog::OnSettingChange(flags, section);
}

// Every control gets the same shared brush, so RebuildBrushes has to run after a colour change and
// before the repaint.
HBRUSH CVorlixvc4Dlg::OnCtlColor(CDC*, CWnd*, UINT) {
    return g_brTimers;
}

void CVorlixvc4Dlg::OnTimerSettings() {
    RunTimerSettings(this, MB_ICONEXCLAMATION);
}

void CVorlixvc4Dlg::TimerColourChanged() {
    for (CHMXCheckBox& box : m_chkAlarm) box.ChangeBackgroundColour(TimerColour());
    Invalidate(TRUE);
}

void CVorlixvc4Dlg::OnStopwatchSettings() {
    RunStopwatchSettings(this);
}

// Both messages are posted. The first can be handled while the dialog's modal loop runs, the
// second only after the dialog has closed.
void CVorlixvc4Dlg::OnClockSettings() {
    if (m_pClockDlg) m_pClockDlg->PostMessage(WM_SCREENMSG, kScreenClockSettingsBefore, 0);
    RunClockSettings(this);
    if (m_pClockDlg) m_pClockDlg->PostMessage(WM_SCREENMSG, kScreenClockSettingsAfter, 0);
}

// The buttons are taken anew from the assignments as Apply left them, whatever else happened in
// the dialog; the stopwatch screen then takes the buttons of its two actions.
void CVorlixvc4Dlg::OnButtonSettings() {
    settingsHardButtonsDlg dlg(this);
    dlg.DoModal();
    TakeButtons(m_hWnd, {nBtnStartStopTimer1, nBtnStartStopwatch1, nBtnLapStopwatch1}, true);
    if (m_pStopwatchDlg) m_pStopwatchDlg->PostMessage(WM_SCREENMSG, kScreenTakeHotKeys, 0);
    RebuildBrushes();
}

LRESULT CVorlixvc4Dlg::OnHotKeyPressed(WPARAM, LPARAM lParam) {
    // Hot-key messages from which ReleasedKey gives no key end here without an action.
    if (const auto key = m_hotKeyPress.ReleasedKey(lParam)) OnKeyUp(*key);
    return 0;
}

// In sequential mode the button does what timer 1's Start does there: nothing while the
// sequence is at another timer.
void CVorlixvc4Dlg::OnKeyUp(UINT key) {
    // Zero means that no button is assigned, so the second test keeps a key that happens to equal
    // ButtonKey(0) from starting the timer.
    if (key == ButtonKey(nBtnStartStopTimer1) && nBtnStartStopTimer1 != 0) {
        CWnd* start = GetDlgItem(IDC_START1);
        if (!bSequentialTimers || (start && start->IsWindowEnabled()))
            StartStopTimer(*g_aTimers[0]);
    }
    Default();
}

void CVorlixvc4Dlg::OnHelp() {
    OpenHelp();
}

void CVorlixvc4Dlg::OnAbout() {
    AboutDlg dlg(this);
    dlg.DoModal();
}

void CVorlixvc4Dlg::OnSaveSequence() {
    g_nFileDlgMode = kFileDlgSaveSequence;
    saveSequenceDlg dlg(this);
    dlg.DoModal();
}

void CVorlixvc4Dlg::OnLoadSequence() {
    g_nFileDlgMode = kFileDlgLoadSequence;
    int64_t before[kTimerCount];
    for (int i = 0; i < kTimerCount; ++i) before[i] = g_aTimers[i]->ShownSeconds();
    saveSequenceDlg dlg(this);
    dlg.DoModal();
    // A loaded value is shown, not stored as the set value: it stands as a stopped value does.
    for (int i = 0; i < kTimerCount; ++i)
        if (!g_aTimers[i]->Running() && g_aTimers[i]->ShownSeconds() != before[i])
            g_aTimers[i]->bHeld = true;
    StoreTimerRuns();
}

void CVorlixvc4Dlg::OnExit() {
    ClearProgramNotifications();
    ClearRuns();
    shell::WithdrawAllDesktopNotices();
    // Every button goes back to the desktop.
    ReleaseButtons(m_hWnd);
    if (m_pStopwatchDlg) ReleaseButtons(m_pStopwatchDlg->GetSafeHwnd());
    for (TimerState* timer : g_aTimers)
        if (timer && timer->bAlarmSet) RemoveTimerNotification(*timer);
    if (m_pClockDlg) m_pClockDlg->PostMessage(WM_SCREENMSG, kScreenClockEnd, 0);
    EndProgram();
}

// The window manager's close button, and a logout's SIGTERM: the running timers and stopwatches
// keep their wake-ups and stored runs, and go on at the next start.
void CVorlixvc4Dlg::OnClose() {
    if (m_pClockDlg) m_pClockDlg->PostMessage(WM_SCREENMSG, kScreenClockEnd, 0);
    EndProgram();
}

// The main window's Done command comes from the action key: the timers' own notifications go,
// then the program ends.
BOOL CVorlixvc4Dlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDOK && lParam == 0) {
        ClearRuns();
        for (TimerState* timer : g_aTimers)
            if (timer && timer->bAlarmSet) RemoveTimerNotification(*timer);
        EndProgram();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

// Escape must not end the program behind the user's back.
void CVorlixvc4Dlg::OnCancel() {}

void CVorlixvc4Dlg::EndProgram() {
    m_bEnding = true;
    SetActivationTarget(nullptr);
    for (TimerState* timer : g_aTimers)
        if (timer && timer->Running()) KillTimer(timer->nTickId);
    // The records go with the main window (its destructor), once every loop has unwound: a close
    // can arrive while a handler waits in a message box, and that handler goes on afterwards.
    EndDialog(IDOK);
    // The quit ends every modal loop that runs at the time (a menu, a message box, a dialog), so
    // that Exit, the close button and a session's SIGTERM end the program from anywhere.
    PostQuitMessage(0);
}
