/*
 * Attaches menu bars to plain screen windows and checks creation, taps, menus, visibility and
 * lifetime. A test makes a screen, gives it a bar, aims taps at points worked out from the bar's
 * rectangle, and then reads the commands the screen recorded. Window calls go through
 * RunOnWindowThread, while taps and clock steps are issued from the test body through the session.
 * The recorded commands pile up during a test, so later checks count the earlier ones too.
 */
#include "ShellFixture.h"

namespace shelltest {
namespace {

TEST_F(ShellTest, CreateMenuBarRefusesBadRecordsAndFindsTheBarItMade) {
    HWND screen = CreateScreen(L"Timers");
    struct Case {
        const char* what;
        DWORD size;
        UINT barId;
        bool created;
    } cases[] = {
        {"size 0", 0, kBarWithMenu, false},
        {"size 35", 35, kBarWithMenu, false},
        {"missing resource", kMenuBarInfoSize, 999, false},
        {"valid", kMenuBarInfoSize, kBarWithMenu, true},
    };
    // The refused records come before the valid one, so the lookup after the loop has one bar to
    // find.
    for (const Case& c : cases) {
        const bool created = session->RunOnWindowThread([&] {
            SHMENUBARINFO info{};
            info.cbSize = c.size;
            info.hwndParent = screen;
            info.nToolBarId = c.barId;
            // The handle is compared only after a successful call; a refused record gives false
            // without hwndMB being looked at.
            return SHCreateMenuBar(&info) && info.hwndMB == SHFindMenuBar(screen);
        });
        EXPECT_EQ(created, c.created) << c.what;
    }
    HWND bar = session->RunOnWindowThread([&] { return SHFindMenuBar(screen); });
    ASSERT_NE(bar, nullptr);
    const RECT rc = RectOf(bar);
    EXPECT_EQ(rc.top, 320 - shell::kBarHeight);
    EXPECT_EQ(rc.bottom, 320);
    EXPECT_EQ(rc.right - rc.left, 240);
    EXPECT_TRUE(Visible(bar));
}

TEST_F(ShellTest, CommandSoftKeySendsItsCommandToTheOwner) {
    HWND screen = CreateScreen(L"Timers");
    HWND bar = CreateBar(screen, kBarWithMenu);
    ASSERT_NE(bar, nullptr);
    const RECT rc = RectOf(bar);
    session->Tap(rc.right - 20, rc.top + 10);  // "Next", the right half
    EXPECT_EQ(ReceivedBy(screen).commands, std::vector<UINT>{kCmdNext});

    // A press that leaves the key before coming up takes nothing.
    session->Advance(600);
    session->Down(rc.right - 20, rc.top + 10);
    // The release point is 40 pixels above the bar's top, well outside the key. The count of 1
    // checked afterwards is the command from the earlier tap.
    session->Move(rc.right - 20, rc.top - 40);
    session->Up(rc.right - 20, rc.top - 40);
    EXPECT_EQ(ReceivedBy(screen).commands.size(), 1u);
}

TEST_F(ShellTest, DropDownSoftKeyOpensItsMenuAboveTheBar) {
    HWND screen = CreateScreen(L"Timers");
    HWND bar = CreateBar(screen, kBarWithMenu);
    ASSERT_NE(bar, nullptr);
    const RECT rc = RectOf(bar);
    session->Tap(rc.left + 20, rc.top + 10);  // "File"

    // Four pixels above the bar the hit is the menu if it opened, otherwise the screen itself,
    // which is why the result is compared with the screen.
    HWND menu = session->RunOnWindowThread([&] {
        return WindowFromPoint({rc.left + 10, rc.top - 4});
    });
    ASSERT_NE(menu, screen) << "no menu just above the bar";
    const RECT menuRect = RectOf(menu);
    EXPECT_LE(menuRect.bottom, rc.top);
    // Together with the check before it, this lets the menu end at most two pixels above the bar
    // without overlapping it.
    EXPECT_GE(menuRect.bottom, rc.top - 2);
    EXPECT_EQ(menuRect.left, rc.left);
    EXPECT_TRUE(ReceivedBy(screen).commands.empty());

    // The lowest item is the last one, "Beta".
    session->Tap(rc.left + 20, menuRect.bottom - 8);
    EXPECT_EQ(ReceivedBy(screen).commands, std::vector<UINT>{kCmdBeta});
    EXPECT_FALSE(session->RunOnWindowThread([&] { return IsWindowVisible(menu) != FALSE; }));
}

TEST_F(ShellTest, OnlyTheFrontScreensBarShows) {
    HWND timers = CreateScreen(L"Timers");
    HWND timersBar = CreateBar(timers, kBarWithMenu);
    // The second screen is owned by the first and comes up in front, so its bar has to replace the
    // first one's.
    HWND clock = CreateScreen(L"Clock", timers);
    HWND clockBar = CreateBar(clock, kBarSingle);
    ASSERT_NE(timersBar, nullptr);
    ASSERT_NE(clockBar, nullptr);
    EXPECT_TRUE(Visible(clockBar));
    EXPECT_FALSE(Visible(timersBar));

    // Back to the timers screen as the program does it: hide the front screen, show its owner.
    session->RunOnWindowThread([&] {
        ShowWindow(clock, SW_HIDE);
        SetActiveWindow(timers);
    });
    EXPECT_FALSE(Visible(clockBar));
    EXPECT_TRUE(Visible(timersBar));

    // A tap on the bar reaches the screen that is now in front.
    const RECT rc = RectOf(timersBar);
    session->Tap(rc.right - 20, rc.top + 10);
    EXPECT_EQ(ReceivedBy(timers).commands, std::vector<UINT>{kCmdNext});
    EXPECT_TRUE(ReceivedBy(clock).commands.empty());

    // The program may show and hide a bar itself.
    session->RunOnWindowThread([&] { ShowWindow(SHFindMenuBar(timers), SW_HIDE); });
    EXPECT_FALSE(Visible(timersBar));
    session->RunOnWindowThread([&] { ShowWindow(SHFindMenuBar(timers), SW_SHOW); });
    EXPECT_TRUE(Visible(timersBar));
}

TEST_F(ShellTest, BarDiesWithItsOwner) {
    HWND screen = CreateScreen(L"Timers");
    HWND bar = CreateBar(screen, kBarSingle);
    session->RunOnWindowThread([&] { DestroyWindow(screen); });
    EXPECT_FALSE(session->RunOnWindowThread([&] { return IsWindow(bar) != FALSE; }));
    // The lookup uses the handle of a destroyed owner and has to give nullptr rather than a stale
    // bar.
    EXPECT_EQ(session->RunOnWindowThread([&] { return SHFindMenuBar(screen); }), nullptr);
}

}  // namespace
}  // namespace shelltest
