// A running stopwatch's reading at the start after the program ended without Exit.
#include "stopwatch/StopwatchResume.h"

#include <gtest/gtest.h>

namespace {

constexpr int64_t kStart = 1'800'000'000'000;
constexpr int64_t kHour = 3600 * 1000;

struct Case {
    int64_t reading, elapsed;
    ResumedReading want;
};

TEST(StopwatchResumeTest, TheReadingGoesOnByTheWallClockUpToTheCap) {
    const Case cases[] = {
        {0, 0, {0, true}},
        {5300, 61'250, {66'550, true}},                                // the milliseconds carried
        {23 * kHour, 30 * 60 * 1000, {23 * kHour + 1'800'000, true}},  // across midnight
        {23 * kHour, kHour, {kStopwatchCapMs, false}},  // across a day: stopped at the cap
        {0, 3 * 24 * kHour, {kStopwatchCapMs, false}},
        {7000, -kHour, {7000, true}},  // the clock set back before Start
    };
    for (const Case& c : cases) {
        const ResumedReading got = ResumeReading(c.reading, kStart, kStart + c.elapsed);
        EXPECT_EQ(got.readingMs, c.want.readingMs) << c.reading << " + " << c.elapsed;
        EXPECT_EQ(got.running, c.want.running) << c.reading << " + " << c.elapsed;
    }
}

}  // namespace
