/*
 * Gives a secondary screen its shared behaviour: it answers the common commands and messages and
 * hands control back to its owner window. Posted screen messages reach OnScreenMessage, which
 * passes them to the virtual OnScreenCode, where a derived screen adds its own codes. The owner
 * and the brush are borrowed pointers, so both must outlive the dialog.
 */
#include "app/ScreenDlg.h"

#include "app/HelpViewer.h"
#include "app/PreviousScreen.h"
#include "app/ScreenMessage.h"
#include "app/SettingsCommands.h"
#include "app/SoftKeyBar.h"
#include "platform/shell/Shell.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CScreenDlg, CDialog)
ON_MESSAGE(WM_SCREENMSG, OnScreenMessage)
ON_MESSAGE(WM_SYSCOMMAND, OnSysCommand)
ON_WM_CTLCOLOR()
ON_COMMAND(IDM_SHOW_TIMERS, OnShowTimers)
ON_COMMAND(IDM_HELP, OnHelp)
ON_COMMAND(IDM_SETTINGS_TIMERS, OnTimerSettings)
ON_COMMAND(IDM_SETTINGS_STOPWATCHES, OnStopwatchSettings)
END_MESSAGE_MAP()

CScreenDlg::CScreenDlg(UINT templateId, CWnd* owner, int menuBarId, CBrush* background)
    : CDialog(templateId, owner),
      m_pOwner(owner),
      m_menuBarId(menuBarId),
      m_background(background) {}

BOOL CScreenDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    return TRUE;
}

// The screens live until the process ends and are allocated by the timers screen.
void CScreenDlg::PostNcDestroy() {
    // Nothing may touch the object after this, and it must have come from new.
    delete this;
}

LRESULT CScreenDlg::OnSysCommand(WPARAM command, LPARAM) {
    if (command == SC_PREVWINDOW) PostMessage(WM_COMMAND, PreviousScreenCommand(m_menuBarId), 0);
    return 0;
}

bool CScreenDlg::CreateSoftKeyBar() {
    // The leading :: is needed because the member of the same name hides the free function.
    return ::CreateSoftKeyBar(m_hWnd, m_menuBarId);
}

void CScreenDlg::HideDoneButton() {
    SHDoneButton(m_hWnd, SHDB_HIDE);
}

LRESULT CScreenDlg::OnScreenMessage(WPARAM code, LPARAM arg) {
    OnScreenCode(code, arg);
    return 0;
}

void CScreenDlg::OnScreenCode(WPARAM code, LPARAM) {
    // An override that does not pass this code on to the base leaves the bar hidden.
    if (code != kScreenShown) return;
    if (HWND bar = SHFindMenuBar(m_hWnd)) ::ShowWindow(bar, SW_SHOW);
}

HBRUSH CScreenDlg::OnCtlColor(CDC*, CWnd*, UINT) {
    return *m_background;
}

void CScreenDlg::OnShowTimers() {
    ShowWindow(SW_HIDE);
    m_pOwner->ShowWindow(SW_SHOW);
    EnableWindow(FALSE);
    // Posted, not sent: the owner deals with it after this handler has returned and the switch is
    // complete.
    m_pOwner->PostMessage(WM_SCREENMSG, kScreenTimersBar, 0);
    m_pOwner->EnableWindow(TRUE);
    m_pOwner->SetActiveWindow();
}

void CScreenDlg::OnHelp() {
    OpenHelp();
}

void CScreenDlg::OnTimerSettings() {
    RunTimerSettings(this, 0);
}

void CScreenDlg::OnStopwatchSettings() {
    RunStopwatchSettings(this);
}
