// Hostile calendars cost a bounded amount: rules whose walk from their start would take
// minutes, files far larger than real exports, and folders that lead into the whole machine.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/pim/CalendarFiles.h"
#include "platform/pim/CalendarLines.h"
#include "tests/kernel/TempFolder.h"
#include "tests/pim/CalendarTestSupport.h"

namespace fs = std::filesystem;

namespace {

const wchar_t* const kFromToday = L"([AllDayEvent] = false and [Start] >= \"1/6/2027\")";

std::string Event(const std::string& uid, const std::string& lines) {
    return "BEGIN:VEVENT\nUID:" + uid + "\nSUMMARY:" + uid + "\nDTSTAMP:20261201T100000Z\n" +
           lines + "END:VEVENT\n";
}

// Today 15:00 local, in a file of its own.
std::string GoodCalendar() {
    return Calendar(Event("Good", "DTSTART:20270106T150000\nDTEND:20270106T160000\n"));
}

}  // namespace

class CalendarBoundsTest : public CalendarTest {
  protected:
    // The good calendar and `hostile`, as two files of one list.
    std::shared_ptr<pim::EventList> TwoFiles(const std::string& hostile) {
        auto list = std::make_shared<pim::EventList>();
        for (const std::string& text : {hostile, GoodCalendar()}) {
            std::shared_ptr<const pim::CalendarFile> file = pim::CalendarFile::Parse(text);
            EXPECT_TRUE(file);
            if (file) list->Add(file);
        }
        return list;
    }
};

// Counted rules from years back skip to the window by arithmetic and keep their count; rules
// that libical would have to walk for minutes spend their file's budget, and the file is left
// out (once said) while the good file's appointment is found.
TEST_F(CalendarBoundsTest, RecurrenceWalksAreBounded) {
    struct Case {
        const char* name;
        std::string rule;  // DTSTART, DTEND and RRULE lines
        std::vector<std::string> first;
        bool skipped;
    };
    const std::string from2020 = "DTSTART:20200101T000000Z\nDTEND:20200101T000000Z\n";
    const Case cases[] = {
        {"secondly, counted, ended in 2023",
         from2020 + "RRULE:FREQ=SECONDLY;COUNT=100000000\n",
         {"2027-01-06 15:00 60 Good"},
         false},
        {"minutely, counted, runs on",
         from2020 + "RRULE:FREQ=MINUTELY;COUNT=100000000\n",
         {"2027-01-06 00:00 0 Hostile", "2027-01-06 00:01 0 Hostile"},
         false},
        {"two-weekly, counted, five left",
         "DTSTART:20261104T090000\nDTEND:20261104T100000\n"
         "RRULE:FREQ=WEEKLY;INTERVAL=2;COUNT=10\n",
         {"2027-01-06 15:00 60 Good", "2027-01-13 09:00 60 Hostile", "2027-01-27 09:00 60 Hostile",
          "2027-02-10 09:00 60 Hostile", "2027-02-24 09:00 60 Hostile",
          "2027-03-10 09:00 60 Hostile"},
         false},
        {"secondly with a BY part, counted",
         from2020 + "RRULE:FREQ=SECONDLY;BYMINUTE=0,30;COUNT=2000000000\n",
         {"2027-01-06 15:00 60 Good"},
         true},
        {"minutely on a day that never comes",
         from2020 + "RRULE:FREQ=MINUTELY;BYMONTH=2;BYMONTHDAY=30\n",
         {"2027-01-06 15:00 60 Good"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto list = TwoFiles(Calendar(Event("Hostile", c.rule)));
        ::testing::internal::CaptureStderr();
        const std::vector<std::string> found = Found(list, kFromToday, true, c.first.size());
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(found, c.first);
        EXPECT_EQ(said.find("skipped") != std::string::npos, c.skipped) << said;
        // Left out from then on, without a second line.
        ::testing::internal::CaptureStderr();
        Found(list, kFromToday, true, c.first.size());
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    }
}

// A search that walks on along a secondly series (the screen would skip every occurrence when
// zero-length appointments are hidden) ends when the file's budget is spent.
TEST_F(CalendarBoundsTest, ListingAlongASecondlySeriesEnds) {
    const auto list = TwoFiles(Calendar(Event(
        "Hostile", "DTSTART:20200101T000000Z\nDTEND:20200101T000000Z\nRRULE:FREQ=SECONDLY\n")));
    const auto r = pim::ParseRestriction(kFromToday);
    ASSERT_TRUE(r);
    pim::AppointmentSearch search(list, *r, true);
    ::testing::internal::CaptureStderr();
    size_t found = 0;
    while (search.At(found)) ++found;
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("skipped"), std::string::npos);
    EXPECT_LT(found, pim::StepBudget::kStepsPerFile);
    EXPECT_GT(found, 50000u);  // past the good appointment at 15:00
}

// A file over the limit is not read (a sparse one costs no disk); a line far longer than any
// real one keeps its beginning; the line source hands out what fgets would.
TEST_F(CalendarTest, FilesAreBounded) {
    TempFolder home;
    const std::string big = home / "big.ics";
    WriteTextFile(big, GoodCalendar());
    ASSERT_EQ(truncate(big.c_str(), pim::kMaxCalendarFileBytes + 1), 0);
    pim::FileStamp stamp;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(pim::CalendarFile::Read(big, &stamp), nullptr);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(big), std::string::npos) << said;
    EXPECT_EQ(stamp.size, static_cast<off_t>(pim::kMaxCalendarFileBytes + 1));

    // A 1 MB subject, folded as calendar programs fold, then the rest of the event.
    std::string subject = "SUMMARY:Long";
    for (size_t i = 0; i < 1024 * 1024 / 74; ++i) subject += "\n " + std::string(73, 'x');
    const std::string path = home / "long.ics";
    WriteTextFile(path, Calendar("BEGIN:VEVENT\nUID:1\n" + subject +
                                 "\nDTSTART:20270106T150000\nDTEND:20270106T160000\nEND:VEVENT\n"));
    const auto file = pim::CalendarFile::Read(path, &stamp);
    ASSERT_TRUE(file);
    ASSERT_EQ(file->Events().size(), 1u);
    EXPECT_LE(file->Events()[0].subject.size(), pim::CalendarLines::kMaxLineBytes);
    EXPECT_EQ(file->Events()[0].subject.substr(0, 6), "Longxx");
    EXPECT_EQ(file->Path(), path);

    // What reaches libical, through a buffer smaller than a line: the event's subject with its
    // continuation, the zone whole; not the description, the alarm, the to-do, the names.
    pim::CalendarLines lines(std::string_view(
        "BEGIN:VCALENDAR\r\nX-WR-CALNAME:Work\r\nBEGIN:VTIMEZONE\r\nTZID:Here\r\n"
        "BEGIN:STANDARD\r\nTZOFFSETTO:+0100\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"
        "BEGIN:VEVENT\r\nSUMMARY:Long\r\n  subject\r\nDESCRIPTION:Not\r\n needed\r\n"
        "dtstart;TZID=Here:20270106T150000\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\n"
        "END:VALARM\r\nEND:VEVENT\r\nBEGIN:VTODO\r\nSUMMARY:Todo\r\nEND:VTODO\r\n"
        "END:VCALENDAR"));
    char out[4];
    std::string taken;
    while (lines.Next(out, sizeof out)) taken += out;
    EXPECT_EQ(taken,
              "BEGIN:VCALENDAR\r\nBEGIN:VTIMEZONE\r\nTZID:Here\r\nBEGIN:STANDARD\r\n"
              "TZOFFSETTO:+0100\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\nBEGIN:VEVENT\r\n"
              "SUMMARY:Long\r\n  subject\r\ndtstart;TZID=Here:20270106T150000\r\n"
              "END:VEVENT\r\nEND:VCALENDAR");
    // Two calendars in one file, in lower case, both read.
    const auto two = pim::CalendarFile::Parse(
        Calendar(Event("One", "DTSTART:20270106T150000\n")) +
        "begin:vcalendar\r\nbegin:vevent\r\nuid:2\r\nsummary:Two\r\ndtstart:20270107T150000\r\n"
        "end:vevent\r\nend:vcalendar\r\n");
    ASSERT_TRUE(two);
    EXPECT_EQ(two->Events().size(), 2u);
}

// Links are followed, but not into pseudo-file systems; folders deeper than the bound are not
// entered; another user's file is read only when everybody may read it.
TEST(CalendarFiles, SearchIsBounded) {
    TempFolder home;
    const std::string cal = home / "cal";
    WriteTextFile(cal + "/own.ics", "x");
    for (const char* pseudo : {"/proc", "/sys", "/dev"})
        fs::create_directory_symlink(pseudo, cal + "/link" + (pseudo + 1));
    std::string deep = cal;
    for (int level = 1; level <= pim::kMaxCalendarDepth + 1; ++level) {
        deep += "/d";
        if (level == pim::kMaxCalendarDepth - 1) WriteTextFile(deep + "/reached.ics", "x");
    }
    WriteTextFile(deep + "/too-deep.ics", "x");
    std::vector<std::string> expected = {"cal/d/d/d/d/d/d/d/d/d/d/d/d/d/d/d/reached.ics",
                                         "cal/own.ics"};
    if (geteuid() == 0) {
        // Another user's: one private, one for everybody.
        WriteTextFile(cal + "/theirs-private.ics", "x");
        WriteTextFile(cal + "/theirs-shared.ics", "x");
        ASSERT_EQ(chown((cal + "/theirs-private.ics").c_str(), 4321, 4321), 0);
        ASSERT_EQ(chmod((cal + "/theirs-private.ics").c_str(), 0600), 0);
        ASSERT_EQ(chown((cal + "/theirs-shared.ics").c_str(), 4321, 4321), 0);
        ASSERT_EQ(chmod((cal + "/theirs-shared.ics").c_str(), 0644), 0);
        expected.push_back("cal/theirs-shared.ics");
    }
    std::vector<std::string> names;
    for (const auto& f : pim::FindCalendarFiles({cal}))
        names.push_back(f.path.substr(home.Path().size() + 1));
    EXPECT_EQ(names, expected);
}

// The count of files taken ends a search through a folder of more calendars than anyone keeps.
TEST(CalendarFiles, SearchEndsAtTheFileCount) {
    TempFolder home;
    const std::string cal = home / "cal";
    fs::create_directories(cal);
    for (size_t i = 0; i < pim::kMaxCalendarFiles + 5; ++i)
        std::ofstream(cal + "/e" + std::to_string(i) + ".ics") << "x";
    std::string cutShort;
    EXPECT_EQ(pim::FindCalendarFiles({cal, home / "other.ics"}, &cutShort).size(),
              pim::kMaxCalendarFiles);
    EXPECT_EQ(cutShort, cal);
}
