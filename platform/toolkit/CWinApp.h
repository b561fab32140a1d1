#pragma once
// The application object. The program declares exactly one (`theApp`); it registers itself on
// construction so that AfxGetApp finds it.
#include "platform/toolkit/CCmdTarget.h"
#include "platform/toolkit/CString.h"
#include "platform/user/User.h"

class CWnd;

class CWinApp : public CCmdTarget {
  public:
    explicit CWinApp(LPCTSTR appName = nullptr);
    ~CWinApp() override;

    CWnd* m_pMainWnd = nullptr;
    HINSTANCE m_hInstance = nullptr;
    // The caption of message boxes; when not given, the main window's title.
    LPCTSTR m_pszAppName = nullptr;

    virtual BOOL InitInstance() { return TRUE; }
    // The message loop: runs until WM_QUIT, then ExitInstance.
    virtual int Run();
    virtual int ExitInstance();
    // Called when the queue has run dry before the loop blocks; returns TRUE for more idle work.
    virtual BOOL OnIdle(LONG count);
    virtual BOOL PreTranslateMessage(MSG* msg);

    // Nested: the wait cursor shows until the last End.
    void BeginWaitCursor();
    void EndWaitCursor();

  private:
    CString m_appName;
    int m_waitCursorCount = 0;
    HCURSOR m_cursorBeforeWait = nullptr;
    int m_exitCode = 0;
};
