// The stopwatch arithmetic without a window: the reading against the time passed, the catch-up
// over a sleep, the cap, the tap editor, laps and the lap file's lines.
#include <gtest/gtest.h>

#include "stopwatch/LapFile.h"
#include "stopwatch/StopwatchMath.h"

namespace {

constexpr int64_t kWallMs = 1798761600000;  // 2027-01-01 00:00 UTC

StopwatchState StartedAt(int h, int m, int s, int ms, uint32_t tick, int64_t wallMs = kWallMs) {
    StopwatchState sw;
    sw.nHrs = h;
    sw.nMin = m;
    sw.nSecs = s;
    sw.nTenthSecs = ms;
    BeginRun(sw, tick, wallMs);
    return sw;
}

std::wstring Shown(const StopwatchState& sw) {
    return FormatStopwatchText(sw.nHrs, sw.nMin, sw.nSecs, sw.nTenthSecs);
}

int64_t ReadingMs(const StopwatchState& sw) {
    return ((sw.nHrs * 60 + sw.nMin) * 60 + sw.nSecs) * int64_t{1000} + sw.nTenthSecs;
}

// What the screen shows: the reading in tenths.
int64_t ShownTenths(const StopwatchState& sw) {
    return ReadingMs(sw) / 100;
}

}  // namespace

TEST(StopwatchMathTest, TheReadingIsTheOffsetAndTheTimeSinceStart) {
    struct Case {
        int h, m, s, ms;
        uint32_t after;
        const wchar_t* shown;
    } cases[] = {
        {0, 0, 0, 0, 97, L"00:00:00.097"},  // the first point: still 0.0 on the screen
        {0, 0, 0, 0, 193, L"00:00:00.193"},
        {0, 0, 0, 0, 967, L"00:00:00.967"},    // the tenth point
        {0, 0, 5, 300, 100, L"00:00:05.400"},  // a restart goes on from the value shown
        {0, 0, 59, 950, 97, L"00:01:00.047"},
        {0, 59, 59, 950, 97, L"01:00:00.047"},
        {0, 0, 0, 999, 1, L"00:00:01.000"},  // a stored odd millisecond value
        {12, 34, 56, 0, 3600000, L"13:34:56.000"},
    };
    for (const Case& c : cases) {
        StopwatchState sw = StartedAt(c.h, c.m, c.s, c.ms, 5000);
        UpdateStopwatchValues(sw, 5000 + c.after, kWallMs + c.after);
        EXPECT_EQ(Shown(sw), c.shown) << c.h << ":" << c.m << ":" << c.s << "." << c.ms;
        EXPECT_EQ(sw.dwCorrectionMs, 0u);
    }
}

TEST(StopwatchMathTest, TheTenthsFieldChangesOnlyWithItsDigit) {
    StopwatchState sw = StartedAt(0, 0, 0, 600, 0);
    StopwatchStep step = UpdateStopwatchValues(sw, 50, kWallMs + 50);
    EXPECT_FALSE(step.tenthsText.has_value()) << "0.650 still shows 6";
    step = UpdateStopwatchValues(sw, 100, kWallMs + 100);
    ASSERT_TRUE(step.tenthsText.has_value());
    EXPECT_EQ(*step.tenthsText, L'7');
    EXPECT_FALSE(step.capped);
}

// Ten minutes of updates on the grid, some of them late (the window thread held up), the wall
// clock a little off the tick count as real clocks are: the screen is never ahead of the time
// passed, never goes back and is at most a tenth behind.
TEST(StopwatchMathTest, OverALongRunTheScreenIsNeverAheadNeverBackAndAtMostATenthBehind) {
    const uint32_t startTick = 0xFFFF0000u;  // the tick count wraps on the way
    StopwatchState sw = StartedAt(0, 0, 0, 0, startTick);
    uint32_t tick = startTick;
    int64_t lastShown = 0;
    for (int i = 0; i < 6200; ++i) {
        tick += NextUpdateWaitMs(tick) + (i % 37 == 0 ? 180 : 0);
        const uint32_t passed = tick - startTick;
        const int64_t wallJitter = (i % 5) * 7 - 14;
        UpdateStopwatchValues(sw, tick, kWallMs + passed + wallJitter);
        const int64_t shown = ShownTenths(sw) * 100;
        ASSERT_LE(shown, passed) << "ahead after " << passed << " ms";
        ASSERT_GT(shown, static_cast<int64_t>(passed) - 100) << "behind after " << passed << " ms";
        ASSERT_GE(shown, lastShown) << "back after " << passed << " ms";
        lastShown = shown;
    }
    EXPECT_GE(sw.nMin, 10);
}

TEST(StopwatchMathTest, TheWallClockMovingAheadOfTheTickCountIsCaughtUp) {
    struct Case {
        const char* what;
        int64_t wallMovesMs;  // beyond the tick count's 100 ms
        const wchar_t* shown;
        DWORD correction;
    } cases[] = {
        {"ten minutes asleep", 600000, L"00:10:03.100", 600000},
        {"clock set an hour forward", 3600000, L"01:00:03.100", 3600000},
        {"a second asleep", 1000, L"00:00:04.100", 1000},
        {"the wall clock a little ahead", 400, L"00:00:03.100", 0},
        {"clock set an hour back", -3600000, L"00:00:03.100", 0},
        {"clock set a day back", -86400000, L"00:00:03.100", 0},
    };
    for (const Case& c : cases) {
        StopwatchState sw = StartedAt(0, 0, 0, 0, 1000);
        UpdateStopwatchValues(sw, 4000, kWallMs + 3000);
        ASSERT_EQ(Shown(sw), L"00:00:03.000");
        UpdateStopwatchValues(sw, 4100, kWallMs + 3100 + c.wallMovesMs);
        EXPECT_EQ(Shown(sw), c.shown) << c.what;
        EXPECT_EQ(sw.dwCorrectionMs, c.correction) << c.what;
        // The next updates go on by the tick count from there.
        const int64_t caughtUp = ReadingMs(sw);
        UpdateStopwatchValues(sw, 5100, kWallMs + 4100 + c.wallMovesMs);
        EXPECT_EQ(ReadingMs(sw), caughtUp + 1000) << c.what;
        EXPECT_EQ(sw.dwCorrectionMs, 0u) << c.what;
    }
}

TEST(StopwatchMathTest, TheCapStopsAt235959999) {
    struct Case {
        const char* what;
        uint32_t tick;
        int64_t wallMs;
    } cases[] = {
        {"by the tick count", 100, kWallMs + 100},
        {"by a sleep", 0, kWallMs + 5000},
        {"a sleep of years", 0, kWallMs + int64_t{86400000} * 3650},
    };
    for (const Case& c : cases) {
        StopwatchState sw = StartedAt(23, 59, 59, 900, 0);
        const StopwatchStep step = UpdateStopwatchValues(sw, c.tick, c.wallMs);
        EXPECT_TRUE(step.capped) << c.what;
        EXPECT_EQ(step.tenthsText, L'9') << c.what;
        EXPECT_EQ(Shown(sw), L"23:59:59.999") << c.what;
    }
    StopwatchState sw = StartedAt(23, 59, 59, 900, 0);
    EXPECT_FALSE(UpdateStopwatchValues(sw, 99, kWallMs + 99).capped);
    EXPECT_EQ(Shown(sw), L"23:59:59.999");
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
    const LapTime first = TakeLap(sw, 1000 + 5200, kWallMs + 5200);
    const LapTime second = TakeLap(sw, 1000 + 12000, kWallMs + 12000);
    EXPECT_EQ(FormatLapEntry(1, 1, first), L"(T1) Lap 1 - 00:00:05.200");
    EXPECT_EQ(FormatLapEntry(1, 2, second), L"(T1) Lap 2 - 00:00:06.800");
    EXPECT_EQ(sw.nLapCount, 2);
    EXPECT_EQ(FormatLapEntry(2, 3, LapTime{0, 1, 5, 7}), L"(T2) Lap 3 - 00:01:05.007");
}

// The laps of a run add up to the reading at the last lap, across a sleep caught up by an
// update and one a lap meets first, and across the tick count's wrap.
TEST(StopwatchMathTest, TheLapsAddUpToTheReading) {
    const uint32_t startTick = 0xFFFFF000u;
    StopwatchState sw = StartedAt(0, 0, 0, 0, startTick);
    struct Step {
        uint32_t tick;     // since Start
        int64_t asleepMs;  // the wall clock's lead gained before this step
        bool lap;
    } steps[] = {
        {1000, 0, false}, {2500, 0, true},     {3000, 600000, false},
        {4200, 0, true},  {5000, 30000, true}, {9000, 0, true},
    };
    int64_t wallLead = 0, lapsMs = 0;
    for (const Step& s : steps) {
        wallLead += s.asleepMs;
        const uint32_t tick = startTick + s.tick;
        const int64_t wall = kWallMs + s.tick + wallLead;
        if (s.lap) {
            const LapTime lap = TakeLap(sw, tick, wall);
            lapsMs += ((lap.nHrs * 60 + lap.nMin) * 60 + lap.nSecs) * int64_t{1000} + lap.nMs;
        }
        UpdateStopwatchValues(sw, tick, wall);
        if (s.lap) {
            EXPECT_EQ(lapsMs, ReadingMs(sw)) << "at " << s.tick;
        }
    }
    EXPECT_EQ(Shown(sw), L"00:10:39.000");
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

TEST(StopwatchMathTest, TimingThreadsWaitForTheNextPointOfOneGrid) {
    // The tick count, and the wait from there.
    struct Case {
        uint32_t tick;
        DWORD wait;
    } cases[] = {
        {0, 97},  {96, 1},   {97, 96},
        {192, 1}, {193, 97}, {290, 97},
        {386, 1}, {387, 97}, {387 * 1000 + 200, 90},
    };
    for (const Case& c : cases) EXPECT_EQ(NextUpdateWaitMs(c.tick), c.wait) << c.tick;
    // Waiting from a point of the grid itself goes round it: 97, 96, 97, 97.
    uint32_t tick = 387 * 5;
    for (DWORD expected : kUpdateCycleMs) {
        const DWORD wait = NextUpdateWaitMs(tick);
        EXPECT_EQ(wait, expected);
        tick += wait;
    }
    // Threads started at other moments meet at the same points (2 x 387 + 290 = 1064).
    const struct {
        uint32_t start, firstPoint;
    } starts[] = {{1000, 1064}, {1040, 1064}, {1063, 1064}, {1064, 1161}};
    for (const auto& s : starts) EXPECT_EQ(s.start + NextUpdateWaitMs(s.start), s.firstPoint);
}
