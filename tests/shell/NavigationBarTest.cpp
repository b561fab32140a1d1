/*
 * Checks the bar at the top of the screen: title on the left, clock on the right and a Done button
 * when the front window asks for one. Each test changes something on the window thread or moves
 * time on, then compares the shell's own state with pixels of the captured screen. Comparing both
 * catches a state that was updated but not painted.
 */
#include "ShellFixture.h"

namespace shelltest {
namespace {

constexpr uint32_t kBarPixel = 0x002878;  // the bar's dark blue as a screen pixel

// Returns a snapshot; it does not follow later changes, so tests ask again after each step.
shell::NavigationBarState Nav(host::TestSession& session) {
    return session.RunOnWindowThread([] { return shell::NavigationBar(); });
}

TEST_F(ShellTest, NavigationBarShowsTheFrontWindowsTitle) {
    EXPECT_EQ(PixelAt(2, 2), kBarPixel);
    HWND timers = CreateScreen(L"Timers");
    EXPECT_EQ(Nav(*session).title, L"Timers");
    EXPECT_EQ(session->Host().Title(), L"Timers");
    const gdi::Surface before = session->Capture();

    session->RunOnWindowThread([&] { SetWindowText(timers, L"Stopwatches"); });
    EXPECT_EQ(Nav(*session).title, L"Stopwatches");
    const gdi::Surface after = session->Capture();
    bool titleRepainted = false;
    for (int y = 0; y < shell::kBarHeight && !titleRepainted; ++y) {
        // Only the left 120 columns are compared, which keeps the clock on the right from passing
        // for a new title.
        for (int x = 0; x < 120; ++x) titleRepainted |= before.At(x, y) != after.At(x, y);
    }
    EXPECT_TRUE(titleRepainted);

    // Tapping the bar itself keeps the program's window in front.
    session->Tap(60, 10);
    EXPECT_EQ(Nav(*session).title, L"Stopwatches");
}

TEST_F(ShellTest, DoneButtonFollowsShDoneButtonAndSendsOk) {
    HWND dialog = CreateScreen(L"Settings");
    EXPECT_EQ(Nav(*session).doneButton, shell::DoneKind::None);

    session->RunOnWindowThread([&] { SHDoneButton(dialog, SHDB_SHOW); });
    shell::NavigationBarState nav = Nav(*session);
    ASSERT_EQ(nav.doneButton, shell::DoneKind::Ok);
    session->Tap(Centre(nav.doneButtonRect).x, Centre(nav.doneButtonRect).y);
    EXPECT_EQ(ReceivedBy(dialog).commands, std::vector<UINT>{IDOK});

    session->RunOnWindowThread([&] { SHDoneButton(dialog, SHDB_HIDE); });
    EXPECT_EQ(Nav(*session).doneButton, shell::DoneKind::None);
    session->Advance(600);
    // Taps where the button used to be, using the rectangle saved while it was shown. The command
    // count must stay at one.
    session->Tap(Centre(nav.doneButtonRect).x, Centre(nav.doneButtonRect).y);
    EXPECT_EQ(ReceivedBy(dialog).commands.size(), 1u);

    // The button belongs to the dialog: another window in front has none.
    session->RunOnWindowThread([&] { SHDoneButton(dialog, SHDB_SHOW); });
    CreateScreen(L"Other");
    EXPECT_EQ(Nav(*session).doneButton, shell::DoneKind::None);
    // With no window there is nothing to attach a button to, so the call fails.
    EXPECT_FALSE(session->RunOnWindowThread([] { return SHDoneButton(nullptr, SHDB_SHOW); }));
}

TEST_F(ShellTest, ClockTurnsWithTheMinute) {
    // Start in the middle of a minute, so that a plain one-minute timer would turn late.
    host::TestSession::Options options;
    // With the start 30.5 s into the minute, 29 s more makes 59.5 s and the clock still reads
    // 0:00; the next 0.5 s reaches the full minute. A timer of 60 s counted from the start would
    // turn 30.5 s late.
    options.utcMs += 30500;
    Restart(options);
    session->Advance(29000);
    EXPECT_EQ(Nav(*session).time, L"0:00");
    const gdi::Surface before = session->Capture();
    session->Advance(500);
    EXPECT_EQ(Nav(*session).time, L"0:01");
    const gdi::Surface after = session->Capture();
    bool changed = false;
    for (int y = 0; y < shell::kBarHeight; ++y) {
        // The right half alone, where the clock is drawn.
        for (int x = 120; x < 240; ++x) changed |= before.At(x, y) != after.At(x, y);
    }
    EXPECT_TRUE(changed) << "the clock was not repainted at the minute";
}

}  // namespace
}  // namespace shelltest
