#include "stopwatch/stopwatchDlg.h"

#include "app/AppGlobals.h"
#include "app/ScreenMessage.h"
#include "app/Settings.h"
#include "app/VorlixDlg.h"
#include "platform/kernel/Notification.h"
#include "platform/kernel/Threads.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(stopwatchDlg, CScreenDlg)
ON_COMMAND(IDM_SHOW_CLOCK, OnShowClock)
ON_COMMAND(IDM_SETTINGS_CLOCK, OnClockSettings)
ON_WM_ACTIVATE()
END_MESSAGE_MAP()

stopwatchDlg::stopwatchDlg(CWnd* owner)
    : CScreenDlg(IDD_STOPWATCHES, owner, IDR_STOPWATCHES_BAR, &g_brStopwatches) {}

BOOL stopwatchDlg::OnInitDialog() {
    CScreenDlg::OnInitDialog();
    // From now on the window thread yields to the stopwatches' timing threads.
    CeSetThreadPriority(GetCurrentThread(), 2);
    for (int group : {4, 5, 6}) LoadSettings(group);
    if (!CreateSoftKeyBar()) return TRUE;
    HideDoneButton();
    UpdateWindow();
    return TRUE;
}

void stopwatchDlg::OnShowClock() {
    ShowWindow(SW_HIDE);
    m_pOwner->PostMessage(WM_SCREENMSG, kScreenShowClock, 0);
}

void stopwatchDlg::OnClockSettings() {
    m_pOwner->PostMessage(WM_SCREENMSG, kScreenRelayClockBefore, 0);
    m_pOwner->PostMessage(WM_SCREENMSG, kScreenRelayClockAfter, 0);
    RebuildBrushes();
}

void stopwatchDlg::OnActivate(UINT state, CWnd* other, BOOL minimized) {
    CScreenDlg::OnActivate(state, other, minimized);
    if (state != WA_INACTIVE && !minimized) PlaceWindow(m_hWnd);
}

// The action key on the stopwatch screen ends the program; only the scheduled starts are
// cancelled, as the timers' own notifications belong to the timers screen.
BOOL stopwatchDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDOK) {
        CeRunAppAtTime(g_szModulePath, nullptr);
        if (g_pMainDlg) g_pMainDlg->EndProgram();
        return TRUE;
    }
    return CScreenDlg::OnCommand(wParam, lParam);
}
