/*
 * Registers the application object and runs its message loop. Each pass does idle work while the
 * queue is empty, takes one message, offers it to PreTranslateMessage and dispatches it only if it
 * was not consumed there. WM_QUIT ends the loop, and its wParam becomes the exit code.
 */
#include "platform/toolkit/CWinApp.h"

#include "platform/toolkit/AfxDebug.h"
#include "platform/toolkit/CDialog.h"
#include "platform/toolkit/TemporaryObjects.h"

namespace toolkit {
CWinApp* g_app = nullptr;
}

CWinApp::CWinApp(LPCTSTR appName) : m_appName(appName) {
    ASSERT(toolkit::g_app == nullptr);  // one application object per process
    toolkit::g_app = this;
    // Points into the member copy, so the caller's text need not outlive the constructor.
    if (appName) m_pszAppName = m_appName.GetString();
}

CWinApp::~CWinApp() {
    if (toolkit::g_app == this) toolkit::g_app = nullptr;
}

int CWinApp::Run() {
    MSG msg;
    for (;;) {
        // Idle work runs once each time the queue runs dry; then GetMessage blocks in the host.
        for (LONG count = 0; !::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);) {
            if (!OnIdle(count++)) break;
        }
        if (!::GetMessage(&msg, nullptr, 0, 0)) break;
        if (!PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
    m_exitCode = static_cast<int>(msg.wParam);
    return ExitInstance();
}

int CWinApp::ExitInstance() {
    return m_exitCode;
}

BOOL CWinApp::OnIdle(LONG) {
    // A temporary object from FromHandle must therefore not be kept across messages.
    toolkit::ReleaseTemporaryObjects();
    return FALSE;
}

BOOL CWinApp::PreTranslateMessage(MSG* msg) {
    // Climbs from the target window through its parents and stops after the first one without
    // WS_CHILD, since GetParent would return the owner of a popup.
    for (HWND wnd = msg->hwnd; wnd;
         wnd = (GetWindowLong(wnd, GWL_STYLE) & WS_CHILD) ? ::GetParent(wnd) : nullptr) {
        if (CWnd* object = CWnd::FromHandlePermanent(wnd);
            object && object->PreTranslateMessage(msg)) {
            return TRUE;
        }
    }
    // Keys of the active modeless dialog: Enter, Escape, focus moves.
    HWND active = ::GetActiveWindow();
    if (dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(active)) &&
        (msg->hwnd == active || ::IsChild(active, msg->hwnd))) {
        return ::IsDialogMessage(active, msg);
    }
    return FALSE;
}

void CWinApp::BeginWaitCursor() {
    HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    // Only the outermost Begin saves the cursor; a nested one would save the wait cursor itself.
    if (m_waitCursorCount++ == 0) m_cursorBeforeWait = old;
}

void CWinApp::EndWaitCursor() {
    // An End without a Begin is ignored, so the count cannot go negative.
    if (m_waitCursorCount == 0) return;
    if (--m_waitCursorCount == 0) {
        ::SetCursor(m_cursorBeforeWait ? m_cursorBeforeWait : ::LoadCursor(nullptr, IDC_ARROW));
    }
}
