// The clock screen's next appointments from the user's calendar files, as calendar programs
// write them, through the real object model and the real screen.
#include <filesystem>
#include <string>
#include <vector>

#include "res/resource.h"
#include "tests/appointments/AppointmentsScreen.h"

namespace {

// Thunderbird: a weekly team meeting on Tuesdays in Berlin time; 5 January cancelled, 12 January
// moved to the afternoon; a holiday (all-day); this morning's stand-up; the meeting of this
// minute; a zero-length reminder.
const char* const kThunderbird =
    "BEGIN:VCALENDAR\nPRODID:-//Mozilla.org/NONSGML Mozilla Calendar V1.1//EN\nVERSION:2.0\n"
    "BEGIN:VTIMEZONE\nTZID:Europe/Berlin\n"
    "BEGIN:DAYLIGHT\nTZOFFSETFROM:+0100\nTZOFFSETTO:+0200\nTZNAME:CEST\nDTSTART:19700329T020000\n"
    "RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=3\nEND:DAYLIGHT\n"
    "BEGIN:STANDARD\nTZOFFSETFROM:+0200\nTZOFFSETTO:+0100\nTZNAME:CET\nDTSTART:19701025T030000\n"
    "RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=10\nEND:STANDARD\nEND:VTIMEZONE\n"
    "BEGIN:VEVENT\nCREATED:20261201T090000Z\nDTSTAMP:20261201T090000Z\nUID:team@example.org\n"
    "SUMMARY:Team\nRRULE:FREQ=WEEKLY;BYDAY=TU\nEXDATE;TZID=Europe/Berlin:20270105T100000\n"
    "DTSTART;TZID=Europe/Berlin:20261208T100000\nDTEND;TZID=Europe/Berlin:20261208T110000\n"
    "END:VEVENT\n"
    "BEGIN:VEVENT\nDTSTAMP:20261201T090000Z\nUID:team@example.org\nSUMMARY:Team (moved)\n"
    "RECURRENCE-ID;TZID=Europe/Berlin:20270112T100000\n"
    "DTSTART;TZID=Europe/Berlin:20270112T160000\nDTEND;TZID=Europe/Berlin:20270112T170000\n"
    "END:VEVENT\n"
    "BEGIN:VEVENT\nDTSTAMP:20261201T090000Z\nUID:holiday@example.org\nSUMMARY:Holiday\n"
    "DTSTART;VALUE=DATE:20270104\nDTEND;VALUE=DATE:20270105\nTRANSP:TRANSPARENT\nEND:VEVENT\n"
    "BEGIN:VEVENT\nDTSTAMP:20261201T090000Z\nUID:standup@example.org\nSUMMARY:Standup\n"
    "DTSTART;TZID=Europe/Berlin:20270104T080000\nDTEND;TZID=Europe/Berlin:20270104T081500\n"
    "END:VEVENT\n"
    "BEGIN:VEVENT\nDTSTAMP:20261201T090000Z\nUID:now@example.org\nSUMMARY:Review\n"
    "DTSTART:20270104T103000Z\nDTEND:20270104T110000Z\nEND:VEVENT\n"
    "BEGIN:VEVENT\nDTSTAMP:20261201T090000Z\nUID:call@example.org\nSUMMARY:Call mum\n"
    "DTSTART:20270104T140000\nDTEND:20270104T140000\nEND:VEVENT\n"
    "END:VCALENDAR\n";

// Outlook: a call in New York time, 09:00 there is 15:00 here.
const char* const kOutlook =
    "BEGIN:VCALENDAR\nPRODID:-//Microsoft Corporation//Outlook 16.0 MIMEDIR//EN\nVERSION:2.0\n"
    "METHOD:PUBLISH\nBEGIN:VTIMEZONE\nTZID:Eastern Standard Time\n"
    "BEGIN:STANDARD\nDTSTART:16011104T020000\nRRULE:FREQ=YEARLY;BYDAY=1SU;BYMONTH=11\n"
    "TZOFFSETFROM:-0400\nTZOFFSETTO:-0500\nEND:STANDARD\n"
    "BEGIN:DAYLIGHT\nDTSTART:16010311T020000\nRRULE:FREQ=YEARLY;BYDAY=2SU;BYMONTH=3\n"
    "TZOFFSETFROM:-0500\nTZOFFSETTO:-0400\nEND:DAYLIGHT\nEND:VTIMEZONE\n"
    "BEGIN:VEVENT\nCLASS:PUBLIC\nDTSTAMP:20261220T101010Z\nUID:040000008200E00074C5B7101A82E008\n"
    "SUMMARY;LANGUAGE=en-us:New York sync\n"
    "DTSTART;TZID=Eastern Standard Time:20270104T090000\n"
    "DTEND;TZID=Eastern Standard Time:20270104T093000\nX-MICROSOFT-CDO-ALLDAYEVENT:FALSE\n"
    "END:VEVENT\nEND:VCALENDAR\n";

// One row of the list test. `settings` is added to the registry text that StartClock writes,
// `first` is a prefix of the expected lines, `count` is the length of the whole list and
// `selection` is a zero-based index into it. A row needs `first.size() <= count` and `selection <
// count`, because the test slices and indexes the list by them.
struct ListCase {
    const char* name;
    std::string settings;
    std::vector<std::wstring> first;  // the first lines
    size_t count;
    int selection;
};

}  // namespace

class AppointmentListTest : public AppointmentsScreenTest,
                            public ::testing::WithParamInterface<ListCase> {};

// The calendars are laid out before StartClock, because the lines compared here come from the read
// made at the start and the clock is never advanced. One good file lies in a subfolder and one at
// the top, so the list also shows that both places are read and merged by start time.
TEST_P(AppointmentListTest, ListsTheNextAppointments) {
    const ListCase& c = GetParam();
    WriteCalendar("thunderbird/personal.ics", kThunderbird);
    WriteCalendar("outlook.ics", kOutlook);
    // No row expects a line from this file, and the other two must still be listed in full beside
    // it.
    WriteCalendar("broken.ics", "BEGIN:VCALENDAR\nthis is not iCalendar\n");
    StartClock(c.settings);
    const std::vector<std::wstring> lines = Lines();
    // An assertion that ends the test, because the lines below form `begin() + first.size()` and
    // index by `selection`, which would run past the end of a shorter list.
    ASSERT_EQ(lines.size(), c.count);
    EXPECT_EQ(
        std::vector<std::wstring>(lines.begin(), lines.begin() + static_cast<long>(c.first.size())),
        c.first);
    EXPECT_EQ(Selection(), c.selection);
    // The box shows the selected line as its own text: with selection 1 in the first row that is
    // "Today 11:30a *Review".
    EXPECT_EQ(ControlText(ClockWindow(), IDC_CLK_APPOINTMENTS),
              lines[static_cast<size_t>(c.selection)]);
}

// Now is 11:30:20 local, an hour east of UTC. Review starts at 10:30Z, which is 11:30 here, and
// still counts as upcoming in its own minute. New York's 09:00 is 14:00Z, so 15:00 here. Team
// skips the cancelled 5 January, stands at 16:00 on the 12th and goes on weekly without an end,
// which fills the list to 20. Without recurrences the moved meeting goes too, leaving four lines.
// The all-day holiday is in no list.
INSTANTIATE_TEST_SUITE_P(
    Settings, AppointmentListTest,
    ::testing::Values(
        ListCase{"twenty",
                 "",
                 {L"Today 08:00a Standup", L"Today 11:30a *Review", L"Today 02:00p *Call mum",
                  L"Today 03:00p New York sync", L"1/12 04:00p Team (moved)", L"1/19 10:00a Team",
                  L"1/26 10:00a Team"},
                 20,
                 1},
        ListCase{"one", "\"iNumAppts\"=dword:00000001\n", {L"Today 08:00a Standup"}, 1, 0},
        ListCase{"no zero-length",
                 "\"bClkInclZeroLenAppts\"=hex(4):00\n\"bClkFirstNonZeroAppt\"=hex(4):00\n",
                 {L"Today 08:00a Standup", L"Today 11:30a *Review", L"Today 03:00p New York sync",
                  L"1/12 04:00p Team (moved)"},
                 20,
                 1},
        ListCase{"zero-length first",
                 "\"bClkFirstNonZeroAppt\"=hex(4):00\n",
                 {L"Today 08:00a Standup", L"Today 11:30a *Review", L"Today 02:00p *Call mum"},
                 20,
                 2},
        ListCase{"no recurrences",
                 "\"bClkRecurringAppts\"=hex(4):00\n",
                 {L"Today 08:00a Standup", L"Today 11:30a *Review", L"Today 02:00p *Call mum",
                  L"Today 03:00p New York sync"},
                 4,
                 1}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "no
        // zero-length" becomes "no_zero_length". Two rows must not end up with the same name.
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ' || ch == '-') ch = '_';
        return name;
    });

// The schedule looks again every iRefreshTime seconds, the button at once; only a changed file
// is read again, and a calendar folder that is gone leaves the box empty.
TEST_F(AppointmentsScreenTest, RefreshesOnScheduleAndOnTheButton) {
    // The value is hexadecimal: 0x0a is a refresh period of 10 seconds.
    StartClock("\"iRefreshTime\"=dword:0000000a\n");
    EXPECT_TRUE(Lines().empty());
    WriteCalendar("a.ics",
                  "BEGIN:VCALENDAR\nVERSION:2.0\nBEGIN:VEVENT\nUID:1\nSUMMARY:Lunch\n"
                  "DTSTART:20270104T123000\nDTEND:20270104T133000\nEND:VEVENT\nEND:VCALENDAR\n");
    // Five of the ten seconds have passed, so the file is on disk but no look is due yet and the
    // box must stay empty.
    Session().Advance(5000);
    WaitForAppointments();
    EXPECT_TRUE(Lines().empty());
    // Eleven seconds in all, just past the period. Advancing only makes the refresh due; the
    // reader answers from its own thread in real time, so the wait must come before the lines are
    // compared.
    Session().Advance(6000);
    WaitForAppointments();
    EXPECT_EQ(Lines(), std::vector<std::wstring>{L"Today 12:30p *Lunch"});

    std::filesystem::remove_all(CalendarFolder());
    // The clock is not advanced here, so only the button can have caused this read. Without the
    // wait after it the box could still show the old Lunch line.
    ASSERT_TRUE(Session().TapControl(ClockWindow(), IDC_CLK_REFRESH));
    WaitForAppointments();
    EXPECT_TRUE(Lines().empty());
}

// Turning on "Show next" in the clock settings fills the box at the next tick, not a refresh
// period later.
TEST_F(AppointmentsScreenTest, ShowNextTurnedOnFillsTheBoxAtTheNextTick) {
    // The file is there before the program starts, so the setting alone decides whether Lunch is
    // listed.
    WriteCalendar("a.ics",
                  "BEGIN:VCALENDAR\nVERSION:2.0\nBEGIN:VEVENT\nUID:1\nSUMMARY:Lunch\n"
                  "DTSTART:20270104T123000\nDTEND:20270104T133000\nEND:VEVENT\nEND:VCALENDAR\n");
    // Written directly rather than through StartClock, which puts `bClkShowNextAppt` on in the
    // registry and would fill the box from the start.
    WriteRegistry(
        "\"bClkStartup\"=hex(4):01\n\"bClkShowNextAppt\"=hex(4):00\n"
        "\"bClkDigitalClock\"=hex(4):01\n\"bClkAnalogClock\"=hex(4):00\n");
    // The same moment and offset as in StartClock, so 12:30 local is still an hour ahead and Lunch
    // gets its "*".
    host::TestSession::Options options;
    options.utcMs = kNowUtc;
    options.localOffsetSeconds = 3600;
    Start(options);
    ASSERT_NE(ClockWindow(), nullptr);
    HWND dialog = OpenSettings(L"Clock");
    // Makes sure the tap below goes to the settings dialog and not to the clock screen itself.
    ASSERT_NE(dialog, ClockWindow());
    ASSERT_TRUE(Session().TapControl(dialog, IDC_CS_SHOW_NEXT));
    TapDone();
    // A single second, so one tick has to be enough; waiting for a later refresh would leave the
    // box empty here.
    Session().Advance(1000);
    WaitForAppointments();
    EXPECT_EQ(Lines(), std::vector<std::wstring>{L"Today 12:30p *Lunch"});
}
