// Finding the user's calendar files and reading them again only when they changed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/pim/CalendarFiles.h"
#include "platform/pim/CalendarStore.h"
#include "tests/kernel/TempFolder.h"
#include "tests/pim/CalendarTestSupport.h"

namespace fs = std::filesystem;

namespace {

std::string OneEvent(const std::string& subject, const std::string& start = "20270107T090000") {
    return Calendar("BEGIN:VEVENT\nUID:" + subject + "\nSUMMARY:" + subject + "\nDTSTART:" + start +
                    "\nEND:VEVENT\n");
}

std::vector<std::string> Names(const std::vector<pim::FoundFile>& found, const std::string& root) {
    std::vector<std::string> names;
    for (const auto& f : found) names.push_back(f.path.substr(root.size() + 1));
    return names;
}

}  // namespace

// Folders are searched in name order, links followed (a loop ends, a file reached twice counts
// once); only regular .ics files count, and a named file counts whatever its name.
TEST(CalendarFiles, SearchFollowsLinksOnce) {
    TempFolder home;
    WriteTextFile(home / "cal/b.ics", OneEvent("b"));
    WriteTextFile(home / "cal/a/work.ICS", OneEvent("work"));
    WriteTextFile(home / "cal/notes.txt", "not a calendar");
    WriteTextFile(home / "elsewhere/khal/x.ics", OneEvent("x"));
    WriteTextFile(home / "evolution.ics", OneEvent("evo"));
    fs::create_directory_symlink(home / "elsewhere/khal", home / "cal/khal");
    fs::create_directory_symlink(home / "cal", home / "cal/a/loop");
    fs::create_symlink(home / "cal/b.ics", home / "cal/c-link.ics");
    fs::create_symlink(home / "missing.ics", home / "cal/dangling.ics");
    ASSERT_EQ(mkfifo((home / "cal/fifo.ics").c_str(), 0600), 0);
    fs::create_directory(home / "cal/folder.ics");

    const auto found =
        pim::FindCalendarFiles({home / "cal", home / "evolution.ics", home / "absent"});
    EXPECT_EQ(Names(found, home.Path()),
              (std::vector<std::string>{"cal/a/work.ICS", "cal/b.ics", "cal/khal/x.ics",
                                        "evolution.ics"}));
}

TEST(CalendarFiles, DefaultSourcesFollowXdgDataHome) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    const std::string keep = saved ? saved : "";
    setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(pim::DefaultCalendarSources(),
              (std::vector<std::string>{"/data/vorlix/calendar",
                                        "/data/evolution/calendar/system/calendar.ics"}));
    if (saved) {
        setenv("XDG_DATA_HOME", keep.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

// A file is read again when its size or modification time changed, and only then: the same
// size with the old time put back is not noticed. A file that does not parse is left out until
// it changes; a removed file's events go.
TEST_F(CalendarTest, StoreReadsAFileAgainOnlyWhenItChanged) {
    TempFolder home;
    const std::string path = home / "cal/one.ics";
    WriteTextFile(path, OneEvent("Alpha"));
    WriteTextFile(home / "cal/bad.ics", "BEGIN:VCALENDAR\ngarbage");
    pim::CalendarStore store([&] { return std::vector<std::string>{home / "cal"}; });
    auto subjects = [&] {
        std::vector<std::string> s;
        for (const auto* e : store.Events()->events) s.push_back(e->subject);
        return s;
    };
    EXPECT_TRUE(store.Refresh());
    EXPECT_EQ(subjects(), std::vector<std::string>{"Alpha"});
    EXPECT_FALSE(store.Refresh());

    struct stat before {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    std::ofstream(path, std::ios::binary) << OneEvent("Omega");
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    EXPECT_FALSE(store.Refresh());
    EXPECT_EQ(subjects(), std::vector<std::string>{"Alpha"});

    const timespec later[2] = {before.st_atim, {before.st_mtim.tv_sec + 1, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), later, 0), 0);
    EXPECT_TRUE(store.Refresh());
    EXPECT_EQ(subjects(), std::vector<std::string>{"Omega"});

    WriteTextFile(home / "cal/bad.ics", OneEvent("Mended"));
    EXPECT_TRUE(store.Refresh());
    EXPECT_EQ(subjects(), (std::vector<std::string>{"Mended", "Omega"}));

    fs::remove(path);
    EXPECT_TRUE(store.Refresh());
    EXPECT_EQ(subjects(), std::vector<std::string>{"Mended"});
}
