/*
 * Feeds patterns and dates to CDateTimeFormat and compares the text it builds with the expected
 * wide string. The tables of cases go through ExpectAll and Format, which makes a new formatter
 * for each case, so no date or result carries over. The invalid-date test keeps one formatter
 * across calls instead, because it checks what that object remembers. Each test picks its locale
 * first: weekday and month names come from it, while the tests in the C locale check lengths,
 * quotes, week numbers and limits.
 */
#include "clock/DateTimeFormat.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/program/TimeLocale.h"

namespace {

struct Case {
    const wchar_t* pattern;
    const wchar_t* expected;
};

// Friday 5 January 2007, 14:07:09 unless a case says otherwise.
std::wstring Format(const wchar_t* pattern, const COleDateTime& when = {2007, 1, 5, 14, 7, 9}) {
    CDateTimeFormat format;
    format.SetDateTime(when);
    format.Format(pattern);
    return format.GetString();
}

void ExpectAll(std::initializer_list<Case> cases,
               const COleDateTime& when = {2007, 1, 5, 14, 7, 9}) {
    // EXPECT lets the remaining cases run after a mismatch, and the pattern in the message tells
    // which row failed.
    for (const Case& c : cases) EXPECT_EQ(Format(c.pattern, when), c.expected) << c.pattern;
}

class DateTimeFormatTest : public TimeLocaleTest {};

TEST_F(DateTimeFormatTest, EnglishNamesAndNumbers) {
    USE_LOCALE_OR_SKIP("en_US.UTF-8");
    ExpectAll({
        {L"ddd MMM dd", L"Fri Jan 05"},
        {L"ddd\nMMM dd", L"Fri\nJan 05"},
        {L"dddd d MMMM", L"Friday 5 January"},
        {L"d/M/yy", L"5/1/07"},
        {L"yyyy y", L"2007 2007"},
        {L"H:mm:ss", L"14:07:09"},
        {L"h:mm t", L"2:07 P"},
        {L"hh tt", L"02 PM"},
        {L"q", L"1"},
        {L"'Week' w", L"Week 2"},
    });
    // Half past midnight gives hour 0, not 12, noon stays 12, and 13:05 becomes 01. The designator
    // turns to PM at 12:00.
    ExpectAll({{L"tt", L"AM"}, {L"t", L"A"}, {L"hh:mm", L"00:30"}, {L"h", L"0"}},
              COleDateTime(2007, 1, 5, 0, 30, 0));
    ExpectAll({{L"hh", L"12"}, {L"tt", L"PM"}}, COleDateTime(2007, 1, 5, 12, 0, 0));
    ExpectAll({{L"hh", L"01"}}, COleDateTime(2007, 1, 5, 13, 5, 0));
}

TEST_F(DateTimeFormatTest, GermanNamesFromTheLocale) {
    USE_LOCALE_OR_SKIP("de_DE.UTF-8");
    ExpectAll({{L"ddd MMM dd", L"Fr Jan 05"}, {L"dddd, d. MMMM yyyy", L"Freitag, 5. Januar 2007"}});
    ExpectAll({{L"ddd\nMMM dd", L"Mo\nMär 05"}, {L"MMMM", L"März"}},
              COleDateTime(2007, 3, 5, 9, 0, 0));
    // The locale has no designators.
    EXPECT_EQ(Format(L"H:mm tt"), L"14:07 ");
}

TEST_F(DateTimeFormatTest, FrenchNamesFromTheLocale) {
    USE_LOCALE_OR_SKIP("fr_FR.UTF-8");
    ExpectAll({{L"ddd MMM dd", L"ven. janv. 05"}, {L"dddd d MMMM", L"vendredi 5 janvier"}});
    ExpectAll({{L"ddd MMM dd", L"mar. déc. 25"}}, COleDateTime(2007, 12, 25, 0, 0, 0));
}

TEST_F(DateTimeFormatTest, LengthsWithoutAMeaningGiveQuestionMarks) {
    ASSERT_TRUE(UseLocale("C"));
    // Three question marks replace the whole run whatever its length, so ddddd and qq give the
    // same text. In the era row just the two spaces between the three runs are left.
    ExpectAll({
        {L"yyy", L"???"},
        {L"ddddd", L"???"},
        {L"qq", L"???"},
        {L"www", L"???"},
        {L"HHH mmm sss", L"??? ??? ???"},
        {L"ttt", L"???"},
        {L"g gg ggggg", L"  "},  // the era gives nothing at any length
    });
}

TEST_F(DateTimeFormatTest, QuotesAndLiteralText) {
    ASSERT_TRUE(UseLocale("C"));
    ExpectAll({
        {L"'d' d", L"d 5"},      // a letter between quotes is text
        {L"'dd''MM'", L"ddMM"},  // quotes end and start again
        {L"dd-MM", L"05-01"},
        {L"<dd>", L"<05>"},                 // text after the last token is written too
        {L"dd 'unclosed", L"05 unclosed"},  // and the text of a quote never closed
        {L"", L""},
        {L"<-> ,;", L"<-> ,;"},
    });
}

TEST_F(DateTimeFormatTest, WeekNumbersCountFromTheWeekdayOfTheFirstOfJanuary) {
    ASSERT_TRUE(UseLocale("C"));
    // 2007 began on a Monday: (day of year + 1 + 1) / 7 + 1.
    ExpectAll({{L"w", L"1"}}, COleDateTime(2007, 1, 4, 0, 0, 0));
    // Day 5 gives (5 + 1 + 1) / 7 + 1 = 2, while day 4 gives 6 / 7 + 1 = 1 in integer division.
    // The second w pads to two digits.
    ExpectAll({{L"ww", L"02"}}, COleDateTime(2007, 1, 5, 0, 0, 0));
    // Day 365 gives 367 / 7 = 52, plus 1 is 53.
    ExpectAll({{L"w", L"53"}}, COleDateTime(2007, 12, 31, 0, 0, 0));
}

TEST_F(DateTimeFormatTest, AnInvalidDateKeepsTheOneBefore) {
    ASSERT_TRUE(UseLocale("C"));
    CDateTimeFormat format;
    format.Format(L"yyyy-MM-dd HH:mm:ss");
    EXPECT_STREQ(format.GetString(), L"1899-12-30 00:00:00");  // the value after construction
    format.SetDateTime(COleDateTime(2007, 2, 30, 0, 0, 0));    // no such day
    // The shorter result also shows that a second Format replaces the text of the first.
    format.Format(L"yyyy-MM-dd");
    EXPECT_STREQ(format.GetString(), L"1899-12-30");
    format.SetDateTime(COleDateTime(2007, 2, 28, 0, 0, 0));
    format.Format(L"yyyy-MM-dd");
    EXPECT_STREQ(format.GetString(), L"2007-02-28");
}

TEST_F(DateTimeFormatTest, LongOutputIsCutAtTheResultBuffer) {
    ASSERT_TRUE(UseLocale("C"));
    const std::wstring literal(300, L'x');
    EXPECT_EQ(Format(literal.c_str()), std::wstring(255, L'x'));
    // A literal run longer than its buffer goes out whole, in order.
    const std::wstring run = std::wstring(200, L'.') + L"dd";
    // 200 dots and two digits stay below the limit of 255, so nothing is cut here.
    EXPECT_EQ(Format(run.c_str()), std::wstring(200, L'.') + L"05");
}

}  // namespace
