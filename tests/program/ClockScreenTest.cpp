// The clock screen as a user sees it: the hour it shows, the date turning at midnight, the
// analog clock running only in front, and the two faces' pictures.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/AppGlobals.h"
#include "app/ScreenMessage.h"
#include "app/Settings.h"
#include "app/VorlixDlg.h"
#include "clock/clockDlg.h"
#include "platform/gdi/Png.h"
#include "platform/kernel/LocaleInfo.h"
#include "platform/shell/Shell.h"
#include "platform/user/Screen.h"
#include "platform/user/User.h"
#include "res/resource.h"
#include "tests/program/ProgramFixture.h"

namespace {

// The extra day argument of At and the suspend test both count whole days in this unit.
constexpr int64_t kDayMs = 86400000;
constexpr int64_t kMonday4Jan2027 = 1799020800000;  // 00:00 UTC

// Builds the time the session starts at. At(10, 8, 30) is 608 minutes, then 36510 seconds, so
// 36510000 ms past the given midnight. The result counts as UTC and equals local time while
// StartClock's offset stays 0.
int64_t At(int hour, int minute, int second, int64_t day = kMonday4Jan2027) {
    return day + ((hour * 60 + minute) * 60 + second) * 1000LL;
}

// Copies the pixels under a rectangle given in screen coordinates, with right and bottom
// exclusive. The rectangle is not clipped, so it has to lie within the captured screen.
gdi::Surface Crop(const gdi::Surface& screen, const RECT& rc) {
    gdi::Surface part(rc.right - rc.left, rc.bottom - rc.top);
    for (int y = 0; y < part.Height(); ++y)
        for (int x = 0; x < part.Width(); ++x) part.Set(x, y, screen.At(rc.left + x, rc.top + y));
    return part;
}

}  // namespace

class ClockScreenTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (const char* all = std::getenv("LC_ALL")) m_savedLocale = all;
        setenv("LC_ALL", "C", 1);  // English names whatever the machine's language
    }
    void TearDown() override {
        ProgramTest::TearDown();
        if (m_savedLocale)
            setenv("LC_ALL", m_savedLocale->c_str(), 1);
        else
            unsetenv("LC_ALL");
    }
    // Starts on the clock screen half a second after `utcMs` with the given extra settings: the
    // clock thread wakes as each wall-clock second turns, so each Advance(1000) from there
    // brings one tick.
    void StartClock(int64_t utcMs, const std::string& settings = "", int64_t offset = 0) {
        WriteRegistry("\"bClkStartup\"=hex(4):01\n" + settings);
        host::TestSession::Options options;
        options.utcMs = utcMs + 500;
        options.localOffsetSeconds = offset;
        Start(options);
        ASSERT_NE(ClockWindow(), nullptr);
    }
    clockDlg* Clock() {
        return Session().RunOnWindowThread([] { return g_pMainDlg->Clock(); });
    }
    std::wstring Date() {
        return Session().RunOnWindowThread(
            [] { return std::wstring(g_pMainDlg->Clock()->DateText()); });
    }
    std::pair<int, int> Shown() {
        return Session().RunOnWindowThread([] { return std::pair{g_nCurHour, g_nCurMin}; });
    }
    bool AnalogRunning() {
        return Session().RunOnWindowThread(
            [] { return g_pMainDlg->Clock()->AnalogClock().Running(); });
    }
    gdi::Surface AnalogPicture() {
        HWND analog = Session().DialogItem(ClockWindow(), IDC_CLK_ANALOG);
        return Crop(Session().Capture(), Session().ScreenRectOf(analog));
    }

    // Empty when LC_ALL was not set, which differs from being set to an empty string.
    std::optional<std::string> m_savedLocale;
};

// The time is given on a 24-hour clock; shownHour is the hour expected in the chosen mode.
struct HourCase {
    int hour, minute;
    bool twentyFour;
    int shownHour;
};

class ClockHourTest : public ClockScreenTest, public ::testing::WithParamInterface<HourCase> {};

// The minute must come through unchanged in both modes. For example, 13:05 in twelve-hour mode
// gives the pair 1 and 5.
TEST_P(ClockHourTest, TheHourFollowsTheTwelveOrTwentyFourHourSetting) {
    const HourCase c = GetParam();
    StartClock(At(c.hour, c.minute, 10), c.twentyFour ? "\"b24HourClk\"=hex(4):01\n" : "");
    EXPECT_EQ(Shown(), (std::pair{c.shownHour, c.minute}));
}

// Midnight and noon are the edges: a plain remainder by 12 would give 0 for both, but the
// twelve-hour clock shows 12. In 24-hour mode half past midnight stays 0.
INSTANTIATE_TEST_SUITE_P(Hours, ClockHourTest,
                         ::testing::Values(HourCase{0, 30, false, 12}, HourCase{13, 5, false, 1},
                                           HourCase{12, 0, false, 12}, HourCase{0, 30, true, 0}));

// The clock thread wakes with the wall clock's second, so the digits turn within a moment of
// the minute, not up to a second after it.
TEST_F(ClockScreenTest, TheDigitsTurnWithTheWallClocksMinute) {
    StartClock(At(9, 59, 58));
    EXPECT_EQ(Date(), L"Mon\nJan 04");
    EXPECT_EQ(Shown(), (std::pair{9, 59}));
    Session().Advance(1499);
    EXPECT_EQ(Shown(), (std::pair{9, 59}));
    Session().Advance(50);
    EXPECT_EQ(Shown(), (std::pair{10, 0}));
}

// The navigation bar's clock and the screen's follow a zone change together.
TEST_F(ClockScreenTest, TheNavigationBarFollowsAZoneChangeWithTheScreen) {
    StartClock(At(10, 0, 30));
    const auto bar = [&] {
        const gdi::Surface shot = Session().Capture();
        std::vector<uint32_t> pixels;
        for (int y = 0; y < shell::kBarHeight; ++y)
            for (int x = 120; x < shot.Width(); ++x) pixels.push_back(shot.At(x, y));
        return pixels;
    };
    const std::vector<uint32_t> before = bar();
    EXPECT_EQ(Session().RunOnWindowThread([] { return shell::NavigationBar().time; }), L"10:00");
    Session().Clock().SetLocalOffset(3 * 3600);
    Session().Advance(550);
    EXPECT_EQ(Shown(), (std::pair{1, 0}));
    EXPECT_EQ(Session().RunOnWindowThread([] { return shell::NavigationBar().time; }), L"13:00");
    EXPECT_NE(bar(), before) << "the bar still shows the old zone's time";
}

TEST_F(ClockScreenTest, TheDateFollowsAChangeOfLanguageAtTheNextTick) {
    StartClock(At(10, 0, 0));
    EXPECT_EQ(Date(), L"Mon\nJan 04");
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    if (std::string(kernel::TimeLocaleName()) != "de_DE.UTF-8")
        GTEST_SKIP() << "locale de_DE.UTF-8 is not installed (scripts/locales.sh, LOCPATH)";
    Session().Advance(1000);
    EXPECT_EQ(Date(), L"Mo\nJan 04");
    setenv("LC_ALL", "C", 1);
    Session().Advance(1000);
    EXPECT_EQ(Date(), L"Mon\nJan 04");
}

TEST_F(ClockScreenTest, TheDateTurnsOnTheFirstTickAfterMidnight) {
    StartClock(At(23, 59, 58), "\"bClkAnalogClock\"=hex(4):01\n");
    // With the analog clock on, the date is one line; the digital layout breaks it after the
    // weekday.
    EXPECT_EQ(Date(), L"Mon Jan 04");
    Session().Advance(1000);
    EXPECT_EQ(Date(), L"Mon Jan 04");
    // Taken at 23:59:59, so the next step is the one that crosses midnight.
    const gdi::Surface before = Session().Capture();
    Session().Advance(1000);
    EXPECT_EQ(Date(), L"Tue Jan 05");
    // The date line was painted anew.
    const RECT date = Session().ScreenRectOf(ClockWindow());
    const gdi::Surface after = Session().Capture();
    bool changed = false;
    for (int y = date.top + 146; y < date.top + 200 && !changed; ++y)
        for (int x = date.left + 5; x < date.left + 230 && !changed; ++x)
            changed = before.At(x, y) != after.At(x, y);
    // The scan stops at the first differing pixel. Without the test of `changed` in both loops, a
    // later equal pixel would set it back to false.
    EXPECT_TRUE(changed);
}

TEST_F(ClockScreenTest, TheDateTurnsAcrossADaylightSavingChangeAndAfterASuspend) {
    // Summer time begins at midnight: local time jumps from 23:59:59 to 01:00:00.
    StartClock(At(23, 59, 59));
    EXPECT_EQ(Date(), L"Mon\nJan 04");
    // The offset changes while UTC is still 23:59:59. One second later UTC is 00:00:00 and local
    // time 01:00:00, so the hour goes from 23 to 1 and the date has to turn without an hour 0
    // being seen.
    Session().Clock().SetLocalOffset(3600);
    Session().Advance(1000);
    EXPECT_EQ(Date(), L"Tue\nJan 05");
    EXPECT_EQ(Shown(), (std::pair{1, 0}));

    // The machine sleeps for two days: the monotonic tick stands still, the wall clock moves.
    Session().Clock().AdvanceWallOnly(2 * kDayMs);
    // One ordinary tick is enough to catch up: the date goes from Tuesday straight to Thursday, so
    // it has to come from the wall clock and not from counting midnights.
    Session().Advance(1000);
    EXPECT_EQ(Date(), L"Thu\nJan 07");
}

TEST_F(ClockScreenTest, AHiddenClockScreenKeepsItsStateWithoutPainting) {
    StartClock(At(10, 0, 30));
    EXPECT_FALSE(AnalogRunning());  // the digital layout has no analog clock to run
    TapSoftKey(1);                  // Next Screen: back to the timers
    HWND clock = ClockWindow();
    ASSERT_FALSE(Session().RunOnWindowThread([&] { return IsWindowVisible(clock) != FALSE; }));
    Session().Advance(60000);
    EXPECT_EQ(Shown(), (std::pair{10, 1}));
    // The changed minute is invalid but was never painted.
    EXPECT_TRUE(Session().RunOnWindowThread([&] { return host::WindowAwaitsPaint(clock); }));
}

TEST_F(ClockScreenTest, TheAnalogClockRunsOnlyWhileItsScreenIsInFront) {
    StartClock(At(10, 8, 30), "\"bClkAnalogClock\"=hex(4):01\n");
    EXPECT_TRUE(AnalogRunning());
    // Each second moves the second hand.
    const gdi::Surface before = AnalogPicture();
    // One second turns the second hand by 6 degrees, which is enough to make the two pictures
    // differ.
    Session().Advance(1000);
    const gdi::Surface after = AnalogPicture();
    EXPECT_NE(before.Pixels(), after.Pixels());
    TapSoftKey(1);
    EXPECT_FALSE(AnalogRunning());
    // Around the clock settings run from another screen (codes 13 and 14) it stays stopped.
    Session().RunOnWindowThread([] {
        // Posted messages are taken in order, so the "before" code is handled ahead of the "after"
        // code. The second must not start a clock whose screen is not in front.
        g_pMainDlg->PostMessage(WM_SCREENMSG, kScreenRelayClockBefore, 0);
        g_pMainDlg->PostMessage(WM_SCREENMSG, kScreenRelayClockAfter, 0);
    });
    EXPECT_FALSE(AnalogRunning());
}

// `settings` is text added to the settings file; `golden` is the picture's file name without
// folder or extension.
struct FaceCase {
    const char* settings;
    const char* golden;
};

class ClockFacePictureTest : public ClockScreenTest,
                             public ::testing::WithParamInterface<FaceCase> {};

// 10:08:30 on Monday 4 January: the hands apart, the second hand down, a one-digit date.
TEST_P(ClockFacePictureTest, EachFaceAtAFixedTimeMatchesItsPicture) {
    StartClock(At(10, 8, 30), GetParam().settings);
    const std::string golden =
        std::string(VORLIX_SOURCE_DIR) + "/tests/program/golden/" + GetParam().golden + ".png";
    // The last argument is the tolerance. At 0 the face has to match its picture exactly.
    const auto result = gdi::CompareWithGolden(AnalogPicture(), golden, 0);
    EXPECT_TRUE(result.matched) << golden << ": " << result.message;
}

INSTANTIATE_TEST_SUITE_P(
    Faces, ClockFacePictureTest,
    ::testing::Values(FaceCase{"\"bClkAnalogClock\"=hex(4):01\n", "clock_silver_1008"},
                      FaceCase{"\"bClkAnalogClock\"=hex(4):01\n\"bClkFaceSilver\"=hex(4):00\n",
                               "clock_blue_1008"}));

// `layout` serves just to name the test; the settings text decides what is shown.
struct FitCase {
    int width, height;
    const char* layout;
    const char* settings;
};

class ClockFitTest : public ClockScreenTest, public ::testing::WithParamInterface<FitCase> {
  protected:
    struct Seen {
        RECT date;           // screen pixels
        int workBottom = 0;  // where the soft-key bar begins
        int dateInk = 0;     // text pixels from the date's top down to the soft-key bar
        bool boxShown = false;
    };
    // Starts a session of its own for each call, so one test can compare two screen sizes. All
    // results are copied into Seen and stay valid after the next start.
    Seen Look(int width, int height, const char* settings) {
        WriteRegistry(std::string("\"bClkStartup\"=hex(4):01\n") + settings);
        host::TestSession::Options options;
        options.utcMs = At(10, 8, 30, kMonday4Jan2027 + 2 * kDayMs);  // "Wed\nJan 06"
        options.screenWidth = width;
        options.screenHeight = height;
        Start(options);
        Seen seen;
        HWND clock = ClockWindow();
        Session().RunOnWindowThread([&] {
            seen.date = g_rcDate;
            // A RECT holds left, top, right and bottom in that order, so the addresses of left and
            // right each begin an x, y pair that can be converted as a POINT. The conversion works
            // on the copy and leaves g_rcDate in client coordinates.
            ClientToScreen(clock, reinterpret_cast<POINT*>(&seen.date.left));
            ClientToScreen(clock, reinterpret_cast<POINT*>(&seen.date.right));
            seen.workBottom = user::WorkArea().bottom;
            HWND box = GetDlgItem(clock, IDC_CLK_APPOINTMENTS);
            seen.boxShown = box && IsWindowVisible(box);
        });
        const gdi::Surface shot = Session().Capture();
        // The rows run down to the bar and not to the date's own bottom, so text drawn below its
        // rectangle still counts. The bounds are held within the screen to keep At on existing
        // pixels. Just pure black adds to the count; blended edge pixels do not.
        for (int y = std::max(0, static_cast<int>(seen.date.top)); y < seen.workBottom; ++y)
            for (int x = std::max(0, static_cast<int>(seen.date.left));
                 x < std::min(shot.Width(), static_cast<int>(seen.date.right)); ++x)
                seen.dateInk += shot.At(x, y) == 0x000000u;  // the date's black
        return seen;
    }
};

// On every screen the whole date lies above the soft-key bar: as many text pixels as the
// 240 x 320 screen shows, all in rows above the bar.
TEST_P(ClockFitTest, TheDateEndsAboveTheSoftKeyBar) {
    const FitCase c = GetParam();
    // The tall screen with the same settings is the measure: if a line of the date were cut off or
    // hidden by the bar, the smaller screen would show fewer black pixels.
    const Seen tall = Look(240, 320, c.settings);
    const Seen seen = Look(c.width, c.height, c.settings);
    // Without this, two pictures with no date at all would count as equal.
    EXPECT_GT(tall.dateInk, 0);
    EXPECT_EQ(seen.dateInk, tall.dateInk);
    EXPECT_LE(seen.date.bottom, seen.workBottom);
    // The appointment box is expected just when the settings text names its flag, which kWithBox
    // stores as 01.
    EXPECT_EQ(seen.boxShown, std::string(c.settings).find("bClkShowNextAppt") != std::string::npos);
}

constexpr const char* kDigital = "";
// The digital clock has to be switched off by name here; kBoth turns the analog clock on and
// leaves the digital flag out.
constexpr const char* kAnalog = "\"bClkAnalogClock\"=hex(4):01\n\"bClkDigitalClock\"=hex(4):00\n";
constexpr const char* kBoth = "\"bClkAnalogClock\"=hex(4):01\n";
constexpr const char* kWithBox = "\"bClkShowNextAppt\"=hex(4):01\n";

INSTANTIATE_TEST_SUITE_P(
    Sizes, ClockFitTest,
    ::testing::Values(FitCase{240, 240, "digital", kDigital},
                      FitCase{320, 240, "digital", kDigital}, FitCase{240, 240, "analog", kAnalog},
                      FitCase{320, 240, "analog", kAnalog}, FitCase{240, 240, "both", kBoth},
                      FitCase{320, 240, "both", kBoth}, FitCase{240, 240, "box", kWithBox},
                      FitCase{320, 240, "box", kWithBox}),
    [](const auto& info) {
        // Test names must be unique and hold just letters, digits and underscores, hence for
        // example "both_320x240".
        return std::string(info.param.layout) + "_" + std::to_string(info.param.width) + "x" +
               std::to_string(info.param.height);
    });

struct RunCase {
    const char* name;
    int64_t start;
    int seconds;
    const char* settings;
    // From this second on (0: never) the second hand is switched off, or the local offset moves
    // by an hour and a half.
    int secondHandOffAt;
    int offsetMovesAt;
    friend void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }
};

class AnalogRunTest : public ClockScreenTest, public ::testing::WithParamInterface<RunCase> {};

// However the running clock repaints from second to second, each second it shows exactly the
// picture that a program started at that moment with the same settings draws.
TEST_P(AnalogRunTest, EverySecondShowsThePictureOfAFreshStart) {
    const RunCase c = GetParam();
    constexpr int64_t kMovedOffset = 5400;
    const auto settingsAt = [&](int second) {
        std::string settings = c.settings;
        if (c.secondHandOffAt && second >= c.secondHandOffAt)
            settings += "\"bClkShow2ndHand\"=hex(4):00\n";
        return settings;
    };
    const auto offsetAt = [&](int second) {
        return c.offsetMovesAt && second >= c.offsetMovesAt ? kMovedOffset : 0;
    };

    StartClock(c.start, c.settings);
    std::vector<gdi::Surface> seen;
    for (int second = 1; second <= c.seconds; ++second) {
        if (second == c.secondHandOffAt)
            Session().RunOnWindowThread([] { bClkShow2ndHand = false; });
        if (second == c.offsetMovesAt) Session().Clock().SetLocalOffset(kMovedOffset);
        Session().Advance(1000);
        seen.push_back(AnalogPicture());
    }
    for (int second = 1; second <= c.seconds; ++second) {
        StartClock(c.start + second * 1000LL, settingsAt(second), offsetAt(second));
        const gdi::Surface fresh = AnalogPicture();
        const gdi::Surface& run = seen[static_cast<size_t>(second - 1)];
        ASSERT_EQ(run.Width(), fresh.Width());
        int differing = 0;
        for (int y = 0; y < run.Height(); ++y)
            for (int x = 0; x < run.Width(); ++x) differing += run.At(x, y) != fresh.At(x, y);
        EXPECT_EQ(differing, 0) << "after " << second << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, AnalogRunTest,
                         ::testing::Values(
                             // The second hand passes over the minute hand.
                             RunCase{"second_hand_over_minute_hand", At(10, 8, 5), 6, kAnalog, 0,
                                     0},
                             // 10:12: the minute hand moves and the hour hand takes its next step.
                             RunCase{"minute_and_hour_hands_step", At(10, 11, 58), 3, kBoth, 0, 0},
                             RunCase{"date_turns_at_midnight", At(23, 59, 58), 3, kAnalog, 0, 0},
                             RunCase{"second_hand_switched_off", At(10, 8, 30), 3, kAnalog, 2, 0},
                             RunCase{"local_offset_moves", At(10, 8, 30), 2, kAnalog, 0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });
