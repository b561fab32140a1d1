// Start-up, screen switching, placement and the ending of the program, on the real screens.
#include "app/AppGlobals.h"
#include "app/Settings.h"
#include "app/VorlixDlg.h"
#include "platform/user/Screen.h"
#include "platform/user/User.h"
#include "res/resource.h"
#include "tests/program/ProgramFixture.h"
#include "timers/TimerState.h"

namespace {

// RECT is a plain struct without an operator==, so the four edges are compared one by one. Two
// rectangles of equal size at different places do not match.
bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The surface keeps red in bits 16 to 23 and blue in the lowest byte, while a COLORREF has red
// lowest, so the bytes are taken apart and put together again. A pixel of 0xADBBDE comes back as
// RGB(173, 187, 222), which can be compared with the colour settings directly.
COLORREF PixelAt(const gdi::Surface& screen, int x, int y) {
    const uint32_t px = screen.At(x, y);
    return RGB(static_cast<BYTE>(px >> 16), static_cast<BYTE>(px >> 8), static_cast<BYTE>(px));
}

}  // namespace

// No settings are written before Start, so each value read here is the program's own default.
TEST_F(ProgramTest, FirstStartTakesEveryDefault) {
    Start();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(TimerText(i), L"00:01:00");
    const auto values = Session().RunOnWindowThread([] {
        return std::vector<int>{TimerRColor,           TimerGColor,      TimerBColor,
                                StopwatchRColor,       StopwatchGColor,  StopwatchBColor,
                                ClockRColor,           ClockGColor,      ClockBColor,
                                bNormalTimers,         bClkDigitalClock, bClkFaceSilver,
                                bClkShow2ndHand,       iNumAppts,        iRefreshTime,
                                timer_thread_priority, bCountUp,         g_nRows};
    });
    // The numbers stand in the order of the list above: three colours of three parts each, four
    // flags that are on, then 20, 180, priority 3, counting up off and three rows. A setting added
    // to one list needs its number at the same position in the other.
    EXPECT_EQ(values, (std::vector<int>{173, 187, 222, 61, 65, 239, 61, 65, 239, 1, 1, 1, 1, 20,
                                        180, 3, 0, 3}));
    // The screen is painted in the timers' colour between the rows.
    EXPECT_EQ(PixelAt(Session().Capture(), 5, 25 + 60), RGB(173, 187, 222));
    EXPECT_EQ(MessageBoxWindow(), nullptr);
}

// Each screen covers the same place, so that none shows around another: below the navigation
// bar, the screen's width, 320 high (below the device screen on a low one).
TEST_F(ProgramTest, EveryScreenTakesTheSamePlaceByScreenSize) {
    struct Case {
        int screenW, screenH, width;
    } cases[] = {{240, 320, 240}, {240, 240, 240}, {320, 240, 320}};
    for (const Case& c : cases) {
        host::TestSession::Options options;
        options.screenWidth = c.screenW;
        options.screenHeight = c.screenH;
        Start(options);
        // An ASSERT inside the lambda leaves only the lambda. A screen that is missing is reported
        // by name, and the loop still goes on to the remaining screens and sizes.
        const auto expectPlaced = [&](HWND screen, const char* name) {
            ASSERT_NE(screen, nullptr) << name;
            const RECT rc = Session().ScreenRectOf(screen);
            // Right and bottom are exclusive edges, so the bottom is 345 in each case. On a screen
            // 240 high the window therefore reaches 105 pixels below the visible part.
            const RECT want{0, 25, c.width, 25 + 320};
            EXPECT_TRUE(SameRect(rc, want))
                << name << " at " << c.screenW << "x" << c.screenH << ": " << rc.left << ","
                << rc.top << " " << rc.right - rc.left << "x" << rc.bottom - rc.top;
        };
        expectPlaced(MainWindow(), "timers");
        TapSoftKey(1);
        expectPlaced(StopwatchWindow(), "stopwatches");
        TapSoftKey(1);
        expectPlaced(ClockWindow(), "clock");
        // Back to the clock screen after the timers screen: it is placed on activation too.
        TapSoftKey(1);
        // The tap before this one led from the clock to the timers; this one shows the stopwatches
        // and the next one the clock again.
        TapSoftKey(1);
        TapSoftKey(1);
        expectPlaced(ClockWindow(), "clock again");
    }
}

// A rotation moves the clock screen in front with the others.
TEST_F(ProgramTest, TheClockScreenFollowsARotation) {
    // The flag has to be in the file before Start, and as a single byte, since a dword is not
    // taken for a flag. It puts the clock in front without any tap.
    WriteRegistry("\"bClkStartup\"=hex(4):01\n");
    Start();
    HWND clock = ClockWindow();
    ASSERT_NE(clock, nullptr);
    Session().RunOnWindowThread([] { user::SetScreenSize(320, 240); });
    const RECT rc = Session().ScreenRectOf(clock);
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.top, 25);
    // The width follows the new screen, but the height stays 320 although the screen is now only
    // 240 high.
    EXPECT_EQ(rc.right - rc.left, 320);
    EXPECT_EQ(rc.bottom - rc.top, 320);
}

TEST_F(ProgramTest, TwoRowsOnASquareScreenAndRotationBringsTheThirdBack) {
    host::TestSession::Options square;
    square.screenHeight = 240;
    Start(square);
    HWND main = MainWindow();
    EXPECT_EQ(Session().RunOnWindowThread([] { return g_nRows; }), 2);
    // Visible and enabled are separate window states, so the third row's controls are checked for
    // both.
    for (int id : {IDC_START3, IDC_ALARM_ON3, IDC_SET3, IDC_ALARM3, IDC_PLAY3}) {
        EXPECT_FALSE(ControlVisible(main, id)) << id;
        EXPECT_FALSE(ControlEnabled(main, id)) << id;
    }
    const RECT rc = Session().ScreenRectOf(main);
    EXPECT_EQ(rc.top, 25);
    EXPECT_EQ(rc.bottom - rc.top, 320);
    // The screen keeps its own layout, where the rows' digits are painted: timer 2's alarm
    // button at 81 dialog units.
    EXPECT_EQ(Session().ScreenRectOf(Session().DialogItem(main, IDC_ALARM2)).top, 25 + 134);

    // The size changes while the program runs, and the window handle taken before is used again
    // below: the rows must come back in the same window, without a restart.
    Session().RunOnWindowThread([] { user::SetScreenSize(240, 320); });
    EXPECT_EQ(Session().RunOnWindowThread([] { return g_nRows; }), 3);
    for (int id : {IDC_START3, IDC_ALARM_ON3, IDC_SET3, IDC_ALARM3, IDC_PLAY3}) {
        EXPECT_TRUE(ControlVisible(main, id)) << id;
        EXPECT_TRUE(ControlEnabled(main, id)) << id;
    }
}

// With two rows the third timer has no controls left to stop it, so the change of size has to stop
// it.
TEST_F(ProgramTest, RotatingToTwoRowsStopsARunningThirdTimer) {
    Start();
    HWND main = MainWindow();
    TapControl(IDC_START3);
    // Without this check the test would also pass if the tap had never started the timer.
    ASSERT_TRUE(Session().RunOnWindowThread([] { return g_aTimers[2]->Running(); }));
    Session().RunOnWindowThread([] { user::SetScreenSize(240, 240); });
    EXPECT_FALSE(Session().RunOnWindowThread([] { return g_aTimers[2]->Running(); }));
    // The button is hidden by now, but its text must be back at Start for when the row is shown
    // again.
    EXPECT_EQ(ControlText(main, IDC_START3), L"Start");
    EXPECT_EQ(Session().RunOnWindowThread([] { return g_nRows; }), 2);
}

TEST_F(ProgramTest, FirstNextScreenCreatesBothOtherScreens) {
    Start();
    // Neither of the other screens exists until the first switch, which creates both and leaves
    // the clock hidden.
    EXPECT_EQ(StopwatchWindow(), nullptr);
    EXPECT_EQ(ClockWindow(), nullptr);
    TapSoftKey(1);
    HWND stopwatches = StopwatchWindow();
    HWND clock = ClockWindow();
    ASSERT_NE(stopwatches, nullptr);
    ASSERT_NE(clock, nullptr);
    EXPECT_TRUE(Session().RunOnWindowThread([&] { return IsWindowVisible(stopwatches) != FALSE; }));
    EXPECT_FALSE(Session().RunOnWindowThread([&] { return IsWindowVisible(clock) != FALSE; }));
    // The timers screen stays shown, disabled, under the stopwatches.
    HWND main = MainWindow();
    EXPECT_TRUE(Session().RunOnWindowThread([&] { return IsWindowVisible(main) != FALSE; }));
    // Disabled, the timers screen takes no taps or keys while another screen lies over it. The
    // last check of this test makes sure it is enabled again after the full round.
    EXPECT_FALSE(Session().RunOnWindowThread([&] { return IsWindowEnabled(main) != FALSE; }));

    // Next Screen cycles stopwatches, clock, timers.
    TapSoftKey(1);
    EXPECT_TRUE(Session().RunOnWindowThread([&] { return IsWindowVisible(clock) != FALSE; }));
    EXPECT_FALSE(
        Session().RunOnWindowThread([&] { return IsWindowVisible(stopwatches) != FALSE; }));
    TapSoftKey(1);
    EXPECT_FALSE(Session().RunOnWindowThread([&] { return IsWindowVisible(clock) != FALSE; }));
    EXPECT_TRUE(Session().RunOnWindowThread([&] { return IsWindowEnabled(main) != FALSE; }));
}

// Exit is chosen on a screen that lies over the timers screen, with timer 1 running. It must end
// the whole program, not just close the screen in front.
TEST_F(ProgramTest, ExitOnTheStopwatchScreenEndsTheProgram) {
    Start();
    TapControl(IDC_START1);
    TapSoftKey(1);
    ChooseFromFileMenu(L"Exit");
    EXPECT_FALSE(Session().Running());
}

TEST_F(ProgramTest, TimerSettingsAreGuardedWhileATimerRuns) {
    Start();
    // Timer 2 is the one started, so a guard that looked at the first timer alone would fail here.
    TapControl(IDC_START2);
    ChooseFromFileMenu(L"Settings", L"Timers");
    EXPECT_EQ(MessageBoxText(), L"Cannot change timer settings while any timers are active");
    AnswerMessageBox(L"OK");
    EXPECT_EQ(MessageBoxWindow(), nullptr);
}

TEST_F(ProgramTest, ClockStartupShowsTheClockScreenFirst) {
    WriteRegistry("\"bClkStartup\"=hex(4):01\n");
    Start();
    HWND clock = ClockWindow();
    ASSERT_NE(clock, nullptr);
    EXPECT_TRUE(Session().RunOnWindowThread([&] { return IsWindowVisible(clock) != FALSE; }));
    EXPECT_EQ(Session().ForegroundWindow(), clock);
    // The timers screen has run its whole initialisation underneath.
    EXPECT_EQ(TimerText(0), L"00:01:00");
    // The cast makes the lambda return the plain brush handle, which is then compared with null.
    EXPECT_NE(Session().RunOnWindowThread([] { return static_cast<HBRUSH>(g_brTimers); }), nullptr);
}
