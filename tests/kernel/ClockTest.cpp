/*
 * Checks the Windows-style time calls and the clock they read. GetTickCount, Sleep, GetLocalTime
 * and WallSeconds go through the one installed clock, so a test installs a fake to fix the time
 * and removes it afterwards. The file time conversions work on their arguments alone. The
 * RealClock tests run with no fake installed and depend on the process's TZ variable, which has to
 * be put back for later tests.
 */
#include "platform/kernel/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Installs a fake clock for the length of a scope. The destructor installs null, not the clock
// that was there before, so two of these must not be nested: the end of the inner one would remove
// the outer one too.
struct ScopedFakeClock {
    kernel::FakeClock clock;
    // The offset is in seconds east of UTC, unlike the wall time in milliseconds.
    explicit ScopedFakeClock(int64_t utcMs = 0, uint32_t tick = 1000, int64_t offset = 0)
        : clock(utcMs, tick, offset) {
        kernel::InstallClock(&clock);
    }
    // Runs before the member clock is destroyed, so the installed pointer never outlives it.
    ~ScopedFakeClock() { kernel::InstallClock(nullptr); }
};

// Sets TZ for a scope and restores it even when a fatal assertion leaves the test early. The old
// value is copied because setenv may invalidate what getenv returned, and had keeps an unset TZ
// apart from an empty one, which means UTC.
struct ScopedTz {
    std::string old;
    bool had;
    explicit ScopedTz(const char* tz) : had(std::getenv("TZ") != nullptr) {
        if (had) old = std::getenv("TZ");
        setenv("TZ", tz, 1);
    }
    ~ScopedTz() { had ? setenv("TZ", old.c_str(), 1) : unsetenv("TZ"); }
};

// wDayOfWeek is not filled in, so a weekday to be checked has to be carried separately.
SYSTEMTIME Make(WORD y, WORD mo, WORD d, WORD h = 0, WORD mi = 0, WORD s = 0, WORD ms = 0) {
    SYSTEMTIME st;
    st.wYear = y;
    st.wMonth = mo;
    st.wDay = d;
    st.wHour = h;
    st.wMinute = mi;
    st.wSecond = s;
    st.wMilliseconds = ms;
    return st;
}

TEST(FakeClock, MovesTickAndWallTogetherOrApart) {
    // The tick starts 0x100 below the 32-bit limit, so advancing by 0x200 wraps it to 0x100.
    ScopedFakeClock fake(1798761600000, 0xFFFFFF00u);
    fake.clock.Advance(0x200);
    EXPECT_EQ(GetTickCount(), 0x100u);  // wrapped
    // The division gives 0: 512 ms do not reach the next second.
    EXPECT_EQ(WallSeconds(), 1798761600 + 0x200 / 1000);

    fake.clock.AdvanceWallOnly(-3600 * 1000);
    EXPECT_EQ(GetTickCount(), 0x100u);
    EXPECT_EQ(WallSeconds(), 1798761600 - 3600 + 0);

    Sleep(5000);  // a fake clock's sleep just moves time on
    EXPECT_EQ(GetTickCount(), 0x100u + 5000);
}

// Covers the epoch, a time before it, which must round down to 23:59:59.999 of the day before, and
// two century years: 2000 has a 29 February, 2100 has none. Weekdays count from Sunday as 0.
TEST(TimeCalls, LocalTimeFromTheWallClock) {
    struct Case {
        int64_t utcMs;
        SYSTEMTIME expected;
        WORD dayOfWeek;
    };
    const Case cases[] = {
        {0, Make(1970, 1, 1), 4},
        {-1, Make(1969, 12, 31, 23, 59, 59, 999), 3},
        {951782400000 + 3723004, Make(2000, 2, 29, 1, 2, 3, 4), 2},
        {1798761600000, Make(2027, 1, 1), 5},
        {4107542399000, Make(2100, 2, 28, 23, 59, 59), 0},
    };
    for (const Case& c : cases) {
        ScopedFakeClock fake(c.utcMs);
        SYSTEMTIME st;
        GetLocalTime(&st);  // no offset: the UTC reading
        EXPECT_EQ(st.wYear, c.expected.wYear) << c.utcMs;
        EXPECT_EQ(st.wMonth, c.expected.wMonth) << c.utcMs;
        EXPECT_EQ(st.wDay, c.expected.wDay) << c.utcMs;
        EXPECT_EQ(st.wHour, c.expected.wHour) << c.utcMs;
        EXPECT_EQ(st.wMinute, c.expected.wMinute) << c.utcMs;
        EXPECT_EQ(st.wSecond, c.expected.wSecond) << c.utcMs;
        EXPECT_EQ(st.wMilliseconds, c.expected.wMilliseconds) << c.utcMs;
        EXPECT_EQ(st.wDayOfWeek, c.dayOfWeek) << c.utcMs;
    }

    // Two hours east, the local time is already 01:59:59.999 on 1 January, while WallSeconds stays
    // in UTC and drops the 999 ms.
    ScopedFakeClock fake(1798761600000 - 1, 0, 2 * 3600);  // 2026-12-31 23:59:59.999 UTC
    SYSTEMTIME local;
    GetLocalTime(&local);
    EXPECT_EQ(local.wYear, 2027);
    EXPECT_EQ(local.wHour, 1);
    EXPECT_EQ(WallSeconds(), 1798761599);
}

// A FILETIME counts 100 ns ticks from 1601, so the 500 ms in the last case are the final 5000000
// of its ticks.
TEST(TimeCalls, FileTimeRoundTripAndRefusals) {
    struct Case {
        SYSTEMTIME st;
        uint64_t ticks;
    };
    const Case cases[] = {
        {Make(1601, 1, 1), 0},
        {Make(1970, 1, 1), 116444736000000000ULL},
        {Make(2000, 2, 29, 12, 0, 0, 500), 125962992005000000ULL},
    };
    for (const Case& c : cases) {
        FILETIME ft;
        ASSERT_TRUE(SystemTimeToFileTime(&c.st, &ft));
        EXPECT_EQ((static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime, c.ticks);
        SYSTEMTIME back;
        ASSERT_TRUE(FileTimeToSystemTime(&ft, &back));
        EXPECT_EQ(back.wYear, c.st.wYear);
        EXPECT_EQ(back.wMonth, c.st.wMonth);
        EXPECT_EQ(back.wDay, c.st.wDay);
        EXPECT_EQ(back.wHour, c.st.wHour);
        EXPECT_EQ(back.wMilliseconds, c.st.wMilliseconds);
    }

    // Each entry breaks one rule: a year before 1601, a day or month that does not exist, hour 24,
    // millisecond 1000.
    const SYSTEMTIME invalid[] = {Make(1600, 12, 31),   Make(2100, 2, 29),
                                  Make(2027, 13, 1),    Make(2027, 4, 31),
                                  Make(2027, 1, 1, 24), Make(2027, 1, 1, 0, 0, 0, 1000)};
    for (const SYSTEMTIME& st : invalid) {
        FILETIME ft;
        EXPECT_FALSE(SystemTimeToFileTime(&st, &ft)) << st.wYear << "-" << st.wMonth;
    }
    // The low half comes first, so this is 2^63, negative when read as a signed number.
    FILETIME negative{0, 0x80000000u};
    SYSTEMTIME st;
    EXPECT_FALSE(FileTimeToSystemTime(&negative, &st));
}

TEST(RealClock, LocalOffsetFollowsTzIncludingDaylightSaving) {
    // Five hours west of UTC, with daylight saving from the second Sunday in March to the first in
    // November.
    ScopedTz tz("EST5EDT,M3.2.0,M11.1.0");
    kernel::Clock& clock = kernel::CurrentClock();
    EXPECT_EQ(clock.LocalOffsetSeconds(1798761600000), -5 * 3600);                     // January
    EXPECT_EQ(clock.LocalOffsetSeconds(1798761600000 + 181LL * 86400000), -4 * 3600);  // July
    // Each change of TZ counts from the next question on, however soon it comes.
    setenv("TZ", "UTC-2", 1);
    // In TZ a positive number lies west, so "UTC-2" is two hours east. The test doesn't call
    // tzset; the clock has to notice the change itself.
    EXPECT_EQ(clock.LocalOffsetSeconds(1798761600000), 2 * 3600);
    setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
    EXPECT_EQ(clock.LocalOffsetSeconds(1798761600000), -5 * 3600);
    setenv("TZ", "", 1);  // empty: UTC
    EXPECT_EQ(clock.LocalOffsetSeconds(1798761600000), 0);
}

TEST(RealClock, TicksAndWallClockMove) {
    const uint32_t before = GetTickCount();
    const int64_t wallBefore = kernel::CurrentClock().UtcMilliseconds();
    Sleep(20);
    // The unsigned difference stays right even if the tick wraps between the two readings.
    EXPECT_GE(GetTickCount() - before, 20u);
    EXPECT_GT(kernel::CurrentClock().UtcMilliseconds(), wallBefore);
    EXPECT_GT(wallBefore, 1600000000000);  // a plausible present
}

}  // namespace
