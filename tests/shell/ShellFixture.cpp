/*
 * Gives the shell tests a small program to act on: a resource table with two menu bars, a window
 * class that logs what it is sent, and a session that runs the message loop. Tests create windows
 * and bars through the fixture, send input, and read the log back with ReceivedBy(). Window calls
 * and the log belong to the session's window thread, so the helpers go there through
 * RunOnWindowThread.
 */
#include "ShellFixture.h"

namespace shelltest {
namespace {

// Written by ScreenProc on the window thread. Restart() clears it between sessions, when no such
// thread is running.
std::map<HWND, Received>& Log() {
    static std::map<HWND, Received> log;
    return log;
}

LRESULT ScreenProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    // The low word is the command id; the high word can hold a notification code and is dropped.
    if (msg == WM_COMMAND) Log()[wnd].commands.push_back(LOWORD(wp));
    if (msg == WM_SETTINGCHANGE) Log()[wnd].settingChanges.push_back(wp);
    return DefWindowProc(wnd, msg, wp, lp);
}

// These arrays refer to one another without copying, so they are static and each is defined before
// the one that uses it.
const res::MenuItem kFileItems[] = {
    {L"Alpha", kCmdAlpha, 0, {}},
    {L"Beta", kCmdBeta, 0, {}},
};
const res::MenuItem kMenuTop[] = {{L"File", 0, res::kMenuPopup, kFileItems}};
const res::Menu kMenus[] = {{kMenu, kMenuTop}};
// The first button drops down the menu and has no command of its own; the second sends kCmdNext.
const res::MenuBarButton kButtonsWithMenu[] = {
    {0, 600, true, 0},
    {kCmdNext, 601, false, 0},
};
const res::MenuBarButton kButtonsSingle[] = {{kCmdBack, 602, false, 0}};
const res::MenuBar kBars[] = {
    {kBarWithMenu, kMenu, kButtonsWithMenu},
    {kBarSingle, 0, kButtonsSingle},
};
const res::StringEntry kStrings[] = {{600, L"File"}, {601, L"Next"}, {602, L"Back"}};
const res::ResourceTable kTable = {{}, kMenus, kBars, kStrings, {}, {}};

}  // namespace

void ShellTest::SetUp() {
    // Installed before the session starts, so the resources are there when its thread first needs
    // them.
    res::Install(&kTable);
    Restart({});
}

void ShellTest::Restart(const host::TestSession::Options& options) {
    // The old session must be gone before the log is cleared and a new one starts; on the first
    // call there is none.
    if (session) session->Stop();
    session.reset();
    Log().clear();
    session = std::make_unique<host::TestSession>(
        [] {
            RegisterClass(L"ShellTestScreen", ScreenProc);
            shell::InitShell();
            // The loop ends when GetMessage returns 0, that is, on WM_QUIT.
            MSG msg;
            while (GetMessage(&msg, nullptr, 0, 0)) DispatchMessage(&msg);
        },
        options);
}

void ShellTest::TearDown() {
    // The session stops first, so no window is still using the table when it is uninstalled.
    session->Stop();
    session.reset();
    res::Install(nullptr);
}

HWND ShellTest::CreateScreen(const wchar_t* title, HWND owner) {
    return session->RunOnWindowThread([&] {
        const int width = user::ScreenWidth();
        const int height = user::ScreenHeight();
        // Fills the screen below the navigation bar, using the current size, so it also fits after
        // a restart with other dimensions.
        HWND wnd =
            CreateWindowEx(0, L"ShellTestScreen", title, WS_POPUP | WS_VISIBLE, 0,
                           shell::kBarHeight, width, height - shell::kBarHeight, owner, 0, nullptr);
        SetForegroundWindow(wnd);
        return wnd;
    });
}

HWND ShellTest::CreateBar(HWND owner, int barId) {
    return session->RunOnWindowThread([&]() -> HWND {
        SHMENUBARINFO info{};
        info.cbSize = kMenuBarInfoSize;
        info.hwndParent = owner;
        info.nToolBarId = static_cast<UINT>(barId);
        info.hInstRes = GetModuleHandle(nullptr);
        // Null tells the test that the bar could not be created.
        return SHCreateMenuBar(&info) ? info.hwndMB : nullptr;
    });
}

Received ShellTest::ReceivedBy(HWND wnd) {
    // Returns a copy, which later messages do not change. A window that has received nothing gets
    // an empty record.
    return session->RunOnWindowThread([&] { return Log()[wnd]; });
}

RECT ShellTest::RectOf(HWND wnd) {
    return session->ScreenRectOf(wnd);
}

bool ShellTest::Visible(HWND wnd) {
    return session->RunOnWindowThread([&] { return IsWindowVisible(wnd) != FALSE; });
}

}  // namespace shelltest
