// Everything by keys alone: the soft keys on the keyboard, the screens forward and back, the
// bubble's two keys, every dialog opened, used and left; and the mouse wheel over lists.
#include <string>
#include <vector>

#include "app/AppGlobals.h"
#include "app/HardwareButtons.h"
#include "app/Settings.h"
#include "platform/kernel/KeyCodes.h"
#include "platform/kernel/Utf8.h"
#include "platform/shell/Notification.h"
#include "platform/user/Menu.h"
#include "platform/user/MenuPopup.h"
#include "platform/user/Screen.h"
#include "platform/user/User.h"
#include "res/resource.h"
#include "tests/program/ProgramFixture.h"
#include "timers/TimerState.h"

namespace {

enum class Front { Timers, Stopwatches, Clock };

}  // namespace

class KeyboardTest : public ProgramTest {
  protected:
    // `key` pressed while `held` are down.
    void Chord(const std::vector<unsigned>& held, unsigned key) {
        for (unsigned vk : held) Session().KeyDown(vk);
        Session().Key(key);
        for (auto it = held.rbegin(); it != held.rend(); ++it) Session().KeyUp(*it);
        Session().Advance(600);
    }
    void Press(unsigned key) { Chord({}, key); }

    Front FrontScreen() {
        HWND front = Session().ForegroundWindow();
        if (front == StopwatchWindow()) return Front::Stopwatches;
        if (front == ClockWindow()) return Front::Clock;
        EXPECT_EQ(front, MainWindow());
        return Front::Timers;
    }
    // The highlighted item of the deepest open menu level, or "" when no menu is open.
    std::wstring HotMenuItem() {
        return Session().RunOnWindowThread([]() -> std::wstring {
            // Levels open in order; the last one found in the window list is the deepest.
            const user::controls::MenuLevel* deepest = nullptr;
            for (HWND wnd : user::TopLevelWindows()) {
                const auto* level = user::controls::OpenLevelOf(wnd);
                if (level && (!deepest || level->screenRect.left > deepest->screenRect.left))
                    deepest = level;
            }
            if (!deepest) return L"";
            if (deepest->hot < 0) return L"(none)";
            const auto* entries = user::controls::MenuEntries(deepest->menu);
            return user::controls::MenuLabel((*entries)[static_cast<size_t>(deepest->hot)].text,
                                             nullptr);
        });
    }
    bool MenuOpen() { return !HotMenuItem().empty(); }
    // Opens the File menu with F10 and walks `path` with the arrows, Right and Enter.
    void ChooseByKeys(const std::vector<std::wstring>& path) {
        Press(VK_F10);
        ASSERT_TRUE(MenuOpen());
        for (size_t i = 0; i < path.size(); ++i) {
            for (int step = 0; step < 20 && HotMenuItem() != path[i]; ++step) Press(VK_DOWN);
            ASSERT_EQ(HotMenuItem(), path[i]);
            Press(i + 1 < path.size() ? VK_RIGHT : VK_RETURN);
        }
    }
    bool TimerRunning(int index) {
        return Session().RunOnWindowThread([index] { return g_aTimers[index]->Running(); });
    }
    size_t Bubbles() {
        return Session().RunOnWindowThread([] { return shell::ShownBubbles(); }).size();
    }
};

TEST_F(KeyboardTest, TheSoftKeysOpenTheMenuAndWalkTheScreensBothWays) {
    Start();
    // F10 and the Menu key are the left soft key: the File menu, from every screen; F10 again
    // or Escape closes it.
    for (const unsigned key : {VK_F10, VK_APPS}) {
        SCOPED_TRACE(key);
        for (int screen = 0; screen < 3; ++screen) {
            Press(key);
            EXPECT_TRUE(MenuOpen());
            Press(key == VK_F10 ? VK_F10 : VK_ESCAPE);
            EXPECT_FALSE(MenuOpen());
            Chord({VK_CONTROL}, VK_TAB);
        }
        EXPECT_EQ(FrontScreen(), Front::Timers);
    }
    // Forward with the right soft key's chords, back with the others; three steps lead round.
    const struct {
        std::vector<unsigned> held;
        unsigned key;
        Front order[3];
    } walks[] = {
        {{VK_CONTROL}, VK_TAB, {Front::Stopwatches, Front::Clock, Front::Timers}},
        {{VK_CONTROL}, VK_NEXT, {Front::Stopwatches, Front::Clock, Front::Timers}},
        {{VK_CONTROL, VK_SHIFT}, VK_TAB, {Front::Clock, Front::Stopwatches, Front::Timers}},
        {{VK_CONTROL}, VK_PRIOR, {Front::Clock, Front::Stopwatches, Front::Timers}},
    };
    for (const auto& walk : walks) {
        SCOPED_TRACE(walk.key);
        for (const Front expected : walk.order) {
            Chord(walk.held, walk.key);
            EXPECT_EQ(FrontScreen(), expected);
        }
    }
    // Tab alone still moves the focus within the screen.
    Press(VK_TAB);
    EXPECT_EQ(FrontScreen(), Front::Timers);
}

TEST_F(KeyboardTest, WhileABubbleIsUpEnterDismissesEscapeHidesAndNoKeyReachesTheScreen) {
    WriteRegistry(
        "\"gAlarmSet_Timer1\"=dword:00000001\n\"bUseNotifications\"=hex(4):01\n"
        "\"nMin1\"=dword:00000000\n\"nSecs1\"=dword:00000014\n");  // 00:00:20
    Start();
    for (const unsigned key : {VK_RETURN, VK_ESCAPE}) {
        SCOPED_TRACE(key);
        TapControl(IDC_START1);  // the focus stays on Start 1
        Session().Advance(20100);
        ASSERT_EQ(Bubbles(), 1u);
        Press(VK_SPACE);  // would press the focused Start
        EXPECT_EQ(Bubbles(), 1u);
        EXPECT_FALSE(TimerRunning(0));
        Press(key);
        EXPECT_EQ(Bubbles(), 0u);
        EXPECT_FALSE(TimerRunning(0));
        EXPECT_EQ(MessageBoxWindow(), nullptr) << kernel::WideToUtf8(MessageBoxText());
        Session().RunOnWindowThread([] { g_aTimers[0]->nSecs = 20; });
    }
}

TEST_F(KeyboardTest, EveryDialogIsOpenedUsedAndLeftByKeys) {
    Start();
    const struct {
        Front from;
        std::vector<std::wstring> path;
        const wchar_t* title;
    } dialogs[] = {
        {Front::Timers, {L"Save timer sequence"}, L"Select File"},
        {Front::Timers, {L"Load timer sequence"}, L"Select File"},
        {Front::Stopwatches, {L"Save lap times"}, L"Select File"},
        {Front::Timers, {L"Settings", L"Timers"}, nullptr},
        {Front::Stopwatches, {L"Settings", L"Stopwatches"}, nullptr},
        {Front::Clock, {L"Settings", L"Clock"}, nullptr},
        {Front::Clock, {L"Settings", L"Buttons"}, nullptr},
        {Front::Timers, {L"About"}, nullptr},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(kernel::WideToUtf8(d.path.back()));
        while (FrontScreen() != d.from) Chord({VK_CONTROL}, VK_TAB);
        HWND screen = Session().ForegroundWindow();
        ChooseByKeys(d.path);
        HWND dialog = Session().ForegroundWindow();
        ASSERT_NE(dialog, screen);
        if (d.title) {
            EXPECT_EQ(dialog, Session().FindWindowByTitle(d.title));
        }
        // Under a dialog the screen's soft keys are not offered: F10 opens no menu there.
        if (d.path.back() != L"Buttons") {
            Press(VK_F10);
            EXPECT_FALSE(MenuOpen());
        }
        Press(VK_ESCAPE);
        EXPECT_EQ(Session().ForegroundWindow(), screen);
    }

    // Used: "Show next" toggled by Space after Tabs, kept by Enter (the dialog's OK).
    while (FrontScreen() != Front::Clock) Chord({VK_CONTROL}, VK_TAB);
    ChooseByKeys({L"Settings", L"Clock"});
    HWND dialog = Session().ForegroundWindow();
    HWND showNext = Session().DialogItem(dialog, IDC_CS_SHOW_NEXT);
    for (int i = 0; i < 30 && Session().RunOnWindowThread([] { return GetFocus(); }) != showNext;
         ++i)
        Press(VK_TAB);
    ASSERT_EQ(Session().RunOnWindowThread([] { return GetFocus(); }), showNext);
    Press(VK_SPACE);
    Press(VK_RETURN);
    EXPECT_EQ(FrontScreen(), Front::Clock);
    EXPECT_TRUE(Session().RunOnWindowThread([] { return bClkShowNextAppt; }));
    EXPECT_NE(ReadRegistry().find("\"bClkShowNextAppt\"=hex(4):01"), std::string::npos);

    // The button settings' own soft keys: "Disable all" on F10, "Apply" on Ctrl+Tab; both act in
    // the dialog and leave it open.
    ChooseByKeys({L"Settings", L"Buttons"});
    HWND buttons = Session().ForegroundWindow();
    ASSERT_NE(buttons, ClockWindow());
    Session().RunOnWindowThread([] { nBtnStartStopTimer1 = 1; });
    Press(VK_F10);
    EXPECT_FALSE(MenuOpen());
    EXPECT_EQ(Session().RunOnWindowThread([] { return nBtnStartStopTimer1; }), 0);
    Chord({VK_CONTROL}, VK_TAB);
    EXPECT_EQ(Session().ForegroundWindow(), buttons);
    Press(VK_ESCAPE);
    EXPECT_EQ(FrontScreen(), Front::Clock);
}

TEST_F(KeyboardTest, TheWheelScrollsTheLapListThreeRowsANotchAndNothingElse) {
    Start();
    TapSoftKey(1);
    HWND sw = StopwatchWindow();
    ASSERT_TRUE(Session().TapControl(sw, IDC_SW_START1));
    for (int lap = 0; lap < 30; ++lap) {
        Session().Advance(1000);
        ASSERT_TRUE(Session().TapControl(sw, IDC_SW_LAP1));
    }
    HWND list = Session().DialogItem(sw, IDC_SW_LAPS3ROWS);
    const RECT rc = Session().ScreenRectOf(list);
    const POINT inList{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    const auto top = [&] {
        return Session().RunOnWindowThread(
            [&] { return static_cast<int>(SendMessage(list, LB_GETTOPINDEX, 0, 0)); });
    };
    const auto turn = [&](int notches, POINT at) {
        host::InputEvent wheel;
        wheel.kind = host::InputEvent::Kind::Wheel;
        wheel.x = at.x;
        wheel.y = at.y;
        wheel.wheel = notches;
        Session().Send({wheel});
        Session().Advance(100);
    };
    const struct {
        int notches;
        POINT at;
        int top;
    } turns[] = {
        {-1, inList, 3},
        {-2, inList, 9},
        {1, inList, 6},
        {50, inList, 0},
        {-1, {rc.left + 5, 40}, 0},  // over the digits nothing turns
    };
    ASSERT_EQ(top(), 0);
    for (const auto& t : turns) {
        turn(t.notches, t.at);
        EXPECT_EQ(top(), t.top) << t.notches;
    }
}
