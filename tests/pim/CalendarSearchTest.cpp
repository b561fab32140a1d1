// Appointments found in iCalendar text written the way calendar programs write it.
#include <gtest/gtest.h>

#include "tests/pim/CalendarTestSupport.h"

namespace {

// Outlook names its zones itself; only the VTIMEZONE says what they mean.
const char* const kOutlookBerlin =
    "BEGIN:VTIMEZONE\nTZID:W. Europe Standard Time\n"
    "BEGIN:STANDARD\nDTSTART:16011028T030000\nRRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=10\n"
    "TZOFFSETFROM:+0200\nTZOFFSETTO:+0100\nEND:STANDARD\n"
    "BEGIN:DAYLIGHT\nDTSTART:16010325T020000\nRRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=3\n"
    "TZOFFSETFROM:+0100\nTZOFFSETTO:+0200\nEND:DAYLIGHT\nEND:VTIMEZONE\n";

const char* const kOutlookNewYork =
    "BEGIN:VTIMEZONE\nTZID:Eastern Standard Time\n"
    "BEGIN:STANDARD\nDTSTART:16011104T020000\nRRULE:FREQ=YEARLY;BYDAY=1SU;BYMONTH=11\n"
    "TZOFFSETFROM:-0400\nTZOFFSETTO:-0500\nEND:STANDARD\n"
    "BEGIN:DAYLIGHT\nDTSTART:16010311T020000\nRRULE:FREQ=YEARLY;BYDAY=2SU;BYMONTH=3\n"
    "TZOFFSETFROM:-0500\nTZOFFSETTO:-0400\nEND:DAYLIGHT\nEND:VTIMEZONE\n";

const wchar_t* const kFromToday = L"([AllDayEvent] = false and [Start] >= \"1/6/2027\")";

std::string Event(const std::string& lines) {
    return "BEGIN:VEVENT\nDTSTAMP:20261201T100000Z\n" + lines + "END:VEVENT\n";
}

}  // namespace

// A weekly meeting (Thunderbird): one Monday cancelled with EXDATE, one moved to Tuesday
// afternoon, one cancelled by a replacement marked CANCELLED (as Google writes it), ending with
// UNTIL on the last Monday's start.
TEST_F(CalendarTest, WeeklySeriesKeepsItsExceptions) {
    const std::string series =
        "UID:team-1\nSUMMARY:Team\nDTSTART;TZID=Europe/Berlin:20261207T090000\n"
        "DTEND;TZID=Europe/Berlin:20261207T100000\n"
        "RRULE:FREQ=WEEKLY;UNTIL=20270208T080000Z;BYDAY=MO\n"
        "EXDATE;TZID=Europe/Berlin:20270118T090000\n";
    const std::string moved =
        "UID:team-1\nRECURRENCE-ID;TZID=Europe/Berlin:20270125T090000\nSUMMARY:Team (moved)\n"
        "DTSTART;TZID=Europe/Berlin:20270126T140000\nDTEND;TZID=Europe/Berlin:20270126T143000\n";
    const std::string cancelled =
        "UID:team-1\nRECURRENCE-ID:20270201T080000Z\nSTATUS:CANCELLED\nSUMMARY:Team\n"
        "DTSTART:20270201T080000Z\nDTEND:20270201T090000Z\n";
    // The replacements come first, as some programs write them.
    const auto events = Events(Calendar(Event(moved) + Event(cancelled) + Event(series)));
    EXPECT_EQ(
        Found(events, kFromToday),
        (std::vector<std::string>{"2027-01-11 09:00 60 Team", "2027-01-26 14:00 30 Team (moved)",
                                  "2027-02-08 09:00 60 Team"}));
    // Without expansion the series counts once, at its own start, and its replacements not at all.
    EXPECT_EQ(Found(events, L"[Start] >= \"12/1/2026\"", false),
              (std::vector<std::string>{"2026-12-07 09:00 60 Team"}));
}

// Rule forms: a count, a start that the rule does not produce, extra dates, a yearly all-day
// event, a rule libical cannot read (the event stays, once), and a search without a first day.
TEST_F(CalendarTest, RecurrenceForms) {
    struct Case {
        const char* lines;
        const wchar_t* restriction;
        std::vector<std::string> expected;
    } cases[] = {
        {"SUMMARY:Pills\nDTSTART:20270105T080000\nRRULE:FREQ=DAILY;COUNT=3\n",
         kFromToday,
         {"2027-01-06 08:00 0 Pills", "2027-01-07 08:00 0 Pills"}},
        {"SUMMARY:Gym\nDTSTART:20270105T090000\nDURATION:PT1H30M\n"
         "RRULE:FREQ=WEEKLY;BYDAY=WE;COUNT=2\nRDATE:20270120T090000,20270122T090000\n",
         L"[Start] >= \"1/5/2027\"",
         {"2027-01-05 09:00 90 Gym", "2027-01-06 09:00 90 Gym", "2027-01-13 09:00 90 Gym",
          "2027-01-20 09:00 90 Gym", "2027-01-22 09:00 90 Gym"}},
        {"SUMMARY:Birthday\nDTSTART;VALUE=DATE:19800107\nDTEND;VALUE=DATE:19800108\n"
         "RRULE:FREQ=YEARLY\n",
         L"[Start] >= \"1/6/2027\" and [Start] < \"1/1/2029\"",
         {"2027-01-07 00:00 1440 Birthday", "2028-01-07 00:00 1440 Birthday"}},
        {"SUMMARY:Birthday\nDTSTART;VALUE=DATE:19800107\nRRULE:FREQ=YEARLY\n", kFromToday, {}},
        {"SUMMARY:Odd\nDTSTART:20270110T100000\nRRULE:FREQ=SOMETIMES\n",
         kFromToday,
         {"2027-01-10 10:00 0 Odd"}},
        // No earliest start asked for: the rule is walked from its own start.
        {"SUMMARY:Run\nDTSTART;TZID=Europe/Berlin:20270105T070000\nRRULE:FREQ=WEEKLY\n",
         L"[Start] < \"1/20/2027\"",
         {"2027-01-05 07:00 0 Run", "2027-01-12 07:00 0 Run", "2027-01-19 07:00 0 Run"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        EXPECT_EQ(Found(Events(Calendar(Event(std::string("UID:x\n") + c.lines))), c.restriction),
                  c.expected);
    }
}

// Starts in a zone of the file, in a zone only libical knows, in UTC, floating (the user's own
// wall time) and in a zone nobody knows (read as the user's own), in start order; a weekly
// 09:00 in Berlin stays 09:00 there across the change to summer time.
TEST_F(CalendarTest, TimeZones) {
    const auto events = Events(Calendar(
        std::string(kOutlookNewYork) + kOutlookBerlin +
        Event("UID:1\nSUMMARY:New York call\nDTSTART;TZID=Eastern Standard Time:20270107T090000\n"
              "DTEND;TZID=Eastern Standard Time:20270107T093000\n") +
        Event("UID:2\nSUMMARY:UTC\nDTSTART:20270107T100000Z\nDTEND:20270107T101500Z\n") +
        Event("UID:3\nSUMMARY:Floating\nDTSTART:20270107T083000\nDTEND:20270107T090000\n") +
        Event("UID:4\nSUMMARY:Tokyo\nDTSTART;TZID=Asia/Tokyo:20270108T090000\n") +
        Event("UID:5\nSUMMARY:Nowhere\nDTSTART;TZID=Nowhere/Else:20270108T020000\n") +
        Event("UID:6\nSUMMARY:Outlook\nDTSTART;TZID=W. Europe Standard Time:20270322T090000\n"
              "DTEND;TZID=W. Europe Standard Time:20270322T100000\n"
              "RRULE:FREQ=WEEKLY;COUNT=2\n")));
    EXPECT_EQ(
        Found(events, kFromToday),
        (std::vector<std::string>{"2027-01-07 08:30 30 Floating", "2027-01-07 11:00 15 UTC",
                                  "2027-01-07 15:00 30 New York call", "2027-01-08 01:00 0 Tokyo",
                                  "2027-01-08 02:00 0 Nowhere", "2027-03-22 09:00 60 Outlook",
                                  "2027-03-29 08:00 60 Outlook"}));
    // The user's clock has no summer time (one hour east all year), Berlin has: the second
    // Monday is 07:00 UTC.
}

// Lengths from DTEND or DURATION, none for a start alone; all-day events are dates, or midnight
// to midnight marked by Outlook, and a restriction can leave them out.
TEST_F(CalendarTest, LengthsAndAllDayEvents) {
    const auto events = Events(Calendar(
        Event("UID:1\nSUMMARY:Reminder\nDTSTART:20270107T070000\n") +
        Event("UID:2\nSUMMARY:Same end\nDTSTART:20270107T071000\nDTEND:20270107T071000\n") +
        Event("UID:3\nSUMMARY:Duration\nDTSTART:20270107T072000\nDURATION:P1DT2H\n") +
        Event("UID:4\nSUMMARY:Holiday\nDTSTART;VALUE=DATE:20270107\nDTEND;VALUE=DATE:20270109\n") +
        Event("UID:5\nSUMMARY:Outlook day\nDTSTART:20270108T000000\nDTEND:20270109T000000\n"
              "X-MICROSOFT-CDO-ALLDAYEVENT:TRUE\n")));
    EXPECT_EQ(
        Found(events, kFromToday),
        (std::vector<std::string>{"2027-01-07 07:00 0 Reminder", "2027-01-07 07:10 0 Same end",
                                  "2027-01-07 07:20 1560 Duration"}));
    EXPECT_EQ(Found(events, L"[AllDayEvent] = true"),
              (std::vector<std::string>{"2027-01-07 00:00 2880 Holiday",
                                        "2027-01-08 00:00 1440 Outlook day"}));
}

// A file libical cannot read gives nothing; in a readable one, events without a start (or with
// a start that is no time) are left out and the others kept.
TEST_F(CalendarTest, BrokenInput) {
    EXPECT_FALSE(pim::CalendarFile::Parse("this is not a calendar\n"));
    EXPECT_FALSE(pim::CalendarFile::Parse(""));
    const auto events = Events(Calendar(Event("UID:1\nSUMMARY:No start\n") +
                                        Event("UID:2\nSUMMARY:Bad start\nDTSTART:tomorrow\n") +
                                        Event("UID:3\nSUMMARY:Good\nDTSTART:20270107T090000\n")));
    EXPECT_EQ(Found(events, kFromToday), (std::vector<std::string>{"2027-01-07 09:00 0 Good"}));
}

TEST(Restriction, Texts) {
    const int64_t jan5 = 1799107200;  // 2027-01-05 00:00 wall seconds
    struct Case {
        const wchar_t* text;
        bool parses;
        std::optional<bool> allDay;
        std::optional<int64_t> from, until;
    } cases[] = {
        {L"([AllDayEvent] = false and [Start] >= \"1/5/2027\")", true, false, jan5, {}},
        {L"[start] > \"1/5/2027 1:30 PM\" AND [allDayEvent] <> TRUE",
         true,
         false,
         jan5 + 13 * 3600 + 1800 + 1,
         {}},
        {L"[Start] = \"1/5/2027 12:00 am\"", true, {}, jan5, jan5 + 1},
        {L"[Start] <= \"1/5/2027 23:59\"", true, {}, {}, jan5 + 86340 + 1},
        {L"[Start] >= \"2/30/2027\"", false},
        {L"[Start] >= \"1/5/2027", false},
        {L"[Start] >= 1/5/2027", false},
        {L"([AllDayEvent] = false", false},
        {L"[Subject] = \"x\"", false},
        {L"[AllDayEvent] >= false", false},
        {L"[Start] >= \"1/5/2027 13:00 PM\"", false},
        {L"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        const auto r = pim::ParseRestriction(c.text);
        ASSERT_EQ(r.has_value(), c.parses);
        if (!r) continue;
        EXPECT_EQ(r->allDay, c.allDay);
        EXPECT_EQ(r->from, c.from);
        EXPECT_EQ(r->until, c.until);
    }
}
