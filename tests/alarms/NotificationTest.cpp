/*
 * Exercises scheduled starts end to end: requests go in through the notification calls, land in a
 * database file, and are served by separate waiter processes that start a script when its time
 * comes. The fixture points the environment at a private state folder and a freshly built waiter,
 * so results are read from outside: the database on disk, the process list, and a marker file the
 * script leaves. Environment variables have to be set before the first request, and waiters have
 * to be ended before the folders go. The later tests work on the store, its line format and the
 * record of shown notices directly, without waiters.
 */
#include "platform/kernel/Notification.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/kernel/Module.h"
#include "platform/kernel/NotificationStore.h"
#include "platform/kernel/ScheduledWaiter.h"
#include "platform/kernel/ShownNotices.h"
#include "platform/kernel/Utf8.h"
#include "tests/alarms/AlarmTestSupport.h"

namespace {

using kernel::notification::Database;
using kernel::notification::Entry;
using kernel::notification::NotificationStore;

// Each test gets its own state folder (so its own database) and the waiter of this build.
class NotificationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ::setenv("XDG_STATE_HOME", m_state.Path().c_str(), 1);
        ::setenv("VORLIX_WAITER", alarmtest::BuiltWaiterPath().c_str(), 1);
        m_app = m_files.File("app");
        // A bare name, because the file wait takes folder and name apart; the script gets the full
        // path.
        m_marker = "started";
        alarmtest::WriteMarkerScript(m_app, m_files.File(m_marker));
        m_wideApp = kernel::Utf8ToWide(m_app);
    }
    // Runs while both folders still exist, since members are destroyed after it. The process list
    // is read twice: once to signal, once to wait up to 10 seconds for those still there. A waiter
    // that ends between listing and waiting counts as ended.
    void TearDown() override {
        // No waiter may outlive its test.
        for (const pid_t pid : WaiterProcesses()) ::kill(pid, SIGTERM);
        // ... and is gone before the next test starts.
        for (const pid_t pid : WaiterProcesses()) EXPECT_TRUE(alarmtest::WaitForExit(pid, 10000));
    }

    std::string DatabasePath() const { return NotificationStore().DatabasePath(); }
    // Gives 0 when the application has no waiter, which ProcessAlive reports as not alive.
    pid_t WaiterOf(const std::string& application) const {
        return kernel::notification::RunningWaiter(DatabasePath(), application);
    }
    // The waiter processes of this test's database, found by their argument vectors.
    std::vector<pid_t> WaiterProcesses() const {
        std::vector<pid_t> pids;
        std::error_code ignored;
        for (const auto& proc : std::filesystem::directory_iterator("/proc", ignored)) {
            const std::string name = proc.path().filename();
            // Process folders in /proc have all-digit names; this drops the likes of "self" and
            // "meminfo", and makes the stoi below valid.
            if (name.find_first_not_of("0123456789") != std::string::npos) continue;
            // A process may end while it is looked at.
            std::string cmdline;
            try {
                std::ifstream in(proc.path() / "cmdline", std::ios::binary);
                cmdline.assign(std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>());
            } catch (const std::exception&) {
                continue;
            }
            // The kernel ends each argument with a zero byte, and each zero opens a new string
            // here. "w", 0, "db", 0 becomes "w", "db" and an empty last string, so a size of 2
            // alone does not prove a second argument; the comparison with the path does.
            std::vector<std::string> args(1);
            for (char c : cmdline) {
                if (c) {
                    args.back().push_back(c);
                } else {
                    args.emplace_back();
                }
            }
            // The program is matched by its ending, as it is started by a full path. The database
            // path tells this test's waiters from those of tests running at the same time. A
            // process that has ended but was not reaped has an empty command line and is not
            // listed.
            if (args.size() >= 2 && args[0].ends_with("vorlix-waiter") && args[1] == DatabasePath())
                pids.push_back(std::stoi(name));
        }
        return pids;
    }

    // Reads the file anew at each call, so it shows what was really stored, including changes made
    // by a waiter process.
    std::vector<Entry> Entries() {
        Database database;
        EXPECT_TRUE(NotificationStore().Read(&database));
        return database.entries;
    }

    HANDLE SetTimeTrigger(const std::wstring& app, const SYSTEMTIME& at) {
        CE_NOTIFICATION_TRIGGER trigger;
        // The shorter of two accepted sizes; the replacement test passes the full sizeof.
        trigger.dwSize = kCeNotificationTriggerHandheldSize;
        trigger.dwType = CNT_TIME;
        trigger.lpszApplication = const_cast<wchar_t*>(app.c_str());
        trigger.stStartTime = at;
        CE_USER_NOTIFICATION none;
        // A null handle asks for a new entry. The result is its handle, or null when refused.
        return CeSetUserNotificationEx(nullptr, &trigger, &none);
    }

    static BOOL RunAt(const wchar_t* app, int secondsFromNow) {
        const SYSTEMTIME at = alarmtest::LocalTimeIn(secondsFromNow);
        return CeRunAppAtTime(app, &at);
    }

    std::wstring ApplicationOf(HANDLE h) {
        DWORD needed = 0;
        EXPECT_FALSE(CeGetUserNotification(h, 0, &needed, nullptr));
        std::vector<BYTE> buffer(needed);
        if (!CeGetUserNotification(h, needed, &needed, buffer.data())) return L"<none>";
        auto* header = reinterpret_cast<CE_NOTIFICATION_INFO_HEADER*>(buffer.data());
        EXPECT_EQ(header->hNotification, h);
        return header->pcent && header->pcent->lpszApplication ? header->pcent->lpszApplication
                                                               : L"<none>";
    }

    alarmtest::TempFolder m_state;
    // Kept apart from the state folder, so database writes do not wake a wait for the marker.
    alarmtest::TempFolder m_files;
    std::string m_app;
    std::string m_marker;
    std::wstring m_wideApp;
};

TEST_F(NotificationTest, TimeTriggerStartsTheApplicationAndLeavesTheDatabase) {
    // Kept as a time_t so that the marker's write time can be compared with the very second that
    // was requested.
    const std::time_t due = std::time(nullptr) + 3;
    HANDLE h = SetTimeTrigger(m_wideApp, alarmtest::LocalTimeAt(due));
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(Entries().size(), 1u);
    // Looked up before the start, because afterwards the entry is gone and the waiter may be too.
    const pid_t waiter = WaiterOf(m_app);
    EXPECT_TRUE(alarmtest::ProcessAlive(waiter));

    // A loaded machine may start the application late, never early: the start is judged by when
    // the application wrote its marker, and the waits are only deadlines. (File times come from
    // the kernel's coarse clock, which may lag the real clock by a tick.)
    ASSERT_TRUE(alarmtest::WaitForFile(m_files.Path(), m_marker, 30000));
    // 20 ms of tolerance: for a start due at second 1000, a marker written at 999.98 still passes,
    // one from 999.97 does not.
    constexpr int64_t kCoarseClockLagNs = 20'000'000;
    EXPECT_GE(alarmtest::WrittenAtNs(m_files.File(m_marker)),
              static_cast<int64_t>(due) * 1'000'000'000 - kCoarseClockLagNs);
    // Started with the argument vector {app}: no arguments.
    EXPECT_EQ(alarmtest::ReadFile(m_files.File(m_marker)), (std::vector<uint8_t>{'0', '\n'}));
    // Checked right after the marker shows up, without a wait, so the entry has to leave the
    // database before the application is started.
    EXPECT_TRUE(Entries().empty());
    EXPECT_TRUE(alarmtest::WaitForExit(waiter, 30000));
}

TEST_F(NotificationTest, CancellingScheduledStartsLeavesTheRestServedAndNothingStarts) {
    // Taken before the first request, so the 10 seconds counted from it end after both cancelled
    // starts, due at 8 and 9 seconds.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(RunAt(m_wideApp.c_str(), 8));
    ASSERT_TRUE(RunAt(m_wideApp.c_str(), 9));
    // Another application's start and this application's time trigger are not scheduled starts
    // of this application.
    const std::wstring other = m_wideApp + L"-other";
    ASSERT_TRUE(RunAt(other.c_str(), 3600));
    ASSERT_NE(SetTimeTrigger(m_wideApp, alarmtest::LocalTimeIn(3600)), nullptr);
    const std::vector<Entry> before = Entries();
    ASSERT_EQ(before.size(), 4u);

    // One waiter per application, however many entries.
    EXPECT_EQ(WaiterProcesses().size(), 2u);

    // A null time cancels every scheduled start of that application. Its time trigger is of
    // another kind and stays, so 4 entries become 2.
    ASSERT_TRUE(CeRunAppAtTime(m_wideApp.c_str(), nullptr));
    EXPECT_EQ(Entries().size(), 2u);
    // Past the time of both cancelled starts.
    const auto waited = std::chrono::steady_clock::now() - started;
    // What is left of the 10 seconds: if the steps above took 400 ms, 9600 ms remain. A slow
    // machine could make it negative, so it is held at 0, where the wait still looks once.
    const int rest =
        10000 -
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(waited).count());
    EXPECT_FALSE(alarmtest::WaitForFile(m_files.Path(), m_marker, std::max(rest, 0)));
    EXPECT_TRUE(alarmtest::ProcessAlive(WaiterOf(m_app)));  // for the time trigger
    EXPECT_TRUE(alarmtest::ProcessAlive(WaiterOf(kernel::WideToUtf8(other))));
}

TEST_F(NotificationTest, EnumerationAndInspectionNameTheApplication) {
    // A tab separates the fields of a database line, so this name comes back whole only if it is
    // escaped there; the last letter checks the trip through UTF-8.
    const std::wstring odd = m_wideApp + L" with\ttab and \u00e9";
    HANDLE a = SetTimeTrigger(m_wideApp, alarmtest::LocalTimeIn(3600));
    HANDLE b = SetTimeTrigger(odd, alarmtest::LocalTimeIn(7200));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);

    DWORD needed = 0;
    EXPECT_FALSE(CeGetUserNotificationHandles(nullptr, 0, &needed));
    ASSERT_EQ(needed, 2u);
    std::vector<HANDLE> handles(needed);
    ASSERT_TRUE(CeGetUserNotificationHandles(handles.data(), needed, &needed));
    // Handles are listed in the order the entries were made.
    EXPECT_EQ(handles, (std::vector<HANDLE>{a, b}));
    EXPECT_EQ(ApplicationOf(a), m_wideApp);
    EXPECT_EQ(ApplicationOf(b), odd);

    // A buffer one byte short is refused; an unknown handle has no details.
    needed = 0;
    CeGetUserNotification(a, 0, &needed, nullptr);
    std::vector<BYTE> shortBuffer(needed - 1);
    EXPECT_FALSE(CeGetUserNotification(a, needed - 1, &needed, shortBuffer.data()));
    // The database is new for each test and has given out two handles so far, so 999 cannot be in
    // use.
    auto unknown = reinterpret_cast<HANDLE>(uintptr_t{999});
    EXPECT_FALSE(CeGetUserNotification(unknown, 0, &needed, nullptr));
    EXPECT_FALSE(CeClearUserNotification(unknown));

    ASSERT_TRUE(CeClearUserNotification(a));
    EXPECT_FALSE(CeClearUserNotification(a));
    // Room for two, one filled: the count returned says how many slots are valid, and the second
    // still holds an old value.
    ASSERT_TRUE(CeGetUserNotificationHandles(handles.data(), 2, &needed));
    EXPECT_EQ(needed, 1u);
    EXPECT_EQ(handles[0], b);
}

// What the program does at Exit: remove every entry whose application contains its own path.
TEST_F(NotificationTest, ExitSweepRemovesOnlyThisProgramsEntries) {
    // In the same folder, yet its path does not contain the path of "app", which the substring
    // search below depends on. A name such as "app-2" would be swept along.
    const std::wstring other = kernel::Utf8ToWide(m_files.File("other-program"));
    ASSERT_NE(SetTimeTrigger(m_wideApp, alarmtest::LocalTimeIn(3600)), nullptr);
    ASSERT_NE(SetTimeTrigger(other, alarmtest::LocalTimeIn(3600)), nullptr);
    ASSERT_TRUE(RunAt(m_wideApp.c_str(), 3600));
    ASSERT_TRUE(RunAt(other.c_str(), 3600));

    DWORD count = 0;
    CeGetUserNotificationHandles(nullptr, 0, &count);
    std::vector<HANDLE> handles(count);
    ASSERT_TRUE(CeGetUserNotificationHandles(handles.data(), count, &count));
    // Walks a copy of the handles, so clearing entries on the way cannot upset the loop.
    for (HANDLE h : handles) {
        if (ApplicationOf(h).find(m_wideApp) != std::wstring::npos) {
            ASSERT_TRUE(CeClearUserNotification(h));
        }
    }
    const std::vector<Entry> left = Entries();
    // Of two triggers and two scheduled starts, one of each is left, both of the other program.
    ASSERT_EQ(left.size(), 2u);
    for (const Entry& e : left) EXPECT_EQ(kernel::Utf8ToWide(e.application), other);
    // The waiter of the program whose entries all went ends; the other one serves on.
    const pid_t mine = WaiterOf(m_app);
    // The waiter may be gone before the lookup, which gives 0, or still be ending; both are
    // accepted.
    EXPECT_TRUE(mine == 0 || alarmtest::WaitForExit(mine, 5000));
    EXPECT_TRUE(alarmtest::ProcessAlive(WaiterOf(kernel::WideToUtf8(other))));
}

// Exit's sweep over many entries: every clear in the batch is checked at once, and the
// database is replaced once, when the batch ends, keeping the other program's entries.
TEST_F(NotificationTest, AClearBatchRemovesManyEntriesInOneWrite) {
    const std::string other = m_files.File("other-program");
    ASSERT_TRUE(NotificationStore().Update([&](Database& database) {
        // Even numbers go to this program and odd ones to the other, 100 each, with both kinds in
        // either half. The times all lie an hour or more ahead, so listing the handles does not
        // drop any as overdue.
        for (int i = 0; i < 200; ++i) {
            Entry e;
            e.handle = database.nextHandle++;
            e.kind = i % 3 ? kernel::notification::EntryKind::TimeTrigger
                           : kernel::notification::EntryKind::ScheduledStart;
            e.application = i % 2 ? other : m_app;
            e.start = e.end = alarmtest::LocalTimeIn(3600 + i);
            database.entries.push_back(e);
        }
        return true;
    }));
    // A write puts a new file in the database's place, so the inode number tells whether one
    // happened. The old file still exists while the new one is made, so the two numbers differ. A
    // missing file gives 0.
    const auto inode = [&] {
        struct stat st {};
        return ::stat(DatabasePath().c_str(), &st) == 0 ? st.st_ino : ino_t{0};
    };
    const auto before = inode();
    std::vector<HANDLE> mine;
    {
        // The braces set the length of the batch: its destructor does the write, so the checks
        // inside see the old file and those after the block see the new one.
        NotificationClearBatch batch;
        DWORD count = 0;
        CeGetUserNotificationHandles(nullptr, 0, &count);
        std::vector<HANDLE> handles(count);
        ASSERT_TRUE(CeGetUserNotificationHandles(handles.data(), count, &count));
        ASSERT_EQ(count, 200u);
        for (HANDLE h : handles) {
            if (ApplicationOf(h) != m_wideApp) continue;
            EXPECT_TRUE(CeClearUserNotification(h));
            mine.push_back(h);
        }
        // A handle cleared already, and one that never was, fail as a single clear does.
        EXPECT_FALSE(CeClearUserNotification(mine.front()));
        EXPECT_FALSE(CeClearUserNotification(reinterpret_cast<HANDLE>(uintptr_t{99999})));
        EXPECT_EQ(inode(), before) << "the database was written during the batch";
    }
    // The 100 even-numbered entries.
    EXPECT_EQ(mine.size(), 100u);
    EXPECT_NE(inode(), before);
    const std::vector<Entry> left = Entries();
    ASSERT_EQ(left.size(), 100u);
    for (const Entry& e : left) EXPECT_EQ(e.application, other);
    // Outside a batch a clear writes at once.
    EXPECT_FALSE(CeClearUserNotification(mine.back()));
    ASSERT_TRUE(CeClearUserNotification(reinterpret_cast<HANDLE>(uintptr_t{left.front().handle})));
    EXPECT_EQ(Entries().size(), 99u);
}

// The waiter re-arms when the database changes: an entry moved from an hour ahead to two seconds
// ahead starts the program in two seconds.
TEST_F(NotificationTest, ReplacingANotificationKeepsItsHandleAndTheWaiterReArms) {
    HANDLE h = SetTimeTrigger(m_wideApp, alarmtest::LocalTimeIn(3600));
    ASSERT_NE(h, nullptr);
    // Remembered to show below that the same process serves the new time, rather than a second one
    // started for it.
    const pid_t waiter = WaiterOf(m_app);
    ASSERT_TRUE(alarmtest::ProcessAlive(waiter));

    CE_NOTIFICATION_TRIGGER trigger;
    trigger.dwSize = sizeof trigger;
    trigger.dwType = CNT_TIME;
    trigger.lpszApplication = m_wideApp.data();
    trigger.stStartTime = alarmtest::LocalTimeIn(2);
    // Passing an existing handle replaces that entry in place: the same handle comes back and the
    // number of entries stays 1.
    EXPECT_EQ(CeSetUserNotificationEx(h, &trigger, nullptr), h);
    ASSERT_EQ(Entries().size(), 1u);
    EXPECT_EQ(Entries()[0].start.wMinute, trigger.stStartTime.wMinute);
    EXPECT_EQ(WaiterOf(m_app), waiter);
    // Due in 2 seconds, with 3 to spare. A waiter still sleeping towards the old time would miss
    // this by nearly an hour.
    ASSERT_TRUE(alarmtest::WaitForFile(m_files.Path(), m_marker, 5000));
    EXPECT_TRUE(alarmtest::WaitForExit(waiter, 5000));

    auto unknown = reinterpret_cast<HANDLE>(uintptr_t{4242});
    // An unknown handle is refused; it does not turn into a request for a new entry.
    EXPECT_EQ(CeSetUserNotificationEx(unknown, &trigger, nullptr), nullptr);
}

TEST_F(NotificationTest, MalformedRequestsAreRefusedAndStoreNothing) {
    const SYSTEMTIME later = alarmtest::LocalTimeIn(3600);
    SYSTEMTIME badDate = later;
    badDate.wMonth = 13;
    // Each row is a valid request with one thing wrong, so a refusal can be put down to that one
    // thing.
    struct Case {
        const char* what;
        DWORD size;
        DWORD type;
        const wchar_t* app;
        SYSTEMTIME start;
    };
    const Case cases[] = {
        {"wrong size", 12, CNT_TIME, m_wideApp.c_str(), later},
        {"event trigger", kCeNotificationTriggerHandheldSize, CNT_EVENT, m_wideApp.c_str(), later},
        {"no application", kCeNotificationTriggerHandheldSize, CNT_TIME, nullptr, later},
        {"empty application", kCeNotificationTriggerHandheldSize, CNT_TIME, L"", later},
        {"month 13", kCeNotificationTriggerHandheldSize, CNT_TIME, m_wideApp.c_str(), badDate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CE_NOTIFICATION_TRIGGER trigger;
        trigger.dwSize = c.size;
        trigger.dwType = c.type;
        trigger.lpszApplication = const_cast<wchar_t*>(c.app);
        trigger.stStartTime = c.start;
        EXPECT_EQ(CeSetUserNotificationEx(nullptr, &trigger, nullptr), nullptr);
    }
    EXPECT_EQ(CeSetUserNotificationEx(nullptr, nullptr, nullptr), nullptr);
    // The simpler call has to apply the same checks to date and application.
    EXPECT_FALSE(CeRunAppAtTime(m_wideApp.c_str(), &badDate));
    EXPECT_FALSE(CeRunAppAtTime(nullptr, &later));
    EXPECT_TRUE(Entries().empty());
}

TEST_F(NotificationTest, WithoutAWaiterProgramNothingIsStored) {
    ::setenv("VORLIX_WAITER", m_files.File("no-such-waiter").c_str(), 1);
    // The variable was valid in SetUp and changed just now, so the waiter's path must be looked up
    // at each request. The next SetUp sets it right again.
    EXPECT_EQ(SetTimeTrigger(m_wideApp, alarmtest::LocalTimeIn(3600)), nullptr);
    EXPECT_FALSE(RunAt(m_wideApp.c_str(), 3600));
    EXPECT_TRUE(Entries().empty());
}

// As after a reboot: entries on file and no waiter. Overdue ones go; this program's own future
// entries get a waiter again; another program's are kept but never get a waiter from us, since
// a program is started only by the waiter it asked for itself.
TEST_F(NotificationTest, LostWaitersAreReplacedForOurOwnEntriesAndOverdueEntriesDropped) {
    const std::string self = kernel::ProgramPath();
    ASSERT_TRUE(NotificationStore().Update([&](Database& d) {
        // Handles run 1 to 4: this program in an hour, this program a minute ago, then the same
        // two times for the other application. Dropping the overdue 2 and 4 leaves 1 and 3, as
        // checked below.
        for (const std::string& application : {self, m_app}) {
            for (int secondsFromNow : {3600, -60}) {
                Entry e;
                e.handle = d.nextHandle++;
                e.application = application;
                e.start = alarmtest::LocalTimeIn(secondsFromNow);
                e.waiter = 12345;  // what an older file may hold; not looked at
                d.entries.push_back(e);
            }
        }
        return true;
    }));

    DWORD count = 0;
    // Asking for the count is what sets off the cleaning up and the new waiter; nothing before it
    // goes through the notification calls.
    CeGetUserNotificationHandles(nullptr, 0, &count);
    EXPECT_EQ(count, 2u);
    const std::vector<Entry> left = Entries();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].handle, 1u);
    EXPECT_EQ(left[1].handle, 3u);
    EXPECT_TRUE(alarmtest::ProcessAlive(WaiterOf(self)));
    EXPECT_EQ(WaiterOf(m_app), 0);
    EXPECT_EQ(WaiterProcesses().size(), 1u);
}

// Another user or program planted an entry naming its own program: the waiter of ours starts
// only our application, and the planted one never runs.
TEST_F(NotificationTest, APlantedEntryNeverRunsItsProgram) {
    const std::string planted = m_files.File("planted");
    alarmtest::WriteMarkerScript(planted, m_files.File("planted-ran"));
    // Goes first, so that our waiter is already running when the planted entry reaches the
    // database.
    ASSERT_TRUE(RunAt(m_wideApp.c_str(), 2));
    ASSERT_TRUE(NotificationStore().Update([&](Database& d) {
        Entry e;
        e.handle = d.nextHandle++;
        e.kind = kernel::notification::EntryKind::ScheduledStart;
        e.application = planted;
        // A second before ours, so the waiter meets it already due when it wakes for our own
        // entry.
        e.start = alarmtest::LocalTimeIn(1);
        d.entries.push_back(e);
        return true;
    }));
    ASSERT_TRUE(alarmtest::WaitForFile(m_files.Path(), m_marker, 5000));
    // One more second after our start, about two after the planted time, for a wrongful start to
    // show itself.
    EXPECT_FALSE(alarmtest::WaitForFile(m_files.Path(), "planted-ran", 1000));
}

// Hundreds of pending wake-ups cost one waiter, and removing them all (as Exit does) ends it.
TEST_F(NotificationTest, ManyEntriesShareOneWaiter) {
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(RunAt(m_wideApp.c_str(), 3600 + i));
    EXPECT_EQ(WaiterProcesses().size(), 1u);
    const pid_t waiter = WaiterOf(m_app);
    // One call cancels all 100 starts. The waiter has to notice the empty list by itself, as its
    // nearest time was an hour off.
    ASSERT_TRUE(CeRunAppAtTime(m_wideApp.c_str(), nullptr));
    EXPECT_TRUE(alarmtest::WaitForExit(waiter, 5000));
    EXPECT_TRUE(Entries().empty());
}

TEST(NotificationStoreTest, ConcurrentProcessesLoseNoRecords) {
    alarmtest::TempFolder folder;
    const NotificationStore store(folder.File("notifications.db"));
    constexpr int kProcesses = 4;
    constexpr int kEach = 25;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child leaves through _exit on both paths. A normal return would run the copied
        // TempFolder's destructor and delete the folder while the other processes are using it.
        if (child == 0) {
            for (int i = 0; i < kEach; ++i) {
                // Reading, changing and writing have to be one step across processes. If two
                // children read the same nextHandle, they would give out one handle twice and one
                // of the records would be lost.
                bool ok = store.Update([&](Database& d) {
                    Entry e;
                    e.handle = d.nextHandle++;
                    e.application = "/p" + std::to_string(p);
                    d.entries.push_back(e);
                    return true;
                });
                if (!ok) ::_exit(1);
            }
            ::_exit(0);
        }
        children.push_back(child);
    }
    // All children are reaped before the file is read, so the 4 * 25 = 100 records are final. A
    // failed update shows as exit status 1.
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    Database database;
    ASSERT_TRUE(store.Read(&database));
    ASSERT_EQ(database.entries.size(), static_cast<size_t>(kProcesses * kEach));
    for (size_t i = 0; i < database.entries.size(); ++i) {
        // Numbering starts at 1, and each record is appended in the same update that takes its
        // handle, so file order and handle order agree whichever process wrote.
        EXPECT_EQ(database.entries[i].handle, i + 1);  // handles never handed out twice
    }
}

TEST(NotificationStoreTest, DamagedLinesAreSkippedAndTheRestSurvives) {
    alarmtest::TempFolder folder;
    const std::string path = folder.File("notifications.db");
    Entry good;
    good.handle = 7;
    good.kind = kernel::notification::EntryKind::ScheduledStart;
    // Holds the characters the format itself uses, tab and newline, and a backslash as well; they
    // must be escaped to stay within one field of one line.
    good.application = "/usr/bin/a\tb\\c\nd";
    good.start.wYear = 2027;
    good.start.wMonth = 3;
    good.start.wDay = 4;
    good.waiter = 12345;
    const std::string line = kernel::notification::FormatEntry(good);
    alarmtest::WriteFile(path, std::vector<uint8_t>(line.begin(), line.end()));
    {
        // Three kinds of damage: a line of prose, a line with too few fields, and half of a valid
        // line with no end, as a broken-off write would leave it.
        std::string junk = "\nthis is not an entry\n7\ttime\n" + line.substr(0, line.size() / 2);
        std::vector<uint8_t> all = alarmtest::ReadFile(path);
        all.insert(all.end(), junk.begin(), junk.end());
        alarmtest::WriteFile(path, all);
    }
    Database database;
    ASSERT_TRUE(NotificationStore(path).Read(&database));
    ASSERT_EQ(database.entries.size(), 1u);
    EXPECT_EQ(database.entries[0].application, good.application);
    EXPECT_EQ(database.entries[0].waiter, 12345);
    EXPECT_EQ(database.entries[0].start.wDay, 4);
    // One more than the highest handle read: 7 gives 8. The file holds nothing but entry lines, so
    // the number is worked out from them.
    EXPECT_EQ(database.nextHandle, 8u);
}

// A notice for the user travels with the entry; a line without one is the older line.
TEST(NotificationStoreTest, ANoticeTravelsWithItsEntryAndOlderLinesStayReadable) {
    Entry plain;
    plain.handle = 3;
    plain.application = "/usr/bin/vorlix";
    plain.start.wYear = 2027;
    plain.start.wMonth = 1;
    plain.start.wDay = 1;
    Entry told = plain;
    told.noticeTitle = "Vorlix Alarm #2";
    told.noticeText = "Timer #2 has\tcompleted";
    const std::string plainLine = kernel::notification::FormatEntry(plain);
    // Six tabs separate seven fields; an entry without a notice adds no empty fields for it.
    EXPECT_EQ(std::count(plainLine.begin(), plainLine.end(), '\t'), 6) << "as before";
    Entry back;
    ASSERT_TRUE(kernel::notification::ParseEntry(kernel::notification::FormatEntry(told), &back));
    EXPECT_EQ(back.noticeTitle, told.noticeTitle);
    EXPECT_EQ(back.noticeText, told.noticeText);
    // Parsed into the entry that still holds the other one's notice, so the parser has to clear
    // those fields and not just skip them.
    ASSERT_TRUE(kernel::notification::ParseEntry(plainLine, &back));
    EXPECT_TRUE(back.noticeTitle.empty());
    // A notice is a title and a text, so a single extra field fits neither form of the line and is
    // refused.
    EXPECT_FALSE(kernel::notification::ParseEntry(plainLine + "\tone more", &back));
}

TEST(ShownNoticesTest, EachSummaryIsTakenOnceAndTheLastRecordWins) {
    alarmtest::TempFolder folder;
    const std::string dir = folder.File("");
    // 0 stands for no record under that summary.
    EXPECT_EQ(kernel::notify::TakeShownNotice("Vorlix Alarm #1", dir), 0u);
    kernel::notify::RecordShownNotice(4, "Vorlix Alarm #1", dir);
    kernel::notify::RecordShownNotice(9, "Vorlix Alarm #3", dir);
    kernel::notify::RecordShownNotice(5, "Vorlix Alarm #1", dir);
    // 5 replaced 4 under the same summary. Taking removes the record, so the second try gives 0.
    EXPECT_EQ(kernel::notify::TakeShownNotice("Vorlix Alarm #1", dir), 5u);
    EXPECT_EQ(kernel::notify::TakeShownNotice("Vorlix Alarm #1", dir), 0u);
    // Just 9 is left, which shows that the replaced 4 did not linger anywhere.
    EXPECT_EQ(kernel::notify::TakeAllShownNotices(dir), std::vector<uint32_t>{9});
    EXPECT_TRUE(kernel::notify::TakeAllShownNotices(dir).empty());
}

}  // namespace
