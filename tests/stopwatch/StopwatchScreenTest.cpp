// The stopwatch screen driven as a user would: Start, Stop, Reset and Lap by taps, the timing
// threads on the fake clock, digits edited by tapping, rows and the pace-lap beep.
#include <algorithm>
#include <cwchar>

#include "app/AppGlobals.h"
#include "platform/kernel/Threads.h"
#include "platform/kernel/Utf8.h"
#include "platform/user/Screen.h"
#include "platform/user/User.h"
#include "res/resource.h"
#include "stopwatch/StopwatchMath.h"
#include "stopwatch/StopwatchState.h"
#include "tests/program/RecordedSoundFixture.h"

namespace {

// Four updates of the timing thread's cycle.
constexpr uint32_t kFourUpdatesMs = 387;

}  // namespace

// Drives the stopwatch screen on the session's fake clock and reads results from the controls, the
// registry and g_aStopwatches. The helpers number the stopwatches from 1 as the screen does, so
// the array index is one less.
class StopwatchTest : public RecordedSoundTest {
  protected:
    // One soft key press leads from the first screen to the stopwatches. Tests write their
    // registry values before calling this, so that the screen opens with them; after
    // Session().Stop() it can be called again for a second run.
    HWND OpenStopwatches(host::TestSession::Options options = {}) {
        Start(options);
        TapSoftKey(1);
        HWND sw = StopwatchWindow();
        EXPECT_NE(sw, nullptr);
        return sw;
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so the id is printed
    // to tell which tap went wrong.
    void Tap(HWND sw, int id) { ASSERT_TRUE(Session().TapControl(sw, id)) << id; }
    // Taps a point in the stopwatch screen's client pixels.
    void TapAt(HWND sw, int x, int y) {
        const RECT rc = Session().ScreenRectOf(sw);
        Session().Tap(rc.left + x, rc.top + y);
        // Each tap made here costs 600 ms of clock time. Tap adds none, and the tests that expect
        // exact readings rely on that.
        Session().Advance(600);
    }
    std::wstring Shown(int n) {
        return Session().RunOnWindowThread([n] {
            const StopwatchState& s = g_aStopwatches[n - 1];
            return FormatStopwatchText(s.nHrs, s.nMin, s.nSecs, s.nTenthSecs);
        });
    }
    // The display as milliseconds.
    int64_t ShownMs(int n) {
        return Session().RunOnWindowThread([n] {
            const StopwatchState& s = g_aStopwatches[n - 1];
            // nTenthSecs holds milliseconds, 0 to 999. For example 01:02:03.400 gives ((1 * 60 +
            // 2) * 60 + 3) * 1000 + 400 = 3723400.
            return ((s.nHrs * 60 + s.nMin) * 60 + s.nSecs) * int64_t{1000} + s.nTenthSecs;
        });
    }
    bool Running(int n) {
        return Session().RunOnWindowThread([n] { return g_aStopwatches[n - 1].bRunning; });
    }
    // Advances by `count` updates of the timing thread's cycle.
    void Updates(int count) {
        // The steps add up to 387 ms, the same as kFourUpdatesMs. The cycle starts again at 97
        // with each call, so Updates(1) advances by the longest gap and passes at least one update
        // wherever the clock stands.
        static constexpr uint32_t kCycle[4] = {97, 96, 97, 97};
        for (int i = 0; i < count; ++i) Session().Advance(kCycle[i % 4]);
    }
};

TEST_F(StopwatchTest, TheScreenShowsTheTimeSinceStartInTenthsNeverAhead) {
    HWND sw = OpenStopwatches();
    EXPECT_FALSE(ControlEnabled(sw, IDC_SW_LAP1));
    Tap(sw, IDC_SW_START1);
    EXPECT_EQ(ControlText(sw, IDC_SW_START1), L"Stop");
    EXPECT_FALSE(ControlEnabled(sw, IDC_SW_RESET1));
    EXPECT_TRUE(ControlEnabled(sw, IDC_SW_LAP1));
    // Watched every few milliseconds for a minute: what the tenths field and the digits show is
    // never ahead of the time since Start, never goes back, and keeps within a grid step and a
    // tenth of it.
    const uint32_t started = Session().Clock().TickCount();
    int64_t last = 0;
    // 13 has no common factor with the 387 ms cycle, so the samples fall at ever different places
    // between two updates. 60000 / 13 gives 4615 steps, just under a minute.
    for (int i = 0; i < 60000 / 13; ++i) {
        Session().Advance(13);
        const int64_t passed = Session().Clock().TickCount() - started;
        // Cut down to whole tenths, as the screen shows them: 1234 becomes 1200.
        const int64_t shown = ShownMs(1) / 100 * 100;
        ASSERT_LE(shown, passed);
        // The reading may be one update old, up to 97 ms, and the cut to tenths takes off less
        // than 100 more.
        ASSERT_GT(shown, passed - 100 - 97);
        ASSERT_GE(shown, last);
        last = shown;
    }
    // The tenths digit of a reading of 5283 would be 5283 / 100 % 10 = 2.
    EXPECT_EQ(ControlText(sw, IDC_SW_TENTHS1), std::wstring(1, L'0' + ShownMs(1) / 100 % 10));
    EXPECT_EQ(Shown(2), L"00:00:00.000");

    // Stopped, it shows the reading of the moment of the press, which the laps agree with.
    Tap(sw, IDC_SW_LAP1);
    Session().Advance(1234);
    Tap(sw, IDC_SW_LAP1);
    Tap(sw, IDC_SW_START1);
    EXPECT_EQ(ControlText(sw, IDC_SW_START1), L"Start");
    EXPECT_TRUE(ControlEnabled(sw, IDC_SW_RESET1));
    EXPECT_FALSE(ControlEnabled(sw, IDC_SW_LAP1));
    const int64_t stopped = ShownMs(1);
    EXPECT_EQ(stopped, Session().Clock().TickCount() - started);
    // The first lap runs from Start, the second from the first Lap press, and the second Lap falls
    // on the same tick as Stop. Together they must therefore give the stopped reading to the
    // millisecond.
    int64_t laps = 0;
    for (const std::wstring& line : ListItems(sw, IDC_SW_LAPS3ROWS)) {
        int n = 0, lap = 0, h = 0, m = 0, sec = 0, ms = 0;
        // All six fields must be read; otherwise a changed line format would add zeros to the sum
        // instead of failing.
        ASSERT_EQ(swscanf(line.c_str(), L"(T%d) Lap %d - %d:%d:%d.%d", &n, &lap, &h, &m, &sec, &ms),
                  6);
        laps += ((h * 60 + m) * 60 + sec) * 1000 + ms;
    }
    EXPECT_EQ(laps, stopped);
    Session().Advance(2000);
    EXPECT_EQ(ShownMs(1), stopped) << "a stopped stopwatch does not move";
}

TEST_F(StopwatchTest, EachRunningStopwatchKeepsItsOwnTimeAndRunsOnBehindOtherScreens) {
    HWND sw = OpenStopwatches();
    // The common zero for all three: stopwatch 2 starts 10 s after it and stopwatch 3 20 s after
    // it.
    const uint32_t start = Session().Clock().TickCount();
    Tap(sw, IDC_SW_START1);
    Session().Advance(10000);
    Tap(sw, IDC_SW_START2);
    Session().Advance(10000);
    Tap(sw, IDC_SW_START3);
    TapSoftKey(1);  // on to the clock screen
    ASSERT_FALSE(Session().RunOnWindowThread([&] { return IsWindowVisible(sw) != FALSE; }));
    Session().Advance(30000);
    TapSoftKey(1);  // the timers screen
    TapSoftKey(1);  // the stopwatches again
    ASSERT_TRUE(Session().RunOnWindowThread([&] { return IsWindowVisible(sw) != FALSE; }));
    // Within the last update's step of the time since each Start.
    const int64_t passed = Session().Clock().TickCount() - start;
    // The middle of passed - 50 with a tolerance of 50 allows passed - 100 to passed: behind by up
    // to one update, but never ahead.
    EXPECT_NEAR(ShownMs(1), passed - 50, 50);
    EXPECT_NEAR(ShownMs(2), passed - 10000 - 50, 50);
    EXPECT_NEAR(ShownMs(3), passed - 20000 - 50, 50);

    Tap(sw, IDC_SW_START2);
    const int64_t stoppedAt = ShownMs(2);
    Session().Advance(20000);
    EXPECT_EQ(ShownMs(2), stoppedAt) << "an update already on its way changes nothing";
    EXPECT_NEAR(ShownMs(1), passed + 20000 - 50, 50);
    // The later start of 20 s and the 20 s just advanced cancel out, so stopwatch 3 should now
    // read about what passed was.
    EXPECT_NEAR(ShownMs(3), passed - 20000 + 20000 - 50, 50);
    EXPECT_TRUE(Running(1));
    EXPECT_TRUE(Running(3));
}

// Stopwatches started at different moments are updated at the same points of one grid, so their
// updates wake the program together.
TEST_F(StopwatchTest, StopwatchesStartedAtDifferentMomentsShareTheGrid) {
    HWND sw = OpenStopwatches();
    std::vector<std::vector<int64_t>> seen(3);
    for (int n = 1; n <= 3; ++n) {
        Tap(sw, n == 1 ? IDC_SW_START1 : n == 2 ? IDC_SW_START2 : IDC_SW_START3);
        // Starts 41 ms apart are closer than one update step, so threads that counted from their
        // own Start would move at different ticks.
        Session().Advance(41);
    }
    // Each millisecond for two seconds: the moments at which each reading moved.
    std::vector<int64_t> before = {ShownMs(1), ShownMs(2), ShownMs(3)};
    std::vector<uint32_t> moves[3];
    for (int i = 0; i < 2000; ++i) {
        // Steps of 1 ms give the exact tick of each change, which the comparison of the three
        // lists needs.
        Session().Advance(1);
        for (int n = 0; n < 3; ++n) {
            const int64_t now = ShownMs(n + 1);
            if (now != before[n]) moves[n].push_back(Session().Clock().TickCount());
            before[n] = now;
        }
    }
    // With gaps of at most 97 ms, 2000 ms hold at least 20 grid points. This also keeps the
    // comparisons below from passing on empty lists.
    ASSERT_GE(moves[0].size(), 20u);
    EXPECT_EQ(moves[1], moves[0]);
    EXPECT_EQ(moves[2], moves[0]);
    // One millisecond before a grid point the wait must be exactly 1, which ties the observed
    // moves to the program's own grid function.
    for (uint32_t at : moves[0])
        EXPECT_EQ(NextUpdateWaitMs(at - 1), 1u) << at << " is a grid point";
}

// The three stopwatches' updates at one grid point are painted together; what reaches the screen
// at each point, seconds and minutes turning over included, is what a whole repaint draws.
TEST_F(StopwatchTest, EachGridPointShowsWhatAWholeRepaintDraws) {
    HWND sw = OpenStopwatches();
    // Set while the stopwatches stand still, since Start goes on from the value shown. Stopwatch 2
    // turns from 00:00:59.000 to a full minute after 1 s, stopwatch 3 from 00:59:59.500 to a full
    // hour after half a second.
    Session().RunOnWindowThread([] {
        g_aStopwatches[1].nSecs = 59;
        g_aStopwatches[2].nMin = 59;
        g_aStopwatches[2].nSecs = 59;
        g_aStopwatches[2].nTenthSecs = 500;
    });
    for (int n = 1; n <= 3; ++n) {
        Tap(sw, n == 1 ? IDC_SW_START1 : n == 2 ? IDC_SW_START2 : IDC_SW_START3);
        Session().Advance(41);
    }
    const std::vector<int64_t> started = {ShownMs(1), ShownMs(2), ShownMs(3)};
    // Sixteen grid points cover about 1.5 s, enough for both turnovers.
    for (int i = 0; i < 16; ++i) {
        Session().Advance(NextUpdateWaitMs(Session().Clock().TickCount()));
        // Captured before the window is invalidated; afterwards the comparison would be between
        // two whole repaints.
        const gdi::Surface shown = Session().Capture();
        // UpdateWindow paints at once and FlushScreen brings the result to the screen, all in one
        // call on the window thread. The lambda returns the surface by value, so the pixels stay
        // as they were at this point.
        const gdi::Surface whole = Session().RunOnWindowThread([sw] {
            InvalidateRect(sw, nullptr, TRUE);
            UpdateWindow(sw);
            user::FlushScreen();
            return user::ScreenSurface();
        });
        ASSERT_EQ(shown.Width(), whole.Width());
        int differing = 0;
        for (int y = 0; y < shown.Height(); ++y)
            for (int x = 0; x < shown.Width(); ++x) differing += shown.At(x, y) != whole.At(x, y);
        EXPECT_EQ(differing, 0) << "grid point " << i << ", " << Shown(2) << ", " << Shown(3);
    }
    // Shows that the readings moved, since a display standing still would also match its own
    // repaint.
    for (int n = 1; n <= 3; ++n) EXPECT_GT(ShownMs(n), started[n - 1] + 1000);
}

TEST_F(StopwatchTest, StopAndStartGoOnFromTheValueShown) {
    HWND sw = OpenStopwatches();
    Tap(sw, IDC_SW_START1);
    Session().Advance(5283);
    Tap(sw, IDC_SW_START1);
    const int64_t stopped = ShownMs(1);
    EXPECT_EQ(stopped, 5283);
    Session().Advance(5000);
    Tap(sw, IDC_SW_START1);
    // Start alone leaves the reading as it was: the 5 s spent stopped are not counted, and the run
    // goes on from 5283 to 15283.
    EXPECT_EQ(ShownMs(1), stopped);
    Session().Advance(10000);
    Tap(sw, IDC_SW_START1);
    EXPECT_EQ(ShownMs(1), stopped + 10000) << "the milliseconds of the first run are kept";
}

TEST_F(StopwatchTest, AStopwatchNearTheEndOfTheDayStopsItselfAt235959999) {
    // In hexadecimal: 17 is 23 hours, 3b is 59 minutes and seconds, 190 is 400 ms. The reading is
    // 599 ms short of the cap, so the 1000 ms below run past it.
    WriteRegistry(
        "\"nHrsDlgB_Timer1\"=dword:00000017\n\"nMinDlgB_Timer1\"=dword:0000003b\n"
        "\"nSecsDlgB_Timer1\"=dword:0000003b\n\"nTenthSecsDlgB_Timer1\"=dword:00000190\n");
    HWND sw = OpenStopwatches();
    EXPECT_EQ(Shown(1), L"23:59:59.400");
    Tap(sw, IDC_SW_START1);
    Session().Advance(1000);
    EXPECT_EQ(Shown(1), L"23:59:59.999");
    EXPECT_FALSE(Running(1));
    EXPECT_EQ(ControlText(sw, IDC_SW_TENTHS1), L"9");
    EXPECT_EQ(ControlText(sw, IDC_SW_START1), L"Start");
    EXPECT_TRUE(ControlEnabled(sw, IDC_SW_RESET1));
    EXPECT_FALSE(ControlEnabled(sw, IDC_SW_LAP1));
    Session().Advance(2000);
    EXPECT_EQ(Shown(1), L"23:59:59.999");
    // The cap stops the stopwatch, and Stop stores what it shows.
    EXPECT_NE(ReadRegistry().find("\"nTenthSecsDlgB_Timer1\"=dword:000003e7"), std::string::npos);
}

TEST_F(StopwatchTest, StopStoresTheReadingSoTheNextStartShowsIt) {
    HWND sw = OpenStopwatches();
    Tap(sw, IDC_SW_START2);
    Session().Advance(5300);
    Tap(sw, IDC_SW_START2);
    const std::wstring stopped = Shown(2);
    // A zero reading would equal an untouched stopwatch and prove nothing about storing.
    ASSERT_NE(stopped, L"00:00:00.000");
    Session().Stop();
    OpenStopwatches();
    EXPECT_EQ(Shown(2), stopped);
}

TEST_F(StopwatchTest, ASleepOfTenMinutesIsCaughtUpByTheNextUpdate) {
    HWND sw = OpenStopwatches();
    Tap(sw, IDC_SW_START1);
    const uint32_t started = Session().Clock().TickCount();
    // Three cycles, 1161 ms, so the stopwatch has been updated many times before the sleep.
    Session().Advance(3 * kFourUpdatesMs);
    // The tick count stands still while the machine sleeps; the wall clock goes on.
    Session().Clock().AdvanceWallOnly(10 * 60 * 1000);
    // A single update has to bring in the whole sleep; it does not trickle in over several.
    Updates(1);
    // The tick count lacks the ten minutes of sleep, so they are added by hand.
    const auto passed = [&] { return Session().Clock().TickCount() - started + 600000; };
    EXPECT_NEAR(ShownMs(1), passed() - 50, 50);
    Session().Advance(5000);
    EXPECT_NEAR(ShownMs(1), passed() - 50, 50);
    Tap(sw, IDC_SW_LAP1);
    int h = 0, m = 0, sec = 0, ms = 0;
    const std::wstring lap = ListItems(sw, IDC_SW_LAPS3ROWS).front();
    ASSERT_EQ(swscanf(lap.c_str(), L"(T1) Lap 1 - %d:%d:%d.%d", &h, &m, &sec, &ms), 4);
    // The lap runs from Start to after the sleep: 1161 + 600000 + 97 + 5000 = 606258 ms, or
    // 00:10:06.258.
    EXPECT_EQ(m, 10) << "the lap spans the sleep";
}

TEST_F(StopwatchTest, TheClockSetForwardAddsTheHourAndSetBackTakesNothing) {
    HWND sw = OpenStopwatches();
    Tap(sw, IDC_SW_START1);
    Session().Advance(5000);
    // Set forward, it cannot be told from a sleep.
    Session().Clock().AdvanceWallOnly(3600 * 1000);
    Session().Advance(1000);
    // 5000 before the change, 3600000 from the clock and 1000 after it.
    EXPECT_NEAR(ShownMs(1), 3606000 - 50, 50);
    // Set back, even past the Start: the display never goes back and never below zero.
    for (int i = 0; i < 2; ++i) {
        const int64_t before = ShownMs(1);
        // Two hours back is more than the hour or so on the display, so the wall clock lands
        // before the Start. The second round checks that counting also goes on from there.
        Session().Clock().AdvanceWallOnly(-2 * 3600 * 1000);
        Session().Advance(1000);
        // The tolerance covers both readings, each of which may lag the clock by up to one update.
        EXPECT_NEAR(ShownMs(1), before + 1000, 100);
    }
}

TEST_F(StopwatchTest, TheTickCountWrappingPast32BitsChangesNothing) {
    host::TestSession::Options options;
    // The tick count reaches zero 3001 ms after this value, so the wrap falls between Start and
    // the Lap press.
    options.tick = 0xFFFFFFFFu - 3000;
    HWND sw = OpenStopwatches(options);
    Tap(sw, IDC_SW_START1);
    Session().Advance(5000);
    ASSERT_LT(Session().Clock().TickCount(), 5000u) << "the tick count wrapped";
    EXPECT_NEAR(ShownMs(1), 5000 - 50, 50);
    Tap(sw, IDC_SW_LAP1);
    EXPECT_EQ(ListItems(sw, IDC_SW_LAPS3ROWS),
              std::vector<std::wstring>{L"(T1) Lap 1 - 00:00:05.000"});
}

// Newest lap first. Stopwatch 1 laps at 5200 and 12000 ms, so its second lap is 6800; stopwatch 2
// laps at 6200, counted from its own Start.
TEST_F(StopwatchTest, LapsGoOnTopOfOneListEachStopwatchWithItsOwnNumbers) {
    HWND sw = OpenStopwatches();
    Tap(sw, IDC_SW_START1);
    Tap(sw, IDC_SW_START2);
    Session().Advance(5200);
    Tap(sw, IDC_SW_LAP1);
    Session().Advance(1000);
    Tap(sw, IDC_SW_LAP2);
    Session().Advance(5800);
    Tap(sw, IDC_SW_LAP1);
    EXPECT_EQ(ListItems(sw, IDC_SW_LAPS3ROWS),
              (std::vector<std::wstring>{L"(T1) Lap 2 - 00:00:06.800", L"(T2) Lap 1 - 00:00:06.200",
                                         L"(T1) Lap 1 - 00:00:05.200"}));
    // Stop and Start: the next lap measures from the new start.
    Tap(sw, IDC_SW_START1);
    // The 3 s pause must not show up in lap 3, which is 2500 ms long. The lap numbers go on across
    // Stop and Start.
    Session().Advance(3000);
    Tap(sw, IDC_SW_START1);
    Session().Advance(2500);
    Tap(sw, IDC_SW_LAP1);
    EXPECT_EQ(ListItems(sw, IDC_SW_LAPS3ROWS).front(), L"(T1) Lap 3 - 00:00:02.500");
}

TEST_F(StopwatchTest, ResetEmptiesTheListOnlyWhenNoOtherStopwatchHasLaps) {
    HWND sw = OpenStopwatches();
    Tap(sw, IDC_SW_START1);
    Tap(sw, IDC_SW_START2);
    Session().Advance(1000);
    Tap(sw, IDC_SW_LAP1);
    Tap(sw, IDC_SW_LAP2);
    // Reset is disabled while a stopwatch runs, so each Reset in this test comes after a Stop.
    Tap(sw, IDC_SW_START1);
    Session().Advance(600);
    Tap(sw, IDC_SW_RESET1);
    EXPECT_EQ(Shown(1), L"00:00:00.000");
    EXPECT_EQ(ListItems(sw, IDC_SW_LAPS3ROWS).size(), 2u) << "stopwatch 2 has laps";
    // Reset also stores the zero, so the old reading does not return at the next start.
    EXPECT_NE(ReadRegistry().find("\"nSecsDlgB_Timer1\"=dword:00000000"), std::string::npos);
    Tap(sw, IDC_SW_START1);
    Session().Advance(1500);
    Tap(sw, IDC_SW_LAP1);
    // Numbering starts again at 1 after Reset, although the Lap 1 line of the earlier run is still
    // in the list.
    EXPECT_EQ(ListItems(sw, IDC_SW_LAPS3ROWS).front(), L"(T1) Lap 1 - 00:00:01.500");
    // Stopwatch 2's Reset while stopwatch 1 has laps keeps the list; then stopwatch 1's empties
    // it, the lines of earlier runs too.
    Tap(sw, IDC_SW_START2);
    Session().Advance(600);
    Tap(sw, IDC_SW_RESET2);
    // The two lines kept before and the new one of stopwatch 1.
    EXPECT_EQ(ListItems(sw, IDC_SW_LAPS3ROWS).size(), 3u);
    Tap(sw, IDC_SW_START1);
    Session().Advance(600);
    Tap(sw, IDC_SW_RESET1);
    EXPECT_TRUE(ListItems(sw, IDC_SW_LAPS3ROWS).empty());
}

TEST_F(StopwatchTest, ThePaceLapBeepRepeatsTheLastLapUntilTheNextLapOrStop) {
    kernel::RecordingAudioDevice& audio = m_audio;
    WriteRegistry("\"bBeepOnLastLap\"=hex(4):01\n");
    HWND sw = OpenStopwatches();
    Tap(sw, IDC_SW_START1);
    Session().Advance(65000);
    Tap(sw, IDC_SW_LAP1);
    EXPECT_EQ(Session().RunOnWindowThread([] { return g_LapTime.nSecs + 60 * g_LapTime.nMin; }),
              65);
    // Counts only notify.wav, since the history records whatever else was played.
    auto beeps = [&] {
        int count = 0;
        for (const auto& played : audio.History())
            if (played.path.ends_with("/notify.wav")) ++count;
        return count;
    };
    // 100 ms short of the 65 s lap, then exactly on it, so a beep that comes early is caught as
    // well as one that is missing.
    Session().Advance(64900);
    EXPECT_EQ(beeps(), 0);
    Session().Advance(100);
    EXPECT_EQ(beeps(), 1) << "one lap-time after the Lap press";
    Session().Advance(130000);
    // Two more intervals of 65 s, making 195 s since the Lap press.
    EXPECT_EQ(beeps(), 3);
    // A short lap replaces the beep with its own interval.
    Tap(sw, IDC_SW_LAP1);  // a lap of 195 s; the next comes 5 s later
    Session().Advance(5000);
    Tap(sw, IDC_SW_LAP1);
    // Cleared after the Lap press, so only beeps at the new interval are counted: 20 s at 5 s each
    // make 4.
    audio.Clear();
    Session().Advance(20000);
    EXPECT_EQ(beeps(), 4);
    Tap(sw, IDC_SW_START1);
    // Cleared after Stop; the 60 s that follow would hold 12 beeps if the 5 s interval went on.
    audio.Clear();
    Session().Advance(60000);
    EXPECT_EQ(beeps(), 0) << "Stop ends the beep";
}

TEST_F(StopwatchTest, WithThePaceAlarmOffLapsStillSetTheRecordButNothingSounds) {
    kernel::RecordingAudioDevice& audio = m_audio;
    HWND sw = OpenStopwatches();
    Tap(sw, IDC_SW_START1);
    Tap(sw, IDC_SW_START2);
    Session().Advance(3000);
    Tap(sw, IDC_SW_LAP1);
    Session().Advance(1000);
    Tap(sw, IDC_SW_LAP2);  // stopwatch 2 never touches the record
    // Longer than three intervals of the 3 s lap, so a beep would have had time to sound.
    Session().Advance(10000);
    EXPECT_TRUE(audio.History().empty());
    // Still the 3 s of stopwatch 1; the lap of stopwatch 2 would have made it 4.
    EXPECT_EQ(Session().RunOnWindowThread([] { return g_LapTime.nSecs; }), 3);
}

TEST_F(StopwatchTest, TappingDigitsEditsStoppedStopwatchesAndStoresThem) {
    HWND sw = OpenStopwatches();
    // The rows are 65 pixels apart. Within a row a tap at y 10 counts the digit up and one at y 25
    // counts it down; x chooses the digit.
    TapAt(sw, 30, 10);         // stopwatch 1, hours ones up
    TapAt(sw, 140, 65 + 10);   // stopwatch 2, seconds ones up
    TapAt(sw, 110, 130 + 10);  // stopwatch 3, seconds tens up
    TapAt(sw, 85, 130 + 25);   // stopwatch 3, minutes ones down at 0: nothing
    EXPECT_EQ(Shown(1), L"01:00:00.000");
    EXPECT_EQ(Shown(2), L"00:00:01.000");
    EXPECT_EQ(Shown(3), L"00:00:10.000");
    const std::string stored = ReadRegistry();
    EXPECT_NE(stored.find("\"nHrsDlgB_Timer1\"=dword:00000001"), std::string::npos);
    EXPECT_NE(stored.find("\"nSecsDlgB_Timer2\"=dword:00000001"), std::string::npos);
    // A step of the tens digit adds ten to the stored seconds, 0a in hexadecimal.
    EXPECT_NE(stored.find("\"nSecsDlgB_Timer3\"=dword:0000000a"), std::string::npos);

    // A running stopwatch ignores taps and is not written; the others are written by a tap
    // anywhere on the screen.
    Tap(sw, IDC_SW_START1);
    TapAt(sw, 30, 10);
    EXPECT_EQ(Session().RunOnWindowThread([] { return g_aStopwatches[0].nHrs; }), 1);
    // Changed in memory only, so the 7 can reach the registry only through the write that the next
    // tap causes.
    Session().RunOnWindowThread([] { g_aStopwatches[1].nMin = 7; });
    TapAt(sw, 230, 300);
    EXPECT_NE(ReadRegistry().find("\"nMinDlgB_Timer2\"=dword:00000007"), std::string::npos);
}

TEST_F(StopwatchTest, TheDigitsOnTheScreenChangeWithTheValue) {
    HWND sw = OpenStopwatches();
    const RECT rc = Session().ScreenRectOf(sw);
    // Takes the pixels of the first row's digits alone, 190 by 39, so changes elsewhere on the
    // screen do not count.
    auto digits = [&] {
        gdi::Surface shot = Session().Capture();
        std::vector<uint32_t> pixels;
        for (int y = rc.top; y < rc.top + 39; ++y)
            for (int x = rc.left + 5; x < rc.left + 195; ++x) pixels.push_back(shot.At(x, y));
        return pixels;
    };
    const auto zero = digits();
    TapAt(sw, 140, 10);
    EXPECT_NE(digits(), zero);
    TapAt(sw, 140, 25);
    // Counting up and down again must restore every pixel, so no remains of the other digit may
    // stay behind.
    EXPECT_EQ(digits(), zero);
}

TEST_F(StopwatchTest, TwoRowsOnASquareScreenAndTheThirdBackAfterTurning) {
    host::TestSession::Options options;
    options.screenWidth = 240;
    options.screenHeight = 240;
    HWND sw = OpenStopwatches(options);
    for (int id : {IDC_SW_START3, IDC_SW_RESET3, IDC_SW_LAP3, IDC_SW_LAPS3ROWS})
        EXPECT_FALSE(ControlVisible(sw, id)) << id;
    EXPECT_TRUE(ControlVisible(sw, IDC_SW_LAPS2ROWS));
    const RECT rc = Session().ScreenRectOf(sw);
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.top, 25);
    EXPECT_EQ(rc.right - rc.left, 240);
    // The window keeps its height of 320 on the 240 pixel screen. With its top at 25 it reaches
    // down to 345, and its lower part lies outside.
    EXPECT_EQ(rc.bottom - rc.top, 320);
    Tap(sw, IDC_SW_START1);
    Session().Advance(1000);
    Tap(sw, IDC_SW_LAP1);
    EXPECT_EQ(ListItems(sw, IDC_SW_LAPS2ROWS).size(), 1u);

    // Stopwatch 1 keeps running through the turn, which is why its Lap button still works below.
    Session().RunOnWindowThread([] { user::SetScreenSize(240, 320); });
    for (int id : {IDC_SW_START3, IDC_SW_RESET3, IDC_SW_LAP3, IDC_SW_LAPS3ROWS})
        EXPECT_TRUE(ControlVisible(sw, id)) << id;
    EXPECT_FALSE(ControlVisible(sw, IDC_SW_LAPS2ROWS));
    EXPECT_TRUE(ControlEnabled(sw, IDC_SW_RESET3));
    EXPECT_FALSE(ControlEnabled(sw, IDC_SW_LAP3));
    Tap(sw, IDC_SW_LAP1);
    EXPECT_EQ(ListItems(sw, IDC_SW_LAPS3ROWS).size(), 1u) << "new laps go to the shown list";
    // The two lists are separate controls: laps taken before the turn stay in the one now hidden.
    EXPECT_EQ(ListItems(sw, IDC_SW_LAPS2ROWS).size(), 1u);

    // Back to two rows: a running stopwatch 3 stops.
    Tap(sw, IDC_SW_START3);
    Session().Advance(1000);
    // A height of 240 again means two rows, this time with the window 320 wide.
    Session().RunOnWindowThread([] { user::SetScreenSize(320, 240); });
    EXPECT_FALSE(Running(3));
    EXPECT_EQ(Session().RunOnWindowThread([] { return g_nRows; }), 2);
    EXPECT_EQ(Session().ScreenRectOf(sw).right - Session().ScreenRectOf(sw).left, 320);
    const std::wstring third = Shown(3);
    Session().RunOnWindowThread([] { user::SetScreenSize(240, 320); });
    // Stopped by the loss of its row, stopwatch 3 keeps its reading and does not start again when
    // the row returns.
    EXPECT_EQ(Shown(3), third);
    EXPECT_EQ(ControlText(sw, IDC_SW_START3), L"Start");
}

TEST_F(StopwatchTest, StoredReadingsOutsideWhatTheDisplayHoldsAreNotTaken) {
    WriteRegistry(
        "\"nHrsDlgB_Timer1\"=dword:00000018\n"        // 24
        "\"nTenthSecsDlgB_Timer1\"=dword:000003e8\n"  // 1000
        "\"nHrsDlgB_Timer2\"=dword:00000017\n"        // 23
        "\"nTenthSecsDlgB_Timer2\"=dword:000003e7\n"  // 999
        "\"nMinDlgB_Timer3\"=dword:ffffffff\n");
    OpenStopwatches();
    // 24 hours and 1000 ms are each one above the largest value taken; stopwatch 2 holds exactly
    // those largest values, 23 and 999, and keeps them.
    EXPECT_EQ(Shown(1), L"00:00:00.000");
    EXPECT_EQ(Shown(2), L"23:00:00.999");
    EXPECT_EQ(Shown(3), L"00:00:00.000");
}

TEST_F(StopwatchTest, TimingThreadsRunAtTheChosenPriorityAndTheWindowThreadJustAbove) {
    // The first run has no stored priority and shows the default of 3, the second has 0 stored.
    for (const char* stored : {"", "\"timer_thread_priority\"=dword:00000000\n"}) {
        WriteRegistry(stored);
        HWND sw = OpenStopwatches();
        // In Windows CE a lower number is more urgent, so 2 puts the window thread one step above
        // the default of the timing threads.
        EXPECT_EQ(
            Session().RunOnWindowThread([] { return CeGetThreadPriority(GetCurrentThread()); }), 2);
        // The timing thread's priority is read only once the stopwatch has been started and has
        // run for a while.
        Tap(sw, IDC_SW_START1);
        Session().Advance(200);
        const int expected = *stored ? 0 : 3;
        EXPECT_EQ(Session().RunOnWindowThread(
                      [] { return CeGetThreadPriority(g_aStopwatches[0].hThread); }),
                  expected)
            << stored;
        // Ends the session so that the next pass starts the program anew with the other registry
        // value.
        Session().Stop();
    }
}
