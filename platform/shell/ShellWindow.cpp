/*
 * Ties a window handle to a C++ object through the map in Windows(). Create makes the window and
 * enters it, and Proc looks up each message's object, handling painting, screen changes and
 * destruction itself and passing the rest to OnMessage. Either side may go first: the destructor
 * destroys the window, while WM_NCDESTROY detaches the object and calls WindowGone.
 */
#include "platform/shell/ShellWindow.h"

#include <unordered_map>

namespace shell {
namespace {

constexpr const wchar_t* kClassName = L"VorlixShellWindow";

// The pointers do not own. An entry lasts from a successful Create until the destructor or
// WM_NCDESTROY, whichever comes first.
std::unordered_map<HWND, ShellWindow*>& Windows() {
    static std::unordered_map<HWND, ShellWindow*> windows;
    return windows;
}

}  // namespace

ShellWindow::~ShellWindow() {
    if (m_hwnd == nullptr) return;
    // Forget the window first so that its last messages do not reach a half-destroyed object.
    HWND wnd = m_hwnd;
    Windows().erase(wnd);
    m_hwnd = nullptr;
    DestroyWindow(wnd);
}

ShellWindow* ShellWindow::FromHandle(HWND wnd) {
    auto it = Windows().find(wnd);
    return it == Windows().end() ? nullptr : it->second;
}

bool ShellWindow::Create(const wchar_t* title, const RECT& screen, HWND owner) {
    RegisterClass(kClassName, &ShellWindow::Proc);
    HWND wnd = CreateWindowEx(WS_EX_TOPMOST | WS_EX_NOACTIVATE, kClassName, title, WS_POPUP,
                              screen.left, screen.top, screen.right - screen.left,
                              screen.bottom - screen.top, owner, 0, nullptr);
    if (wnd == nullptr) return false;
    m_hwnd = wnd;
    // Entered only once creation has returned, so messages sent during it go to DefWindowProc and
    // derived classes never see WM_CREATE.
    Windows()[wnd] = this;
    return true;
}

RECT ShellWindow::ScreenRect() const {
    RECT rc{};
    GetWindowRect(m_hwnd, &rc);
    return rc;
}

void ShellWindow::MoveTo(const RECT& screen) {
    MoveWindow(m_hwnd, screen.left, screen.top, screen.right - screen.left,
               screen.bottom - screen.top, TRUE);
}

void ShellWindow::Raise() {
    SetWindowPos(m_hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

LRESULT ShellWindow::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    return DefWindowProc(m_hwnd, msg, wp, lp);
}

LRESULT ShellWindow::Proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    ShellWindow* self = FromHandle(wnd);
    if (self == nullptr) return DefWindowProc(wnd, msg, wp, lp);
    switch (msg) {
        case WM_ERASEBKGND:
            return 1;  // OnPaint covers the whole window
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(wnd, &ps);
            RECT client{};
            GetClientRect(wnd, &client);
            self->OnPaint(dc, client);
            EndPaint(wnd, &ps);
            return 0;
        }
        case WM_SETTINGCHANGE:
            // Derived classes learn of a setting change only through OnScreenResized; the message
            // itself does not reach their OnMessage.
            if (wp & SETTINGCHANGE_RESET) self->OnScreenResized();
            return 0;
        case WM_NCDESTROY:
            // The entry and handle are cleared before WindowGone, which may delete the object: its
            // destructor then finds a null handle and does not destroy the window again. After
            // that call only `wnd` may be used, not `self`.
            Windows().erase(wnd);
            self->m_hwnd = nullptr;
            self->WindowGone();
            return DefWindowProc(wnd, msg, wp, lp);
        default:
            return self->OnMessage(msg, wp, lp);
    }
}

}  // namespace shell
