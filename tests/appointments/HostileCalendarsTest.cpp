// Calendars and folders that once stopped the program: each lies beside a good calendar, and
// the first window comes with the good appointment listed, before the clock's first tick.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/appointments/AppointmentsScreen.h"

namespace fs = std::filesystem;

namespace {

// Builds a calendar with one event whose subject is also its UID. `lines` must end in a newline,
// since END:VEVENT follows it directly. The text has bare line feeds: WriteCalendar converts them
// itself, while callers that open their own stream must pass it through Crlf, and doing both would
// double the carriage returns.
std::string OneEvent(const std::string& subject, const std::string& lines) {
    return "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//Test//EN\nBEGIN:VEVENT\nUID:" + subject +
           "\nDTSTAMP:20261201T000000Z\nSUMMARY:" + subject + "\n" + lines +
           "END:VEVENT\nEND:VCALENDAR\n";
}

// Start and end are equal, so each occurrence has zero length, and a series from here has run for
// seven years by the test's date.
const std::string kFrom2020 = "DTSTART:20200101T000000Z\nDTEND:20200101T000000Z\n";

// `make` runs after good.ics is written, so the calendar folder already exists when a case adds to
// it. `needsRoot` defaults to false, which lets the cases that need no special rights leave it
// out.
struct HostileCase {
    const char* name;
    std::string settings;
    // Lays the hostile part out; `calendar` is the calendar folder, `home` the test's folder.
    std::function<void(const fs::path& calendar, const fs::path& home)> make;
    bool needsRoot = false;
};

}  // namespace

class HostileCalendarTest : public AppointmentsScreenTest,
                            public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileCalendarTest, TheGoodAppointmentIsListedAtOnce) {
    const HostileCase& c = GetParam();
    if (c.needsRoot && geteuid() != 0) GTEST_SKIP() << "needs root to give a file away";
    WriteCalendar("good.ics", OneEvent("Good", "DTSTART:20270104T140000\nDTEND:20270104T150000\n"));
    // Reachable only through a way out of the calendar folder.
    const fs::path elsewhere = m_home / "elsewhere";
    fs::create_directories(elsewhere);
    // At 13:00 this event is still ahead and would be listed before Good, so following a link out
    // to it changes the result.
    std::ofstream(elsewhere / "other.ics", std::ios::binary)
        << Crlf(OneEvent("Elsewhere", "DTSTART:20270104T130000\nDTEND:20270104T133000\n"));
    c.make(CalendarFolder(), m_home);
    StartClock(c.settings);
    // The whole list is compared, so an extra line from the hostile part fails the test just as a
    // missing Good does.
    EXPECT_EQ(Lines(), std::vector<std::wstring>{L"Today 02:00p *Good"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileCalendarTest,
    ::testing::Values(
        HostileCase{"counted secondly rule from 2020", "",
                    [](const fs::path& calendar, const fs::path&) {
                        // A hundred million seconds are about 1157 days, so this series ends in
                        // early 2023. It has nothing to list in 2027, yet stepping through it to
                        // find that out takes a hundred million steps.
                        std::ofstream(calendar / "hostile.ics", std::ios::binary) << Crlf(OneEvent(
                            "Hostile", kFrom2020 + "RRULE:FREQ=SECONDLY;COUNT=100000000\n"));
                    }},
        HostileCase{"counted secondly rule with a BY part", "",
                    [](const fs::path& calendar, const fs::path&) {
                        // BYMINUTE=0 keeps 60 seconds of each hour, so the count lasts for over 33
                        // million hours and the series is still running at the test's date. Good
                        // is expected alone all the same.
                        std::ofstream(calendar / "hostile.ics", std::ios::binary) << Crlf(OneEvent(
                            "Hostile",
                            kFrom2020 + "RRULE:FREQ=SECONDLY;BYMINUTE=0;COUNT=2000000000\n"));
                    }},
        HostileCase{"hidden zero-length secondly series", "\"bClkInclZeroLenAppts\"=hex(4):00\n",
                    [](const fs::path& calendar, const fs::path&) {
                        // The rule has no end and zero-length appointments are left out, so no
                        // occurrence takes a line and the list never fills up to stop the reading.
                        std::ofstream(calendar / "hostile.ics", std::ios::binary)
                            << Crlf(OneEvent("Hostile", kFrom2020 + "RRULE:FREQ=SECONDLY\n"));
                    }},
        HostileCase{"link to proc", "",
                    [](const fs::path& calendar, const fs::path&) {
                        // On Linux, /proc holds links to the root folder and to the working
                        // folders of processes, so a walk that follows it can leave the calendar
                        // folder.
                        fs::create_directory_symlink("/proc", calendar / "proc");
                    }},
        HostileCase{"folder loop", "",
                    [](const fs::path& calendar, const fs::path&) {
                        fs::create_directories(calendar / "a");
                        // Through `a/loop` the same good.ics turns up at ever deeper paths. The
                        // walk has to end, and Good must be listed once.
                        fs::create_directory_symlink(calendar, calendar / "a" / "loop");
                    }},
        HostileCase{"file over the limit", "",
                    [](const fs::path& calendar, const fs::path&) {
                        const fs::path big = calendar / "big.ics";
                        // The stream is a temporary and closes with this statement, so the event
                        // is on disk before the file is grown.
                        std::ofstream(big, std::ios::binary)
                            << Crlf(OneEvent("Big", "DTSTART:20270104T120000\n"));
                        // Growing pads the file with zero bytes to 65 MiB. The event at its head
                        // is valid and due at 12:00, before Good, so its absence shows that the
                        // file was left out.
                        fs::resize_file(big, 65 * 1024 * 1024);
                    }},
        HostileCase{"file of another user", "",
                    [](const fs::path& calendar, const fs::path& home) {
                        // Their folder linked in, with a private calendar.
                        const fs::path theirs = home / "theirs";
                        fs::create_directories(theirs);
                        const fs::path file = theirs / "private.ics";
                        std::ofstream(file, std::ios::binary) << Crlf(
                            OneEvent("Theirs", "DTSTART:20270104T120000\nDTEND:20270104T130000\n"));
                        // Giving a file to another user ID needs root. Root can read it in spite
                        // of mode 0600, so the mode alone would not keep Theirs off the list.
                        ASSERT_EQ(chown(file.c_str(), 4321, 4321), 0);
                        ASSERT_EQ(chmod(file.c_str(), 0600), 0);
                        fs::create_directory_symlink(theirs, calendar / "theirs");
                    },
                    true}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ' || ch == '-') ch = '_';
        return name;
    });
