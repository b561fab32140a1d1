/*
 * Checks the conversion between calendar fields and the OLE automation date, a double that counts
 * days from 30 December 1899 with the time of day as its fraction. Fixed pairs pin down the scale,
 * and long loops of round trips then look for rounding errors. The remaining tests cover the
 * derived day numbers, the limits of the range and rounding to whole seconds.
 */
#include "platform/kernel/OleDate.h"

#include <gtest/gtest.h>

namespace {

// Narrows plain ints to the WORD fields, so the tables can also hold impossible dates such as
// month 13 or hour 24.
SYSTEMTIME Fields(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    SYSTEMTIME st;
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(mo);
    st.wDay = static_cast<WORD>(d);
    st.wHour = static_cast<WORD>(h);
    st.wMinute = static_cast<WORD>(mi);
    st.wSecond = static_cast<WORD>(s);
    return st;
}

TEST(OleDateTest, KnownDatesHaveTheirAutomationValues) {
    // For days before the epoch the whole part counts down but the fraction still counts forward:
    // -1.25 is day -1, 29 December, plus 0.25 of a day, which is 6:00. In the 2007 row 14:07:09 is
    // 50829 seconds, divided by 86400.
    struct Case {
        SYSTEMTIME st;
        double date;
    } cases[] = {
        {Fields(1899, 12, 30), 0.0},
        {Fields(1899, 12, 30, 12), 0.5},
        {Fields(1899, 12, 29, 6), -1.25},  // the fraction runs forward before the epoch day
        {Fields(1900, 1, 1), 2.0},
        {Fields(2007, 1, 5, 14, 7, 9), 39087.0 + (14 * 3600 + 7 * 60 + 9) / 86400.0},
        {Fields(9999, 12, 31), 2958465.0},
        {Fields(100, 1, 1), -657434.0},
    };
    for (const Case& c : cases) {
        // No row expects 123, so an output that was never written shows up.
        DATE date = 123;
        ASSERT_TRUE(SystemTimeToVariantTime(&c.st, &date)) << c.date;
        EXPECT_DOUBLE_EQ(date, c.date);
        SYSTEMTIME back;
        // The way back starts from the table's number, not from the result above, so an error in
        // one direction cannot cancel one in the other.
        ASSERT_TRUE(VariantTimeToSystemTime(c.date, &back)) << c.date;
        EXPECT_EQ(back.wYear, c.st.wYear);
        EXPECT_EQ(back.wMonth, c.st.wMonth);
        EXPECT_EQ(back.wDay, c.st.wDay);
        EXPECT_EQ(back.wHour, c.st.wHour);
        EXPECT_EQ(back.wMinute, c.st.wMinute);
        EXPECT_EQ(back.wSecond, c.st.wSecond);
    }
}

// Every second of a day the clock shows, and every day of a span around now, come back exact.
TEST(OleDateTest, EverySecondOfADayAndEveryDayOfDecadesRoundTrip) {
    auto roundTrips = [](const SYSTEMTIME& st) {
        DATE date = 0;
        SYSTEMTIME back;
        return SystemTimeToVariantTime(&st, &date) && VariantTimeToSystemTime(date, &back) &&
               back.wYear == st.wYear && back.wMonth == st.wMonth && back.wDay == st.wDay &&
               back.wHour == st.wHour && back.wMinute == st.wMinute && back.wSecond == st.wSecond;
    };
    // The second of the day is split into fields: 3661 becomes 1:01:01.
    for (int s = 0; s < 86400; ++s)
        ASSERT_TRUE(roundTrips(Fields(2038, 1, 19, s / 3600, s / 60 % 60, s % 60))) << s;
    // February is listed with 29 days and the loop below takes one off outside leap years: 2000
    // keeps 29 because 400 divides it, 2100 gets 28.
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int y = 1990; y <= 2100; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int d = 1;
                 d <= kDays[m - 1] - (m == 2 && !(y % 4 == 0 && (y % 100 || y % 400 == 0))); ++d)
                ASSERT_TRUE(roundTrips(Fields(y, m, d, 23, 59, 59))) << y << "-" << m << "-" << d;
}

TEST(OleDateTest, DayOfWeekAndDayOfYearComeWithTheFields) {
    UDATE u;
    // Weekdays count from Sunday as 0, so Friday is 5; the half day is noon and changes neither
    // number.
    ASSERT_EQ(VarUdateFromDate(39087.5, 0, &u), S_OK);  // Friday 5 January 2007
    EXPECT_EQ(u.st.wDayOfWeek, 5);
    EXPECT_EQ(u.wDayOfYear, 5);
    ASSERT_EQ(VarUdateFromDate(39447.0, 0, &u), S_OK);  // 31 December 2007
    EXPECT_EQ(u.wDayOfYear, 365);
    ASSERT_EQ(VarUdateFromDate(39813.0, 0, &u), S_OK);  // 31 December 2008, a leap year
    EXPECT_EQ(u.wDayOfYear, 366);
}

TEST(OleDateTest, FieldsOutOfRangeAreRefused) {
    DATE date = 7;
    // The rows put single fields just past their limits; 2007 is no leap year, and years 99 and
    // 10000 lie next to the valid span of 100 to 9999.
    for (const SYSTEMTIME& st :
         {Fields(2007, 2, 29), Fields(2007, 13, 1), Fields(2007, 1, 0), Fields(2007, 1, 1, 24),
          Fields(2007, 1, 1, 0, 60), Fields(2007, 1, 1, 0, 0, 60), Fields(99, 12, 31),
          Fields(10000, 1, 1)})
        EXPECT_FALSE(SystemTimeToVariantTime(&st, &date)) << st.wYear << "-" << st.wMonth;
    SYSTEMTIME st;
    // One day past 2958465, the value of 31 December 9999.
    EXPECT_FALSE(VariantTimeToSystemTime(2958466.0, &st));  // year 10000
    EXPECT_FALSE(VariantTimeToSystemTime(-657435.0, &st));  // year 99
    // This is NaN, which compares false with both limits, so a test for "too small or too large"
    // alone would let it through.
    EXPECT_FALSE(VariantTimeToSystemTime(0.0 / 0.0, &st));
    UDATE u;
    EXPECT_EQ(VarUdateFromDate(1e12, 0, &u), E_INVALIDARG);
}

TEST(OleDateTest, FractionsRoundToTheNearestSecond) {
    SYSTEMTIME st;
    // 86399.6 seconds round up to 86400, which has to carry into the next day: 31 December 1899 at
    // 0:00, not hour 24 of the 30th.
    ASSERT_TRUE(VariantTimeToSystemTime(1.0 - 0.4 / 86400, &st));  // 23:59:59.6 of day 0
    EXPECT_EQ(st.wDay, 31);
    EXPECT_EQ(st.wMonth, 12);
    EXPECT_EQ(st.wHour, 0);
}

}  // namespace
