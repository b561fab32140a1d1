#include "platform/toolkit/AfxGlobals.h"

#include "platform/toolkit/CString.h"
#include "platform/toolkit/CWinApp.h"
#include "platform/toolkit/CWnd.h"

namespace toolkit {
extern CWinApp* g_app;
}

CWinApp* AfxGetApp() {
    return toolkit::g_app;
}

CWnd* AfxGetMainWnd() {
    return toolkit::g_app ? toolkit::g_app->m_pMainWnd : nullptr;
}

HINSTANCE AfxGetInstanceHandle() {
    // An instance handle stored in the application wins; before it is set, the module's own handle
    // serves.
    if (toolkit::g_app && toolkit::g_app->m_hInstance) return toolkit::g_app->m_hInstance;
    return ::GetModuleHandle(nullptr);
}

HINSTANCE AfxGetResourceHandle() {
    return AfxGetInstanceHandle();
}

HWND AfxSafeOwner(HWND start) {
    // A null or already destroyed start window is replaced by the main window, if that still
    // exists.
    if (!start || !::IsWindow(start)) {
        CWnd* main = AfxGetMainWnd();
        start = main && ::IsWindow(main->m_hWnd) ? main->m_hWnd : nullptr;
    }
    // A popup is never owned by a child window.
    while (start && (::GetWindowLong(start, GWL_STYLE) & WS_CHILD)) start = ::GetParent(start);
    if (!start) return nullptr;
    HWND active = ::GetActiveWindow();
    // Climbs the owner chain from the active window. If screen S is active and owned by main
    // window M, a start of M is met at the second step and S is returned; an unrelated active
    // window leaves M.
    for (HWND w = active; w; w = ::GetWindow(w, GW_OWNER)) {
        if (w == start) return ::IsWindowVisible(active) ? active : start;
    }
    return start;
}

int AfxMessageBox(LPCTSTR text, UINT type, UINT) {
    HWND owner = AfxSafeOwner(nullptr);
    CString caption;
    // The application name comes first, then the main window's title; with neither, the caption
    // stays empty.
    if (toolkit::g_app && toolkit::g_app->m_pszAppName) {
        caption = toolkit::g_app->m_pszAppName;
    } else if (CWnd* main = AfxGetMainWnd(); main && ::IsWindow(main->m_hWnd)) {
        main->GetWindowText(caption);
    }
    return ::MessageBox(owner, text, caption, type);
}

int AfxWinMain() {
    CWinApp* app = AfxGetApp();
    if (!app) return -1;
    // Filled in before InitInstance so that start-up code can already read it; a handle set
    // earlier is kept.
    if (!app->m_hInstance) app->m_hInstance = ::GetModuleHandle(nullptr);
    if (!app->InitInstance()) return app->ExitInstance();
    return app->Run();
}
