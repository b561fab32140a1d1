// The stopwatch screen: creation, the screen message, rows, placement and the commands it
// answers itself.
#include "stopwatch/stopwatchDlg.h"

#include "app/AppGlobals.h"
#include "app/RunState.h"
#include "app/ScreenMessage.h"
#include "app/Settings.h"
#include "app/SettingsCommands.h"
#include "app/VorlixDlg.h"
#include "dialogs/FileDlgMode.h"
#include "dialogs/saveSequenceDlg.h"
#include "platform/kernel/Notification.h"
#include "platform/kernel/Threads.h"
#include "platform/user/Screen.h"
#include "res/resource.h"
#include "stopwatch/StopwatchMath.h"
#include "stopwatch/StopwatchWiring.h"
#include "stopwatch/TimingThread.h"

namespace {

constexpr int kTenthsPointTenths = 257;  // 25.7 points

}  // namespace

BEGIN_MESSAGE_MAP(stopwatchDlg, CScreenDlg)
ON_COMMAND(IDM_SHOW_CLOCK, OnShowClock)
ON_COMMAND(IDM_SETTINGS_CLOCK, OnClockSettings)
ON_COMMAND(IDM_SAVE_LAP_TIMES, OnSaveLapTimes)
ON_WM_ACTIVATE()
ON_WM_SETTINGCHANGE()
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_CTLCOLOR()
ON_WM_DESTROY()
ON_BN_CLICKED(IDC_SW_START1, OnStartStopwatch1)
ON_BN_CLICKED(IDC_SW_START2, OnStartStopwatch2)
ON_BN_CLICKED(IDC_SW_START3, OnStartStopwatch3)
ON_BN_CLICKED(IDC_SW_RESET1, OnResetStopwatch1)
ON_BN_CLICKED(IDC_SW_RESET2, OnResetStopwatch2)
ON_BN_CLICKED(IDC_SW_RESET3, OnResetStopwatch3)
ON_BN_CLICKED(IDC_SW_LAP1, OnLapStopwatch1)
ON_BN_CLICKED(IDC_SW_LAP2, OnLapStopwatch2)
ON_BN_CLICKED(IDC_SW_LAP3, OnLapStopwatch3)
ON_MESSAGE(WM_HOTKEY, OnHotKeyPressed)
END_MESSAGE_MAP()

stopwatchDlg::stopwatchDlg(CWnd* owner)
    : CScreenDlg(IDD_STOPWATCHES, owner, IDR_STOPWATCHES_BAR, &g_brStopwatches),
      m_nActiveLapList(IDC_SW_LAPS3ROWS) {
    // The records start afresh with the screen; the settings then give the displayed values.
    for (StopwatchState& sw : g_aStopwatches) sw = StopwatchState{};
    g_LapTime = LapTime{};
}

// Binds the button and list members to their dialog controls. The tenths fields are absent because
// OnInitDialog creates them itself.
void stopwatchDlg::DoDataExchange(CDataExchange* pDX) {
    CScreenDlg::DoDataExchange(pDX);
    for (int i = kStopwatchCount - 1; i >= 0; --i)
        DDX_Control(pDX, kStopwatchWiring[i].reset, m_btnReset[i]);
    for (int i = kStopwatchCount - 1; i >= 0; --i)
        DDX_Control(pDX, kStopwatchWiring[i].lap, m_btnLap[i]);
    for (int i = kStopwatchCount - 1; i >= 0; --i)
        DDX_Control(pDX, kStopwatchWiring[i].start, m_btnStart[i]);
    DDX_Control(pDX, IDC_SW_LAPS3ROWS, m_lstLaps3Rows);
    DDX_Control(pDX, IDC_SW_LAPS2ROWS, m_lstLaps2Rows);
}

BOOL stopwatchDlg::OnInitDialog() {
    CScreenDlg::OnInitDialog();
    // The constructor has already chosen the three-row list, so only a two-row screen needs
    // switching.
    if (g_nRows < 3) ShowThirdRow(false);
    // From now on the window thread yields to the stopwatches' timing threads when the user
    // puts them above it.
    HANDLE thread = GetCurrentThread();
    // On Windows CE's fine scale a lower number is more urgent, so only timing threads at 0 or 1
    // go ahead of level 2.
    if (CeGetThreadPriority(thread) != THREAD_PRIORITY_ERROR_RETURN) CeSetThreadPriority(thread, 2);
    // Posted, so TakeStopwatchButtons runs from the message queue after this set-up rather than in
    // the middle of it.
    PostMessage(WM_SCREENMSG, kScreenTakeHotKeys, 0);

    // A member, not a local: the tenths fields draw with this font without owning it, so it must
    // last as long as they do.
    m_tenthsFont.CreatePointFont(kTenthsPointTenths, L"Times New Roman");
    for (int n = 1; n <= kStopwatchCount; ++n) {
        const StopwatchWiring& w = kStopwatchWiring[n - 1];
        // Below the row's Lap button, which overlaps its right part.
        m_tenths[n - 1].Create(L"0", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                               TenthsFieldRect(n - 1), this, static_cast<UINT>(w.tenths));
        m_tenths[n - 1].SetFont(&m_tenthsFont, TRUE);
        InvalidateDigits(n);
        // InvalidateDigits covers only the six digit cells; the point before the tenths is cell 8.
        const RECT dot = StopwatchCell(n - 1, 8);
        InvalidateRect(&dot, TRUE);
        StopwatchState& sw = Stopwatch(n);
        sw.nHrs = sw.nMin = sw.nSecs = sw.nTenthSecs = 0;
        m_btnLap[n - 1].EnableWindow(FALSE);
    }
    for (const StopwatchWiring& w : kStopwatchWiring) LoadSettings(w.group);
    // Needs the loaded settings: the time since Start is added to the reading they put in the
    // records.
    ResumeStopwatches();
    UpdateWindow();

    // Without the soft key bar the screen still opens, but skips the button look and the hiding of
    // Done.
    if (!CreateSoftKeyBar()) return TRUE;
    for (int i = 0; i < kStopwatchCount; ++i)
        for (CCeButtonST* button : {&m_btnReset[i], &m_btnLap[i], &m_btnStart[i]})
            button->UseFlatLook(FALSE, TRUE);
    HideDoneButton();
    UpdateWindow();
    return TRUE;
}

// A timing thread only posts its code, so updates change the records on the window's thread, the
// same one that handles the buttons, and need no lock. Codes not listed here go on to the base
// class.
void stopwatchDlg::OnScreenCode(WPARAM code, LPARAM arg) {
    switch (code) {
        case kScreenStopwatch1:
        case kScreenStopwatch2:
        case kScreenStopwatch3:
            UpdateStopwatch(StopwatchOfCode(code));
            break;
        case kScreenWriteLapFile:
            WriteLapFile();
            break;
        case kScreenTakeHotKeys:
            TakeStopwatchButtons();
            break;
        default:
            CScreenDlg::OnScreenCode(code, arg);
            break;
    }
}

void stopwatchDlg::ShowThirdRow(bool show) {
    const StopwatchWiring& row = kStopwatchWiring[2];
    for (int id : {row.start, row.reset, row.lap, static_cast<int>(IDC_SW_LAPS3ROWS)}) {
        if (CWnd* control = GetDlgItem(id)) {
            control->ShowWindow(show ? SW_SHOW : SW_HIDE);
            control->EnableWindow(show);
        }
    }
    // The loop enabled Reset and Lap alike; this turns off the one that does not fit whether
    // stopwatch 3 runs.
    if (show) SetRowButtons(3);
    if (CWnd* twoRows = GetDlgItem(IDC_SW_LAPS2ROWS)) {
        twoRows->EnableWindow(!show);
        twoRows->ShowWindow(show ? SW_HIDE : SW_SHOW);
    }
    // ActiveList follows this id, so new laps, Reset's emptying and the lap file all turn to the
    // list now shown.
    m_nActiveLapList = show ? IDC_SW_LAPS3ROWS : IDC_SW_LAPS2ROWS;
}

// Reset works only on a stopped stopwatch and Lap only on a running one. Start is left alone
// because the same button stops the run.
void stopwatchDlg::SetRowButtons(int n) {
    const bool running = Stopwatch(n).bRunning;
    const StopwatchWiring& w = kStopwatchWiring[n - 1];
    if (CWnd* reset = GetDlgItem(w.reset)) reset->EnableWindow(!running);
    if (CWnd* lap = GetDlgItem(w.lap)) lap->EnableWindow(running);
}

void stopwatchDlg::OnSettingChange(UINT flags, LPCTSTR section) {
    if (flags & SETTINGCHANGE_RESET) {
        if (user::ScreenHeight() < 320) {
            g_nRows = 2;
            // The button's handler toggles, so it is called only to stop a run. Stop enables Reset
            // again through SetRowButtons, so it has to come before ShowThirdRow disables the row.
            if (Stopwatch(3).bRunning) OnStartStopwatch3();
            ShowThirdRow(false);
        } else {
            g_nRows = 3;
            ShowThirdRow(true);
        }
    }
    PlaceWindow(m_hWnd);
    CScreenDlg::OnSettingChange(flags, section);
}

void stopwatchDlg::OnShowClock() {
    // Hidden, not destroyed: OnDestroy is not reached, so running stopwatches keep their timing
    // threads.
    ShowWindow(SW_HIDE);
    m_pOwner->PostMessage(WM_SCREENMSG, kScreenShowClock, 0);
}

void stopwatchDlg::OnClockSettings() {
    m_pOwner->PostMessage(WM_SCREENMSG, kScreenRelayClockBefore, 0);
    RunClockSettings(this);
    m_pOwner->PostMessage(WM_SCREENMSG, kScreenRelayClockAfter, 0);
}

// A pace-lap alarm switched off ends a beep that still sounds; the new colour shows at once.
void stopwatchDlg::SettingsChanged() {
    if (!bBeepOnLastLap) m_beep.End();
    Invalidate(TRUE);
}

void stopwatchDlg::OnSaveLapTimes() {
    g_nFileDlgMode = kFileDlgSaveLaps;
    saveSequenceDlg dlg(this);
    // The result is not used: the file is written when kScreenWriteLapFile reaches OnScreenCode.
    dlg.DoModal();
}

void stopwatchDlg::OnActivate(UINT state, CWnd* other, BOOL minimized) {
    CScreenDlg::OnActivate(state, other, minimized);
    if (state != WA_INACTIVE && !minimized) PlaceWindow(m_hWnd);
}

HBRUSH stopwatchDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    const int id = pWnd ? pWnd->GetDlgCtrlID() : 0;
    for (const StopwatchWiring& w : kStopwatchWiring)
        if (id == w.tenths) pDC->SetBkMode(TRANSPARENT);
    return CScreenDlg::OnCtlColor(pDC, pWnd, nCtlColor);
}

// The program is ending: the timing threads and the beep end with the screen, so that none
// outlives the windows it posts to.
void stopwatchDlg::OnDestroy() {
    m_beep.End();
    for (StopwatchState& sw : g_aStopwatches) {
        // The wait inside does not block on this thread, because the timing thread posts its
        // updates and does not send them. Unlike Stop, this loop saves nothing: it leaves the
        // reading and the run stored at Start as they are, the pair ResumeStopwatches works from.
        StopTimingThread(sw);
        sw.bRunning = false;
    }
    CScreenDlg::OnDestroy();
}

// The action key on the stopwatch screen ends the program; only the scheduled starts are
// cancelled, as the timers' own notifications belong to the timers screen.
BOOL stopwatchDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDOK) {
        // A null time withdraws the start requests made for this program's path.
        CeRunAppAtTime(g_szModulePath, nullptr);
        ClearRuns();
        if (g_pMainDlg) g_pMainDlg->EndProgram();
        return TRUE;
    }
    return CScreenDlg::OnCommand(wParam, lParam);
}
