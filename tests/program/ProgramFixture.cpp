/*
 * Gives each test a private folder tree, points the XDG variables at it, and runs the application
 * in the test's own process through m_session. Start must come before the helpers that tap or
 * query, since they use m_session unchecked, and WriteRegistry belongs before Start when the
 * program is to find its values at startup. Queries read windows and globals inside
 * RunOnWindowThread; the tapping helpers work out a screen point there, then tap it from the
 * test's side and move the fake clock on by 600 ms. TearDown undoes this in order: session,
 * calendar reads, waiter processes, folder.
 */
#include "tests/program/ProgramFixture.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/Startup.h"
#include "app/VorlixDlg.h"
#include "clock/AppointmentReader.h"
#include "clock/clockDlg.h"
#include "platform/kernel/Utf8.h"
#include "platform/shell/Shell.h"
#include "platform/user/Menu.h"
#include "platform/user/MenuPopup.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Screen.h"
#include "platform/user/User.h"
#include "stopwatch/stopwatchDlg.h"
#include "timers/TimerMath.h"

namespace {

// Text longer than 1023 characters comes back cut, as the buffer also holds the terminator. The
// zero fill makes the result empty if nothing is written.
std::wstring TextOf(HWND wnd) {
    wchar_t buffer[1024] = {};
    GetWindowText(wnd, buffer, 1024);
    return buffer;
}

// Top-level windows, front first.
std::vector<HWND> TopLevelWindows() {
    std::vector<HWND> windows = user::TopLevelWindows();
    // The source list runs back to front, so it is copied in reverse; the searches below rely on
    // meeting the frontmost window first.
    return {windows.rbegin(), windows.rend()};
}

// Whether the lock file of a waiter is held, and by whom (0: by nobody, or not told yet).
bool WaiterHolds(const std::filesystem::path& lock, pid_t* pid) {
    // A file that is gone, or is a symbolic link, fails to open and counts as not held.
    const int fd = ::open(lock.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    // A shared, non-blocking request fails with EWOULDBLOCK only while another holder has the lock
    // exclusively. If the request succeeds, closing the descriptor gives the lock back.
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    // Reading one byte less than the zero-filled buffer keeps the text terminated for atoi. A lock
    // that is held before its id is written yields 0, and the caller asks again.
    char text[32] = {};
    *pid = held && ::pread(fd, text, sizeof text - 1, 0) > 0 ? std::atoi(text) : 0;
    ::close(fd);
    return held;
}

// Ends every waiter of the test's database, whatever application it serves and whether or not
// its entries are still there, and waits until each has let go of its lock: no test leaves a
// process behind. Waiters sleep until their time, which a fake clock puts far ahead.
void EndWaitersOf(const std::filesystem::path& stateFolder) {
    // With an error code, a state folder that was never created gives an empty loop instead of an
    // exception.
    std::error_code error;
    for (const auto& file : std::filesystem::directory_iterator(stateFolder, error)) {
        if (file.path().filename().string().find(".waiter-") == std::string::npos) continue;
        pid_t pid = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        bool killed = false;
        // Polls every 5 ms until the lock is free. The first known pid gets one SIGTERM; past the
        // 20 second deadline each pass sends SIGKILL instead.
        while (WaiterHolds(file.path(), &pid)) {
            const bool late = std::chrono::steady_clock::now() > deadline;
            // The pid must be above 0: kill with 0 would signal the test's own process group.
            if (pid > 0 && (!killed || late)) {
                ::kill(pid, late ? SIGKILL : SIGTERM);
                killed = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
}

}  // namespace

void ProgramTest::SetUp() {
    // The process id keeps test programs running side by side apart, and the test name separates
    // tests within one process.
    m_home = std::filesystem::temp_directory_path() /
             ("vorlix-test-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An earlier process with the same id may have left a folder behind. It has to go first, also
    // because copy_file below throws when its target already exists.
    std::filesystem::remove_all(m_home);
    for (const char* sub : {"config", "state", "run", "data"})
        std::filesystem::create_directories(m_home / sub);
    // The last argument, 1, overwrites the value that the previous test in this process left set.
    setenv("XDG_CONFIG_HOME", (m_home / "config").c_str(), 1);
    setenv("XDG_STATE_HOME", (m_home / "state").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (m_home / "run").c_str(), 1);
    // The calendar folder: $XDG_DATA_HOME/vorlix/calendar.
    setenv("XDG_DATA_HOME", (m_home / "data").c_str(), 1);
    // The build's test waiter, beside the test folder: the fake clock's wake-ups lie in the real
    // past one day, and a real waiter would then start the test program. TearDown ends the
    // waiters a test leaves.
    const auto waiter = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() /
                        "vorlix-test-waiter";
    setenv("VORLIX_WAITER", waiter.c_str(), 1);
    std::filesystem::create_directories(m_home / "sounds");
    for (const char* name : {"alarm-beep.wav", "alarm-chime.wav", "alarm-bell.wav", "notify.wav"})
        std::filesystem::copy_file(std::filesystem::path(VORLIX_SOURCE_DIR) / "data" / name,
                                   m_home / "sounds" / name);
}

// Only the four files copied by SetUp exist there; another name still gives a path, but to no
// file.
std::string ProgramTest::Sound(const std::string& name) const {
    return (m_home / "sounds" / name).string();
}

void ProgramTest::TearDown() {
    // A test that never called Start has no session to stop.
    if (m_session) m_session->Stop();
    m_session.reset();
    // A calendar read that outlived the run ends before the next test's clock and folders.
    EXPECT_TRUE(CAppointmentReader::WaitForAllThreads(60000)) << "a calendar read never ended";
    // Must precede the removal of the folder, because the waiters are found through their lock
    // files in it.
    EndWaitersOf(m_home / "state" / "vorlix");
    std::filesystem::remove_all(m_home);
}

std::filesystem::path ProgramTest::RegistryPath() const {
    return m_home / "config" / "vorlix" / "registry.reg";
}

void ProgramTest::WriteRegistry(const std::string& values) {
    // SetUp creates only "config", so the folder below it may not exist yet.
    std::filesystem::create_directories(RegistryPath().parent_path());
    // Opening truncates, so each call replaces the whole file. `values` lands directly under the
    // key and must bring its own line ends, as in "nMin1"=dword:00000005 followed by a newline.
    std::ofstream out(RegistryPath(), std::ios::binary);
    out << "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Software\\Vorlix]\n"
        << values;
}

// Returns an empty string when there is no file yet.
std::string ProgramTest::ReadRegistry() const {
    std::ifstream in(RegistryPath(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void ProgramTest::Start(host::TestSession::Options options) {
    // One session at a time: the last one ends before the next begins.
    m_session.reset();
    // The assignment alone would construct the new session before destroying the old one, hence
    // the reset above.
    m_session = std::make_unique<host::TestSession>([] { RunApplication(); }, options);
}

HWND ProgramTest::MainWindow() {
    return m_session->RunOnWindowThread(
        [] { return g_pMainDlg ? g_pMainDlg->GetSafeHwnd() : nullptr; });
}

// Also nullptr while the main dialog exists but its stopwatch screen has not been made.
HWND ProgramTest::StopwatchWindow() {
    return m_session->RunOnWindowThread([]() -> HWND {
        return g_pMainDlg && g_pMainDlg->Stopwatches() ? g_pMainDlg->Stopwatches()->GetSafeHwnd()
                                                       : nullptr;
    });
}

HWND ProgramTest::ClockWindow() {
    return m_session->RunOnWindowThread([]() -> HWND {
        return g_pMainDlg && g_pMainDlg->Clock() ? g_pMainDlg->Clock()->GetSafeHwnd() : nullptr;
    });
}

void ProgramTest::TapTimers(int x, int y) {
    // The point is an offset from the window's top left: with a window at (0, 26), the point (160,
    // 5) is tapped at (160, 31).
    const RECT rc = m_session->ScreenRectOf(MainWindow());
    m_session->Tap(rc.left + x, rc.top + y);
    // Keep every tap a single tap.
    m_session->Advance(600);
}

void ProgramTest::TapSoftKey(int index) {
    const int w = m_session->RunOnWindowThread([] { return GetSystemMetrics(SM_CXSCREEN); });
    const int h = m_session->RunOnWindowThread([] { return GetSystemMetrics(SM_CYSCREEN); });
    // Aims at the middle of the left or right half, 13 pixels above the bottom edge. On a 240 by
    // 320 screen that is (60, 307) for index 0 and (180, 307) for any other index.
    m_session->Tap(index == 0 ? w / 4 : 3 * w / 4, h - 13);
    m_session->Advance(600);
}

bool ProgramTest::ChooseMenuItem(const std::wstring& text) {
    // The open levels of the menu, front first; tap the item whose text matches.
    const auto target = m_session->RunOnWindowThread([&]() -> std::optional<POINT> {
        // Front first means an open submenu is searched before its parent, so a label present in
        // both is chosen in the submenu.
        for (HWND wnd : TopLevelWindows()) {
            const user::controls::MenuLevel* level = user::controls::OpenLevelOf(wnd);
            if (!level) continue;
            const auto* entries = user::controls::MenuEntries(level->menu);
            if (!entries) continue;
            // Bounded by both lists, since an entry without a laid-out row has no place to tap.
            for (size_t i = 0; i < entries->size() && i < level->rows.size(); ++i) {
                if (user::controls::MenuLabel((*entries)[i].text, nullptr) != text) continue;
                const RECT& row = level->rows[i];
                // Rows are relative to their level's rectangle. A level at (0, 200) with a row
                // from (0, 20) to (100, 40) is tapped at (50, 230).
                return POINT{level->screenRect.left + (row.left + row.right) / 2,
                             level->screenRect.top + (row.top + row.bottom) / 2};
            }
        }
        return std::nullopt;
    });
    // Without a match nothing is tapped and the clock stays where it was.
    if (!target) return false;
    m_session->Tap(target->x, target->y);
    m_session->Advance(600);
    return true;
}

void ProgramTest::ChooseFromFileMenu(const std::wstring& first, const std::wstring& second) {
    TapSoftKey(0);
    // A failed ASSERT leaves only this helper; the calling test carries on unless it checks for
    // the failure itself.
    ASSERT_TRUE(ChooseMenuItem(first)) << "no menu item " << kernel::WideToUtf8(first);
    if (second.empty()) return;
    ASSERT_TRUE(ChooseMenuItem(second)) << "no menu item " << kernel::WideToUtf8(second);
}

HWND ProgramTest::OpenSettings(const std::wstring& item) {
    ChooseFromFileMenu(L"Settings", item);
    // This is whatever window is in front by now, so it is the dialog only if the menu choice
    // succeeded.
    return m_session->ForegroundWindow();
}

void ProgramTest::TapDone() {
    const auto nav = m_session->RunOnWindowThread([] { return shell::NavigationBar(); });
    // Checked before the rectangle is used, so a bar without an "ok" button fails the test instead
    // of being tapped.
    ASSERT_EQ(nav.doneButton, shell::DoneKind::Ok);
    const RECT& rc = nav.doneButtonRect;
    m_session->Tap((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    m_session->Advance(600);
}

// `index` counts from 0, so timer 1 is index 0. The text is formatted from the timer's state, not
// read from the screen.
std::wstring ProgramTest::TimerText(int index) {
    return m_session->RunOnWindowThread([index] {
        const TimerState& t = *g_aTimers[index];
        return FormatTimerText(t.nHrs, t.nMin, t.nSecs);
    });
}

std::wstring ProgramTest::ControlText(HWND dialog, int id) {
    return m_session->RunOnWindowThread([&] { return TextOf(GetDlgItem(dialog, id)); });
}

bool ProgramTest::ControlEnabled(HWND dialog, int id) {
    return m_session->RunOnWindowThread(
        [&] { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; });
}

bool ProgramTest::ControlVisible(HWND dialog, int id) {
    return m_session->RunOnWindowThread(
        [&] { return IsWindowVisible(GetDlgItem(dialog, id)) != FALSE; });
}

HWND ProgramTest::MessageBoxWindow() {
    return m_session->RunOnWindowThread([]() -> HWND {
        // With several boxes open, the frontmost visible one is taken.
        for (HWND wnd : TopLevelWindows()) {
            if (IsWindowVisible(wnd) && host::WindowClass(wnd) == L"MessageBoxWindow") return wnd;
        }
        return nullptr;
    });
}

std::wstring ProgramTest::MessageBoxText() {
    HWND box = MessageBoxWindow();
    // An empty result stands for "no box", so comparing it with an expected text fails normally.
    if (!box) return L"";
    return m_session->RunOnWindowThread([box] { return user::controls::MessageBoxText(box); });
}

void ProgramTest::AnswerMessageBox(const std::wstring& button) {
    HWND box = MessageBoxWindow();
    ASSERT_NE(box, nullptr);
    const auto point = m_session->RunOnWindowThread([&]() -> std::optional<POINT> {
        // Walks the box's direct children and compares whole captions, so `button` must be the
        // full text, such as "OK" or "Cancel".
        for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            if (TextOf(child) != button) continue;
            RECT rc;
            GetWindowRect(child, &rc);
            return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        }
        return std::nullopt;
    });
    ASSERT_TRUE(point.has_value()) << "no button " << kernel::WideToUtf8(button);
    m_session->Tap(point->x, point->y);
    m_session->Advance(600);
}

std::vector<std::wstring> ProgramTest::ListItems(HWND dialog, int listId) {
    return m_session->RunOnWindowThread([&] {
        HWND list = GetDlgItem(dialog, listId);
        std::vector<std::wstring> items;
        const int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            // Sized without the terminator: LB_GETTEXT writes its closing null into the slot a
            // wstring keeps after its last character. Count, lengths and texts are read in one run
            // on the window thread, so they belong to the same list contents.
            std::wstring text(static_cast<size_t>(SendMessage(list, LB_GETTEXTLEN, i, 0)), L' ');
            SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
            items.push_back(text);
        }
        return items;
    });
}

bool ProgramTest::ChooseComboItem(HWND dialog, int comboId, const std::wstring& text) {
    if (!m_session->TapControl(dialog, comboId)) return false;
    m_session->Advance(600);
    const auto target = m_session->RunOnWindowThread([&]() -> std::optional<POINT> {
        // The dropped list is looked for among the top-level windows, not among the dialog's
        // children. The first visible LISTBOX is taken to be it, and the search ends there even if
        // it lacks the text.
        for (HWND wnd : TopLevelWindows()) {
            if (!IsWindowVisible(wnd) || host::WindowClass(wnd) != L"LISTBOX") continue;
            const auto index = SendMessage(wnd, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(text.c_str()));
            if (index < 0) return std::nullopt;
            // Scrolling comes before asking for the rectangle, because an item's rectangle depends
            // on the scroll position; the other way round the tap would hit another row or miss
            // the list.
            SendMessage(wnd, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
            RECT row{};
            SendMessage(wnd, LB_GETITEMRECT, static_cast<WPARAM>(index),
                        reinterpret_cast<LPARAM>(&row));
            POINT center{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
            ClientToScreen(wnd, &center);
            return center;
        }
        return std::nullopt;
    });
    // The list has already been dropped by the first tap and stays open on this path.
    if (!target) return false;
    m_session->Tap(target->x, target->y);
    m_session->Advance(600);
    return true;
}

bool ProgramTest::TapListItem(HWND dialog, int listId, const std::wstring& text) {
    const auto target = m_session->RunOnWindowThread([&]() -> std::optional<POINT> {
        HWND list = GetDlgItem(dialog, listId);
        // Starting at -1 makes the search cover the list from its first item.
        const auto index = SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(text.c_str()));
        if (index < 0) return std::nullopt;
        SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
        RECT row{};
        if (SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index),
                        reinterpret_cast<LPARAM>(&row)) < 0)
            return std::nullopt;
        POINT center{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
        // Item rectangles are in the list's client coordinates, while Tap takes screen pixels.
        ClientToScreen(list, &center);
        return center;
    });
    if (!target) return false;
    m_session->Tap(target->x, target->y);
    // Keeps two calls in a row from counting as a double tap.
    m_session->Advance(600);
    return true;
}
