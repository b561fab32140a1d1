#pragma once
// A session with the shell running, a small resource table with two soft-key bars, and "screens":
// plain top-level windows that record the commands and setting changes they receive.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "platform/host/headless/TestSession.h"
#include "platform/kernel/Resources.h"
#include "platform/shell/Shell.h"
#include "platform/user/Screen.h"
#include "platform/user/User.h"

namespace shelltest {

enum : int {
    kBarWithMenu = 500,  // "File" drops down menu 700's first submenu, "Next" sends 312
    kBarSingle = 501,    // "Back" sends 311
    kMenu = 700,
    kCmdAlpha = 101,
    kCmdBeta = 102,
    kCmdNext = 312,
    kCmdBack = 311,
};

struct Received {
    std::vector<UINT> commands;
    std::vector<WPARAM> settingChanges;
};

class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the session again with other screen or clock settings.
    void Restart(const host::TestSession::Options& options);
    // A visible top-level window in front, below the navigation bar.
    HWND CreateScreen(const wchar_t* title, HWND owner = nullptr);
    // SHCreateMenuBar for `owner` with a correct record; the bar or nullptr.
    HWND CreateBar(HWND owner, int barId);
    Received ReceivedBy(HWND wnd);
    RECT RectOf(HWND wnd);
    bool Visible(HWND wnd);
    static POINT Centre(const RECT& rc) {
        return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }
    uint32_t PixelAt(int x, int y) { return session->Capture().At(x, y); }

    std::unique_ptr<host::TestSession> session;
};

}  // namespace shelltest
