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

// The clock's part of the bar as painted.
std::vector<uint32_t> BarClock(host::TestSession& session) {
    const gdi::Surface shot = session.Capture();
    std::vector<uint32_t> pixels;
    for (int y = 0; y < shell::kBarHeight; ++y)
        for (int x = 120; x < 240; ++x) pixels.push_back(shot.At(x, y));
    return pixels;
}

TEST_F(ShellTest, ClockTurnsWithTheMinuteAndFollowsAZoneChange) {
    // Start in the middle of a minute, so that a plain one-minute timer would turn late.
    host::TestSession::Options options;
    options.utcMs += 30500;
    Restart(options);
    session->Advance(29000);
    EXPECT_EQ(Nav(*session).time, L"0:00");
    const std::vector<uint32_t> before = BarClock(*session);
    session->Advance(499);
    EXPECT_EQ(BarClock(*session), before) << "turned before the minute";
    session->Advance(50);
    EXPECT_EQ(Nav(*session).time, L"0:01");
    const std::vector<uint32_t> turned = BarClock(*session);
    EXPECT_NE(turned, before) << "not repainted within 50 ms of the minute";

    // Another zone: the bar follows at the next reading of the local time by anyone (the clock
    // screen reads it every second), not at the next minute.
    session->Advance(10000);
    session->Clock().SetLocalOffset(2 * 3600);
    session->RunOnWindowThread([] {
        SYSTEMTIME now;
        GetLocalTime(&now);
    });
    session->Advance(1);
    EXPECT_EQ(Nav(*session).time, L"2:01");
    EXPECT_NE(BarClock(*session), turned) << "the bar kept the old zone's time";
}

}  // namespace
}  // namespace shelltest
