/*
 * Checks through one table that shell::SpokenTime turns a duration's digits into words and returns
 * no value for other text.
 */
#include "platform/shell/SpokenTime.h"

#include <gtest/gtest.h>

TEST(SpokenTime, ReadsTimerAndStopwatchDigitsAsWords) {
    const struct {
        const wchar_t* shown;
        const wchar_t* spoken;  // nullptr: not a reading
    } kCases[] = {
        {L"00:01:00", L"1 minute 0 seconds"},
        {L"00:00:00", L"0 minutes 0 seconds"},
        {L"01:01:01", L"1 hour 1 minute 1 second"},
        {L"02:30:15", L"2 hours 30 minutes 15 seconds"},
        {L"00:05:13.2", L"0 hours 5 minutes 13.2 seconds"},
        {L"0:05:13.2", L"0 hours 5 minutes 13.2 seconds"},
        {L"00:00:01.0", L"0 hours 0 minutes 1.0 seconds"},
        // The clock's time of day is no duration: it reads as shown.
        {L"12:05", nullptr},
        {L"Vorlix", nullptr},
        {L"9:1a:00", nullptr},
        {L"1:2:3:4", nullptr},
        {L"::", nullptr},
        {L"00:00:13.", nullptr},
        {L"", nullptr},
    };
    for (const auto& c : kCases) {
        const auto spoken = shell::SpokenTime(c.shown);
        if (c.spoken == nullptr) {
            EXPECT_FALSE(spoken) << c.shown;
        } else {
            // A reading wrongly refused becomes "?", so it fails as a mismatch next to the
            // expected words instead of reading an empty optional.
            EXPECT_EQ(spoken.value_or(L"?"), c.spoken) << c.shown;
        }
    }
}
