#include "platform/toolkit/CWnd.h"

#include "platform/toolkit/AfxDebug.h"
#include "platform/toolkit/TemporaryObjects.h"
#include "platform/toolkit/WindowMap.h"

const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);

namespace {

// The window object whose CreateEx is running; the toolkit's class procedure binds it to the
// new window at its first message, so that the object sees WM_CREATE.
CWnd* g_creating = nullptr;

// The message being processed, for Default().
MSG g_current{};

WNDPROC ProcOf(HWND wnd) {
    return reinterpret_cast<WNDPROC>(GetWindowLong(wnd, GWL_WNDPROC));
}

// Registered on every use: the window system may have been reset since (tests).
void RegisterToolkitClass() {
    RegisterClass(kToolkitWindowClass, &ToolkitWindowProc);
}

}  // namespace

LRESULT ToolkitWindowProc(HWND hwnd, UINT message, WPARAM wp, LPARAM lp) {
    CWnd* wnd = toolkit::PermanentWindow(hwnd);
    if (!wnd && g_creating) {
        wnd = g_creating;
        g_creating = nullptr;
        wnd->Attach(hwnd);
        wnd->m_pfnSuper = &::DefWindowProc;
        wnd->PreSubclassWindow();
    }
    if (!wnd) return ::DefWindowProc(hwnd, message, wp, lp);
    return CallToolkitWindowProc(wnd, hwnd, message, wp, lp);
}

LRESULT CallToolkitWindowProc(CWnd* wnd, HWND hwnd, UINT message, WPARAM wp, LPARAM lp) {
    toolkit::HandlerScope scope;
    MSG saved = g_current;
    g_current = MSG{hwnd, message, wp, lp};
    LRESULT result = wnd->WindowProc(message, wp, lp);
    if (message == WM_NCDESTROY) wnd->AfterNcDestroy();  // may delete the object
    g_current = saved;
    return result;
}

CWnd::~CWnd() {
    if (!m_hWnd || toolkit::PermanentWindow(m_hWnd) != this) return;
    // The object goes before its window: hand the window back to its own procedure first so
    // that its last messages do not reach a half-destroyed object.
    HWND wnd = m_pfnSuper ? UnsubclassWindow() : Detach();
    ::DestroyWindow(wnd);
}

CWnd* CWnd::FromHandle(HWND wnd) {
    if (CWnd* permanent = FromHandlePermanent(wnd)) return permanent;
    return toolkit::TemporaryWindow(wnd);
}

CWnd* CWnd::FromHandlePermanent(HWND wnd) {
    return wnd ? toolkit::PermanentWindow(wnd) : nullptr;
}

BOOL CWnd::Attach(HWND wnd) {
    ASSERT(m_hWnd == nullptr);
    ASSERT(FromHandlePermanent(wnd) == nullptr);
    if (!wnd) return FALSE;
    m_hWnd = wnd;
    toolkit::AddPermanentWindow(wnd, this);
    return TRUE;
}

HWND CWnd::Detach() {
    HWND wnd = m_hWnd;
    if (wnd && toolkit::PermanentWindow(wnd) == this) toolkit::RemovePermanentWindow(wnd);
    m_hWnd = nullptr;
    return wnd;
}

BOOL CWnd::SubclassWindow(HWND wnd) {
    if (!::IsWindow(wnd) || !Attach(wnd)) return FALSE;
    PreSubclassWindow();
    WNDPROC old = reinterpret_cast<WNDPROC>(
        SetWindowLong(wnd, GWL_WNDPROC, reinterpret_cast<intptr_t>(&ToolkitWindowProc)));
    // A window of the toolkit's own class already runs our procedure; its default is the
    // system's.
    m_pfnSuper = old == &ToolkitWindowProc || !old ? &::DefWindowProc : old;
    return TRUE;
}

HWND CWnd::UnsubclassWindow() {
    if (m_hWnd && m_pfnSuper && ProcOf(m_hWnd) == &ToolkitWindowProc) {
        SetWindowLong(m_hWnd, GWL_WNDPROC, reinterpret_cast<intptr_t>(m_pfnSuper));
    }
    m_pfnSuper = nullptr;
    return Detach();
}

BOOL CWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id, void* createParam) {
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id, createParam);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style,
                    const RECT& rect, CWnd* parentOrOwner, UINT id, void* createParam) {
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top,
                    parentOrOwner ? parentOrOwner->m_hWnd : nullptr, id, createParam);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parentOrOwner, UINT id, void* createParam) {
    ASSERT(m_hWnd == nullptr);
    if (!className) {
        RegisterToolkitClass();
        className = kToolkitWindowClass;
    }
    CWnd* outer = g_creating;
    g_creating = this;
    HWND wnd = ::CreateWindowEx(exStyle, className, windowName, style, x, y, width, height,
                                parentOrOwner, static_cast<int>(id), createParam);
    g_creating = outer;
    if (!wnd) {
        if (m_hWnd) Detach();  // bound at WM_CREATE, then the creation was refused
        return FALSE;
    }
    // A window of another class never ran our procedure: take it over now.
    if (!m_hWnd) return SubclassWindow(wnd);
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    if (!m_hWnd) return FALSE;
    HWND wnd = m_hWnd;
    BOOL result = ::DestroyWindow(wnd);
    // A window that was only attached never reports its end to us.
    if (m_hWnd == wnd && !::IsWindow(wnd)) Detach();
    return result;
}

void CWnd::AfterNcDestroy() {
    m_pfnSuper = nullptr;
    Detach();
    PostNcDestroy();
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wp, LPARAM lp) {
    LRESULT result = 0;
    if (!OnWndMsg(message, wp, lp, &result)) result = DefWindowProc(message, wp, lp);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wp, LPARAM lp) {
    if (m_pfnSuper) return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wp, lp);
    return ::DefWindowProc(m_hWnd, message, wp, lp);
}

LRESULT CWnd::Default() {
    return DefWindowProc(g_current.message, g_current.wParam, g_current.lParam);
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wp, LPARAM lp, LRESULT* result) {
    if (message == WM_COMMAND) {
        if (!OnCommand(wp, lp)) return FALSE;
        *result = 0;
        return TRUE;
    }
    if (IsCtlColorMessage(message)) {
        if (ReflectToChild(reinterpret_cast<HWND>(lp), message, wp, lp, result)) return TRUE;
        return DispatchEntry(WM_CTLCOLOR, 0, 0, message, wp, lp, result);
    }
    if (message == WM_DRAWITEM && lp) {
        HWND item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp)->hwndItem;
        if (ReflectToChild(item, message, wp, lp, result)) {
            *result = TRUE;
            return TRUE;
        }
    }
    return DispatchEntry(message, 0, 0, message, wp, lp, result);
}

BOOL CWnd::OnCommand(WPARAM wp, LPARAM lp) {
    HWND control = reinterpret_cast<HWND>(lp);
    // The control may act on its own notification first; the parent hears of it in any case.
    if (control) ReflectToChild(control, WM_COMMAND, wp, lp, nullptr);
    return OnCmdMsg(LOWORD(wp), HIWORD(wp));
}

bool CWnd::ReflectToChild(HWND child, UINT message, WPARAM wp, LPARAM lp, LRESULT* result) {
    CWnd* control = FromHandlePermanent(child);
    LRESULT ignored = 0;
    return control && control != this &&
           control->OnChildNotify(message, wp, lp, result ? result : &ignored);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wp, LPARAM lp, LRESULT* result) {
    return ReflectChildNotify(message, wp, lp, result);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wp, LPARAM lp, LRESULT* result) {
    if (IsCtlColorMessage(message)) {
        return DispatchEntry(WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0, message, wp, lp, result);
    }
    if (message == WM_COMMAND) {
        return DispatchEntry(WM_REFLECT_BASE + WM_COMMAND, HIWORD(wp), 0, message, wp, lp, result);
    }
    if (message == WM_DRAWITEM) {
        return DispatchEntry(WM_REFLECT_BASE + WM_DRAWITEM, 0, 0, message, wp, lp, result);
    }
    return FALSE;
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}
