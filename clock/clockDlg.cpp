#include "clock/clockDlg.h"

#include "app/AppGlobals.h"
#include "app/ScreenMessage.h"
#include "app/Settings.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(clockDlg, CScreenDlg)
ON_COMMAND(IDM_SHOW_STOPWATCHES, OnShowStopwatch)
ON_COMMAND(IDM_SETTINGS_CLOCK, OnClockSettings)
END_MESSAGE_MAP()

clockDlg::clockDlg(CWnd* owner) : CScreenDlg(IDD_CLOCK, owner, IDR_CLOCK_BAR, &g_brClock) {}

BOOL clockDlg::OnInitDialog() {
    CScreenDlg::OnInitDialog();
    LoadSettings(7);
    LoadSettings(21);
    if (!CreateSoftKeyBar()) return TRUE;
    HideDoneButton();
    UpdateWindow();
    return TRUE;
}

void clockDlg::OnScreenCode(WPARAM code, LPARAM arg) {
    CScreenDlg::OnScreenCode(code, arg);
    if (code == kScreenClockStartup) SetForegroundWindow();
}

void clockDlg::OnShowStopwatch() {
    ShowWindow(SW_HIDE);
    m_pOwner->PostMessage(WM_SCREENMSG, kScreenShowStopwatch, 0);
}

void clockDlg::OnClockSettings() {
    RebuildBrushes();
}
