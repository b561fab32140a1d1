// The stopwatch arithmetic without a window: the update's paths, the drift check, the cap, the
// tap editor, laps and the lap file's lines.
#include <gtest/gtest.h>

#include "stopwatch/LapFile.h"
#include "stopwatch/StopwatchMath.h"

namespace {

constexpr int64_t kWall = 1798761600;  // 2027-01-01 00:00 UTC

StopwatchState StartedAt(int h, int m, int s, int ms, uint32_t tick, int64_t wall = kWall) {
    StopwatchState sw;
    sw.nHrs = h;
    sw.nMin = m;
    sw.nSecs = s;
    sw.nTenthSecs = ms;
    BeginRun(sw, tick, wall);
    return sw;
}

std::wstring Shown(const StopwatchState& sw) {
    return FormatStopwatchText(sw.nHrs, sw.nMin, sw.nSecs, sw.nTenthSecs);
}

// Runs `updates` updates 100 ms of tick apart with the wall clock following the tick.
void RunUpdates(StopwatchState& sw, uint32_t& tick, int64_t startWall, uint32_t startTick,
                int updates) {
    for (int i = 0; i < updates; ++i) {
        tick += 100;
        UpdateStopwatchValues(sw, tick, startWall + (tick - startTick) / 1000);
    }
}

}  // namespace

TEST(StopwatchMathTest, NormalUpdatesCountTenthsAndCarry) {
    struct Case {
        int h, m, s, ms, updates;
        const wchar_t* shown;
    } cases[] = {
        {0, 0, 0, 0, 1, L"00:00:00.100"},    // the first update
        {0, 0, 0, 0, 10, L"00:00:01.000"},   // the tenth
        {0, 0, 5, 300, 1, L"00:00:05.400"},  // a restart goes on from the value shown
        {0, 0, 59, 900, 1, L"00:01:00.000"}, {0, 59, 59, 900, 1, L"01:00:00.000"},
        {0, 0, 0, 999, 1, L"00:00:01.099"},  // a stored odd millisecond value
    };
    for (const Case& c : cases) {
        // Start just after a wall-clock second so that the wall follows the tick closely.
        const uint32_t startTick = 5000;
        uint32_t tick = startTick;
        StopwatchState sw = StartedAt(c.h, c.m, c.s, c.ms, startTick);
        RunUpdates(sw, tick, kWall, startTick, c.updates);
        EXPECT_EQ(Shown(sw), c.shown) << c.h << ":" << c.m << ":" << c.s << "." << c.ms;
        EXPECT_EQ(sw.dwTickRef, tick);
        EXPECT_EQ(sw.dwCorrectionMs, 0u);
    }
}

TEST(StopwatchMathTest, TheTenthsFieldShowsTheHundredsDigit) {
    StopwatchState sw = StartedAt(0, 0, 0, 600, 0);
    const StopwatchStep step = UpdateStopwatchValues(sw, 100, kWall);
    ASSERT_TRUE(step.tenthsText.has_value());
    EXPECT_EQ(*step.tenthsText, L'7');
    EXPECT_FALSE(step.capped);
}

TEST(StopwatchMathTest, ALateUpdateAddsTheWholeSecondsOfTheTickDifference) {
    StopwatchState sw = StartedAt(0, 0, 0, 0, 0);
    // 2.5 s of ticks but only one wall-clock second: the normal path adds 2 s + 100 ms.
    UpdateStopwatchValues(sw, 2500, kWall + 1);
    EXPECT_EQ(Shown(sw), L"00:00:02.100");
}

TEST(StopwatchMathTest, UpdatesRunFastAndTheDriftCheckPullsThemBack) {
    // Updates arrive every 96.75 ms on average but add 100 ms each.
    StopwatchState sw = StartedAt(0, 0, 0, 0, 0);
    uint32_t tick = 0;
    int pulledBack = 0;
    for (int i = 0; i < 4 * 200; ++i) {
        tick += kUpdateCycleMs[i % 4];
        const StopwatchStep step = UpdateStopwatchValues(sw, tick, kWall + tick / 1000);
        if (step.tenthsText == L'0' && sw.nTenthSecs == 0) ++pulledBack;
        const int64_t wallSecs = tick / 1000;
        const int64_t shownSecs = sw.nMin * 60 + sw.nSecs;
        EXPECT_LE(shownSecs - wallSecs, 1) << "after " << tick << " ms";
        EXPECT_GE(shownSecs - wallSecs, -1) << "after " << tick << " ms";
    }
    EXPECT_GT(pulledBack, 0);
}

TEST(StopwatchMathTest, AGapOfTheWallClockIsCaughtUpAndTheDriftCheckAgrees) {
    struct Case {
        const char* what;
        int64_t gapSeconds;
        const wchar_t* shown;
    } cases[] = {
        {"ten minutes asleep", 600, L"00:10:03.000"},
        {"clock set an hour forward", 3600, L"01:00:03.000"},
        {"two seconds", 2, L"00:00:05.000"},
    };
    for (const Case& c : cases) {
        StopwatchState sw = StartedAt(0, 0, 0, 0, 1000);
        uint32_t tick = 1000;
        RunUpdates(sw, tick, kWall, 1000, 30);  // 00:00:03.000
        ASSERT_EQ(Shown(sw), L"00:00:03.000");
        // The tick count stands still while the machine sleeps; the wall clock does not.
        const StopwatchStep step =
            UpdateStopwatchValues(sw, tick, kWall + (tick - 1000) / 1000 + c.gapSeconds);
        EXPECT_EQ(Shown(sw), c.shown) << c.what;
        EXPECT_FALSE(step.tenthsText.has_value()) << c.what;
        EXPECT_EQ(sw.dwCorrectionMs, static_cast<DWORD>(c.gapSeconds * 1000)) << c.what;
        EXPECT_EQ(sw.dwTickRef, tick) << "the catch-up leaves the tick reference";
    }
}

TEST(StopwatchMathTest, AClockSetBackTakesTheWallClockValueAndNeverGoesNegative) {
    StopwatchState sw = StartedAt(0, 10, 0, 0, 0);
    // Five minutes in, the clock goes back two minutes: the drift check takes 00:13:00.
    UpdateStopwatchValues(sw, 300000, kWall + 300);
    EXPECT_EQ(Shown(sw), L"00:15:00.000");
    UpdateStopwatchValues(sw, 300100, kWall + 180);
    EXPECT_EQ(Shown(sw), L"00:13:00.000");

    // Set back past the start (by more than the run so far): the display keeps its value and
    // goes on counting from there.
    StopwatchState early = StartedAt(0, 0, 30, 0, 0);
    UpdateStopwatchValues(early, 100, kWall - 3600);
    EXPECT_EQ(Shown(early), L"00:00:30.100");
    UpdateStopwatchValues(early, 1100, kWall - 3599);  // a second late: + 1.1 s
    EXPECT_EQ(Shown(early), L"00:00:31.200");
    EXPECT_GE(early.nSecs, 0);
}

TEST(StopwatchMathTest, TheTickCountWrapsWithoutAJump) {
    const uint32_t nearWrap = 0xFFFFFF00u;
    StopwatchState sw = StartedAt(0, 0, 0, 0, nearWrap);
    uint32_t tick = nearWrap;
    RunUpdates(sw, tick, kWall, nearWrap, 20);
    EXPECT_LT(tick, nearWrap) << "the tick count wrapped";
    EXPECT_EQ(Shown(sw), L"00:00:02.000");
    EXPECT_EQ(TakeLap(sw, tick).nSecs, 2);
}

TEST(StopwatchMathTest, TheCapStopsAt235959999) {
    struct Case {
        const char* what;
        uint32_t tick;
        int64_t wall;
    } cases[] = {
        {"normal path", 100, kWall},
        {"catch-up path", 0, kWall + 5},
        {"drift check", 100, kWall + 1},
    };
    for (const Case& c : cases) {
        StopwatchState sw = StartedAt(23, 59, 59, 900, 0);
        if (std::string(c.what) == "drift check") sw.nTenthSecs = 0;   // no carry by itself
        if (std::string(c.what) == "drift check") sw.tStartWall -= 2;  // the wall is ahead
        const StopwatchStep step = UpdateStopwatchValues(sw, c.tick, c.wall);
        EXPECT_TRUE(step.capped) << c.what;
        EXPECT_EQ(step.tenthsText, L'9') << c.what;
        EXPECT_EQ(Shown(sw), L"23:59:59.999") << c.what;
    }
}

TEST(StopwatchMathTest, ChangedDigitsAreTheCellsWhoseDigitDiffers) {
    struct Case {
        int oh, om, os, h, m, s;
        std::vector<int> cells;
    } cases[] = {
        {0, 0, 5, 0, 0, 5, {}},      {0, 0, 5, 0, 0, 6, {7}},
        {0, 0, 9, 0, 0, 10, {6, 7}}, {0, 59, 59, 1, 0, 0, {1, 3, 4, 6, 7}},
        {9, 0, 0, 10, 0, 0, {0, 1}},
    };
    for (const Case& c : cases) {
        unsigned expected = 0;
        for (int cell : c.cells) expected |= 1u << cell;
        EXPECT_EQ(ChangedStopwatchDigits(c.oh, c.om, c.os, c.h, c.m, c.s), expected)
            << c.oh << ":" << c.om << ":" << c.os << " -> " << c.h << ":" << c.m << ":" << c.s;
    }
}

TEST(StopwatchMathTest, TapsRaiseAndLowerWithinTheirBounds) {
    struct Case {
        int row, x, y;
        int h, m, s;  // before
        int eh, em, es;
        unsigned cells;
    } cases[] = {
        {0, 15, 10, 13, 0, 0, 23, 0, 0, 1u << 0},       // hours tens up at 13
        {0, 15, 10, 14, 0, 0, 14, 0, 0, 1u << 0},       // ... not at 14
        {0, 15, 25, 9, 0, 0, 9, 0, 0, 1u << 0},         // hours tens down at 9: nothing
        {0, 15, 25, 10, 0, 0, 0, 0, 0, 1u << 0},        // ... at 10
        {0, 30, 10, 23, 0, 0, 23, 0, 0, 3u},            // hours ones up at 23
        {0, 140, 10, 0, 0, 59, 0, 0, 59, 3u << 6},      // seconds ones at 59: no carry
        {0, 140, 25, 0, 0, 1, 0, 0, 0, 3u << 6},        // seconds ones down
        {0, 60, 10, 0, 49, 0, 0, 59, 0, 1u << 3},       // minutes tens up
        {0, 90, 38, 0, 7, 0, 0, 6, 0, 3u << 3},         // minutes ones, last pixel row
        {1, 110, 65 + 5, 0, 0, 20, 0, 0, 30, 1u << 6},  // row 2's seconds tens
        {0, 5, 10, 0, 0, 0, 0, 0, 0, 0u},               // x 5 is left of every digit
        {0, 154, 10, 0, 0, 0, 0, 0, 0, 0u},             // x 154 is right of them
        {0, 30, 0, 5, 0, 0, 5, 0, 0, 0u},               // the row's top line
        {0, 30, 39, 5, 0, 0, 5, 0, 0, 0u},              // below the row
        {1, 30, 10, 5, 0, 0, 5, 0, 0, 0u},              // row 1's y is not row 2's
    };
    for (const Case& c : cases) {
        StopwatchState sw;
        sw.nHrs = c.h;
        sw.nMin = c.m;
        sw.nSecs = c.s;
        EXPECT_EQ(ApplyStopwatchTap(sw, c.row, c.x, c.y), c.cells) << c.x << "," << c.y;
        EXPECT_EQ(Shown(sw), FormatStopwatchText(c.eh, c.em, c.es, 0)) << c.x << "," << c.y;
    }
}

TEST(StopwatchMathTest, LapsMeasureFromStartAndFromTheLastLap) {
    StopwatchState sw = StartedAt(0, 0, 0, 0, 1000);
    const LapTime first = TakeLap(sw, 1000 + 5200);
    const LapTime second = TakeLap(sw, 1000 + 12000);
    EXPECT_EQ(FormatLapEntry(1, 1, first), L"(T1) Lap 1 - 00:00:05.200");
    EXPECT_EQ(FormatLapEntry(1, 2, second), L"(T1) Lap 2 - 00:00:06.800");
    EXPECT_EQ(sw.nLapCount, 2);
    EXPECT_EQ(FormatLapEntry(2, 3, LapTime{0, 1, 5, 7}), L"(T2) Lap 3 - 00:01:05.007");
}

TEST(StopwatchMathTest, ALapAcrossASleepKeepsTheSleepWhenTakenLater) {
    StopwatchState sw = StartedAt(0, 0, 0, 0, 1000);
    UpdateStopwatchValues(sw, 1100, kWall);
    UpdateStopwatchValues(sw, 1100, kWall + 600);  // ten minutes asleep, tick unmoved
    UpdateStopwatchValues(sw, 1200, kWall + 600);  // a normal update clears the correction
    EXPECT_EQ(sw.dwCorrectionMs, 0u);
    const LapTime lap = TakeLap(sw, 3200);
    EXPECT_EQ(FormatLapEntry(1, 1, lap), L"(T1) Lap 1 - 00:10:02.200");
    // The next lap is measured from this one, without the sleep.
    EXPECT_EQ(FormatLapEntry(1, 2, TakeLap(sw, 4200)), L"(T1) Lap 2 - 00:00:01.000");
}

TEST(StopwatchMathTest, ThePaceIntervalIsTheWholeLapButAtLeastASecond) {
    EXPECT_EQ(PaceIntervalMs(LapTime{1, 2, 0, 0}), 3720000u);
    EXPECT_EQ(PaceIntervalMs(LapTime{0, 1, 5, 0}), 65000u);
    EXPECT_EQ(PaceIntervalMs(LapTime{0, 0, 0, 40}), kShortestPaceMs);
}

TEST(LapFileTextTest, LinesByteForByte) {
    const std::string text =
        LapFileText({L"(T1) Lap 2 - 00:00:06.800", L"(T1) Lap 1 - 00:00:05.200",
                     L"(T3) Lap 4 - 01:02:03.045", L"(T2) Lap 1 - 00:00:00.007", L"not a lap"});
    EXPECT_EQ(text,
              "Timer #, Lap #, Hours, Mins, Secs, Thousandths\r\n"
              "1,2,0,0,6,800\r\n"
              "1,1,0,0,5,200\r\n"
              "3,4,1,2,3,45\r\n"
              "2,1,0,0,0,7\r\n");
    EXPECT_EQ(LapFileText({}), "Timer #, Lap #, Hours, Mins, Secs, Thousandths\r\n");
}

TEST(StopwatchMathTest, TimingThreadsWaitForTheNextPointOfTheCycleFromTheirStart) {
    // Milliseconds since the stopwatch's Start, and the wait from there.
    struct Case {
        uint32_t tick;
        DWORD wait;
    } cases[] = {
        {0, 97},  {96, 1},   {97, 96},
        {192, 1}, {193, 97}, {290, 97},
        {386, 1}, {387, 97}, {387 * 1000 + 200, 90},
    };
    for (const Case& c : cases) EXPECT_EQ(NextUpdateWaitMs(c.tick), c.wait) << c.tick;
    // Waiting from a point of the cycle itself goes round it: 97, 96, 97, 97.
    uint32_t tick = 387 * 5;
    for (DWORD expected : kUpdateCycleMs) {
        const DWORD wait = NextUpdateWaitMs(tick);
        EXPECT_EQ(wait, expected);
        tick += wait;
    }
}
