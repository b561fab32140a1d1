/*
 * Opens and closes the program's dialogs by taps, for test loops that walk a table of rows. For
 * each row the caller restarts the program, runs prepare on the timers screen, moves on with GoTo,
 * then calls open and passes the window it returns to close. That order matters, because GoTo
 * counts its steps from the timers screen. The fixture's methods do the tapping and the waiting,
 * and the small functions below wrap them into the shapes a row needs.
 */
#include "tests/program/DialogTable.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "app/AppGlobals.h"
#include "app/RunState.h"
#include "platform/shell/Shell.h"
#include "platform/user/User.h"
#include "res/resource.h"

void DialogTableTest::SetUp() {
    ProgramTest::SetUp();
    const char* path = std::getenv("PATH");
    // getenv returns null when PATH is not set, and a std::string may not be built from null.
    m_path = path ? path : "";
}

void DialogTableTest::TearDown() {
    ProgramTest::TearDown();
    // The environment belongs to the whole test process, so a later test would otherwise still
    // look for programs in this test's bin folder.
    setenv("PATH", m_path.c_str(), 1);
}

void DialogTableTest::Restart(host::TestSession::Options options) {
    m_session.reset();
    // The screens of the last run are gone with it, and so is what ran: the session ended as a
    // kill does, which leaves running timers to go on at the next start.
    g_bFirstScreenSwitch = true;
    // A row that starts a timer never stops it; if it ran on into the next row, settings would be
    // refused there.
    ClearRuns();
    Start(options);
}

void DialogTableTest::GoTo(Screen screen) {
    // A count of steps, not a place: called on another screen it goes on from there. One step and
    // then two make three, which leads round to the timers again.
    const int steps = screen == Screen::Timers ? 0 : screen == Screen::Stopwatches ? 1 : 2;
    for (int i = 0; i < steps; ++i) TapSoftKey(1);
}

HWND DialogTableTest::ScreenWindow(Screen screen) {
    switch (screen) {
        case Screen::Timers:
            return MainWindow();
        case Screen::Stopwatches:
            return StopwatchWindow();
        case Screen::Clock:
            return ClockWindow();
    }
    return nullptr;
}

void DialogTableTest::TapIn(HWND dialog, int id) {
    // A failed ASSERT leaves only this function; the caller goes on.
    ASSERT_TRUE(Session().TapControl(dialog, id)) << id;
    Session().Advance(600);
}

void DialogTableTest::TapDone() {
    const RECT done =
        Session().RunOnWindowThread([] { return shell::NavigationBar(); }).doneButtonRect;
    Session().Tap((done.left + done.right) / 2, (done.top + done.bottom) / 2);
    Session().Advance(600);
}

void DialogTableTest::FakeViewer(const std::string& body) {
    const auto bin = m_home / "bin";
    std::filesystem::create_directories(bin);
    // The stream is a temporary that closes at the end of this statement, so the script is
    // complete before it is made executable.
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\n" << body << "\n";
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    // Built from the remembered PATH, not the current one, so a second call does not put the
    // folder in twice.
    setenv("PATH", (bin.string() + ":" + m_path).c_str(), 1);
}

HWND DialogTableTest::AwaitMessageBox() {
    // Each round passes 50 ms of real time for the viewer's process and 100 ms of session time for
    // the program: at least 5 real seconds before giving up.
    for (int i = 0; i < 100; ++i) {
        if (HWND box = MessageBoxWindow()) return box;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        Session().Advance(100);
    }
    return nullptr;
}

namespace {

constexpr Screen kAllScreens[] = {Screen::Timers, Screen::Stopwatches, Screen::Clock};

// The window in front when it is not one of the screens.
HWND Front(DialogTableTest& t) {
    // With a screen still in front nothing has opened, and the row reports nullptr.
    HWND front = t.Session().ForegroundWindow();
    for (Screen s : kAllScreens)
        if (front == t.ScreenWindow(s)) return nullptr;
    return front;
}

void AnswerOk(DialogTableTest& t, HWND) {
    t.AnswerMessageBox(L"OK");
}

void TapDone(DialogTableTest& t, HWND) {
    t.TapDone();
}

void TapCancel(DialogTableTest& t, HWND dialog) {
    t.TapIn(dialog, IDCANCEL);
}

// Opens by a File menu item (and an item of its submenu); the dialog is the window in front.
std::function<HWND(DialogTableTest&)> FromMenu(std::wstring first, std::wstring second = L"") {
    // Captured by value: the table keeps this function long after the parameters of FromMenu are
    // gone.
    return [=](DialogTableTest& t) {
        t.ChooseFromFileMenu(first, second);
        return Front(t);
    };
}

// Opens a file chooser ("Select File") by a File menu item.
std::function<HWND(DialogTableTest&)> ChooserFromMenu(std::wstring item) {
    return [=](DialogTableTest& t) {
        t.ChooseFromFileMenu(item);
        return t.Session().FindWindowByTitle(L"Select File");
    };
}

const std::vector<Screen> kEveryScreen{std::begin(kAllScreens), std::end(kAllScreens)};

}  // namespace

const std::vector<DialogRow>& EveryDialog() {
    // Built at the first call, when kEveryScreen above is already filled; a call from another
    // file's static initialiser could come too early.
    static const std::vector<DialogRow> rows = {
        {"About", kEveryScreen, {}, FromMenu(L"About"), TapDone},
        {"Sound chooser",
         {Screen::Timers},
         {},
         [](DialogTableTest& t) {
             t.TapControl(IDC_ALARM1);
             return t.Session().FindWindowByTitle(L"Select File");
         },
         TapCancel},
        {"Save timer sequence",
         {Screen::Timers},
         {},
         ChooserFromMenu(L"Save timer sequence"),
         TapCancel},
        {"Load timer sequence",
         {Screen::Timers},
         {},
         ChooserFromMenu(L"Load timer sequence"),
         TapCancel},
        {"Save lap times",
         {Screen::Stopwatches},
         {},
         ChooserFromMenu(L"Save lap times"),
         TapCancel},
        {"Timer settings refused while a timer runs", kEveryScreen,
         [](DialogTableTest& t) { t.TapControl(IDC_START1); },
         [](DialogTableTest& t) {
             t.ChooseFromFileMenu(L"Settings", L"Timers");
             // The refusal is a message box, and it takes the dialog's place in the row.
             return t.MessageBoxWindow();
         },
         AnswerOk},
        {"Timer settings", kEveryScreen, {}, FromMenu(L"Settings", L"Timers"), TapDone},
        {"Button settings", kEveryScreen, {}, FromMenu(L"Settings", L"Buttons"), TapDone},
        {"Stopwatch settings", kEveryScreen, {}, FromMenu(L"Settings", L"Stopwatches"), TapDone},
        {"Stopwatch settings refused while a stopwatch runs", kEveryScreen,
         [](DialogTableTest& t) {
             // Prepare has to end on the timers screen, as the caller's own GoTo starts counting
             // there.
             t.GoTo(Screen::Stopwatches);
             t.TapIn(t.ScreenWindow(Screen::Stopwatches), IDC_SW_START1);
             // Two screens on, past the clock, the timers screen is in front again.
             t.GoTo(Screen::Clock);
         },
         [](DialogTableTest& t) {
             t.ChooseFromFileMenu(L"Settings", L"Stopwatches");
             return t.MessageBoxWindow();
         },
         AnswerOk},
        {"Clock settings", kEveryScreen, {}, FromMenu(L"Settings", L"Clock"), TapDone},
        {"Help without a viewer", kEveryScreen, [](DialogTableTest& t) { t.FakeViewer("exit 3"); },
         [](DialogTableTest& t) {
             t.ChooseFromFileMenu(L"Help");
             return t.AwaitMessageBox();
         },
         AnswerOk},
    };
    return rows;
}
