// The timers' whole-second steps, without a window.
#include "timers/TimerMath.h"

#include <gtest/gtest.h>

namespace {

// Each case sets a time, applies a number of elapsed seconds and checks the new time and both
// outcome flags. For example, 2:00:00 is 7200 seconds; less 3725 leaves 3475, or 57:55. In
// count-up mode the excess carries on past zero: 2 seconds left and 5 elapsed give 3 counted up
// and a completion. Starting at zero in that mode reports none.
TEST(TimerMath, ApplyElapsedCountsDownUpAndNeverBelowZero) {
    const struct {
        const char* name;
        int hrs, min, secs;
        bool countingUp;
        int64_t elapsed;
        bool countUpMode;
        int expHrs, expMin, expSecs;
        bool completed, limit;
    } cases[] = {
        {"a gap of 3725 s", 2, 0, 0, false, 3725, false, 0, 57, 55, false, false},
        {"a gap past zero stops at zero", 0, 30, 0, false, 3725, false, 0, 0, 0, true, false},
        {"reaching zero", 0, 1, 0, false, 60, false, 0, 0, 0, true, false},
        {"from zero, plain", 0, 0, 0, false, 1, false, 0, 0, 0, true, false},
        {"from zero, count-up mode", 0, 0, 0, false, 2, true, 0, 0, 2, false, false},
        {"past zero in one step, count-up mode", 0, 0, 2, false, 5, true, 0, 0, 3, true, false},
        {"counting up carries", 0, 59, 59, true, 1, true, 1, 0, 0, false, false},
        {"past 59:59:59", 59, 59, 59, true, 1, true, 60, 0, 0, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TimerState timer;
        timer.nHrs = c.hrs;
        timer.nMin = c.min;
        timer.nSecs = c.secs;
        timer.bCountingUp = c.countingUp;
        const TickOutcome outcome = ApplyElapsed(timer, c.elapsed, c.countUpMode);
        EXPECT_EQ(FormatTimerText(timer.nHrs, timer.nMin, timer.nSecs),
                  FormatTimerText(c.expHrs, c.expMin, c.expSecs));
        EXPECT_EQ(outcome.completed, c.completed);
        EXPECT_EQ(outcome.countUpLimit, c.limit);
        // The snapshot fields must follow the new time, compared here as total seconds.
        EXPECT_EQ(timer.nSnapHrs * 3600 + timer.nSnapMin * 60 + timer.nSnapSecs,
                  c.expHrs * 3600 + c.expMin * 60 + c.expSecs);
    }
}

// The result has one bit per digit cell. From 1:00 to 0:59 the minutes ones and both seconds
// digits differ, while going from 9 to 10 hours changes both hour digits.
TEST(TimerMath, OnlyTheDigitsThatChangeAreRepainted) {
    EXPECT_EQ(ChangedCells(0, 1, 0, 0, 0, 59),
              (1u << kMinutesOnes) | (1u << kSecondsTens) | (1u << kSecondsOnes));
    EXPECT_EQ(ChangedCells(0, 0, 59, 0, 0, 58), 1u << kSecondsOnes);
    EXPECT_EQ(ChangedCells(9, 0, 0, 10, 0, 0), (1u << kHoursTens) | (1u << kHoursOnes));
}

}  // namespace
