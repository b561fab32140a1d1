// The clock settings dialog driven as a user does: the two clocks and "Show next" with their
// rules, the appointment boxes, the colour picker, OK and Cancel, and what the settings file and
// the clock screen show after each.
#include "app/Settings.h"
#include "clock/clockDlg.h"
#include "platform/kernel/Utf8.h"
#include "res/resource.h"
#include "tests/program/SettingsDialogFixture.h"

namespace {

// The three settings that depend on each other, in the order used by every braced value below:
// {true, false, true} is the digital clock with the appointments. The comparison lets one
// EXPECT_EQ check all three.
struct Clocks {
    bool digital, analog, showNext;
    bool operator==(const Clocks&) const = default;
};

// Gives one line of the settings file, as in "bClkStartup"=hex(4):01 for an enabled flag. The line
// break is part of it, so the same text serves both to write the file and to search it.
std::string Flag(const char* name, bool on) {
    return std::string("\"") + name + "\"=hex(4):0" + (on ? "1" : "0") + "\n";
}

// These follow the analog clock, and the list below follows "Show next"; ExpectEnabledBy walks
// both.
constexpr int kAnalogOptions[] = {IDC_CS_SECOND_HAND, IDC_CS_SILVER, IDC_CS_BLUE};
constexpr int kApptOptions[] = {IDC_CS_RECURRING, IDC_CS_FIRST_NONZERO, IDC_CS_ZERO_LENGTH,
                                IDC_CS_NUM_APPTS, IDC_CS_REFRESH_TIME};

}  // namespace

// Gives the tests two views of the same settings: InMemory reads the program's values, Shown reads
// the check boxes. Comparing both after a tap shows that the dialog changes the values at once and
// not first on OK.
class ClockSettingsTest : public SettingsDialogTest {
  protected:
    // Settings live in process-wide values: every start begins from a file that names them all.
    void Store(Clocks clocks, const std::string& more = "") {
        // `more` comes last, so a test can repeat a name with another value. A refresh time of
        // 0x78 given there replaces the 0x3c written here.
        WriteRegistry(Flag("b24HourClk", false) + Flag("bClkStartup", false) +
                      "\"iNumAppts\"=dword:00000005\n\"iRefreshTime\"=dword:0000003c\n" +
                      Flag("bClkFirstNonZeroAppt", true) + Flag("bClkInclZeroLenAppts", true) +
                      Flag("bClkRecurringAppts", true) + Flag("bClkShowNextAppt", clocks.showNext) +
                      Flag("bClkAnalogClock", clocks.analog) +
                      Flag("bClkDigitalClock", clocks.digital) + Flag("bClkFaceSilver", true) +
                      Flag("bClkShow2ndHand", true) +
                      "\"ClockRColor\"=dword:000000ad\n\"ClockGColor\"=dword:000000bb\n"
                      "\"ClockBColor\"=dword:000000de\n" +
                      more);
    }
    // Starts the program, moves to the clock screen and opens the dialog there.
    HWND StartAndOpen(host::TestSession::Options options = {}) {
        // Store leaves the clock startup flag off, so the program opens on another screen and two
        // presses of the next-screen key lead to the clock. This has to follow Store.
        Start(options);
        TapSoftKey(1);
        TapSoftKey(1);
        HWND dialog = OpenSettings(L"Clock");
        // Checks that a separate window opened. A fatal assertion cannot be used here, because the
        // function returns a value.
        EXPECT_NE(dialog, ClockWindow());
        return dialog;
    }
    Clocks InMemory() {
        return Session().RunOnWindowThread([] {
            return Clocks{bClkDigitalClock, bClkAnalogClock, bClkShowNextAppt};
        });
    }
    Clocks Shown(HWND dialog) {
        return Clocks{Checked(dialog, IDC_CS_DIGITAL), Checked(dialog, IDC_CS_ANALOG),
                      Checked(dialog, IDC_CS_SHOW_NEXT)};
    }
    // The dependent controls are enabled exactly when their clock or the box is on.
    void ExpectEnabledBy(HWND dialog, Clocks clocks) {
        // "24 Hour Clock" belongs to the digital clock, so it is disabled when just the analog one
        // is on.
        EXPECT_EQ(ControlEnabled(dialog, IDC_CS_24HOUR), clocks.digital);
        for (int id : kAnalogOptions) EXPECT_EQ(ControlEnabled(dialog, id), clocks.analog) << id;
        for (int id : kApptOptions) EXPECT_EQ(ControlEnabled(dialog, id), clocks.showNext) << id;
    }
    // Reads the list item by item on the window thread. The captured references stay valid because
    // the call waits for its result.
    std::vector<std::wstring> ComboItems(HWND dialog, int id) {
        return Session().RunOnWindowThread([&] {
            std::vector<std::wstring> items;
            const auto count = SendDlgItemMessage(dialog, id, CB_GETCOUNT, 0, 0);
            for (int i = 0; i < count; ++i) {
                // CB_GETLBTEXT is given no buffer size, so the array must hold the longest item
                // and its ending zero. The items here have at most six characters.
                wchar_t text[32] = {};
                SendDlgItemMessage(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(i),
                                   reinterpret_cast<LPARAM>(text));
                items.emplace_back(text);
            }
            return items;
        });
    }
    // Gives -1 when no item is selected, which is how a stored value outside the list shows
    // itself.
    int Selected(HWND dialog, int id) {
        return Session().RunOnWindowThread(
            [&] { return static_cast<int>(SendDlgItemMessage(dialog, id, CB_GETCURSEL, 0, 0)); });
    }
};

TEST_F(ClockSettingsTest, OneClockIsAlwaysOnAndWithTheAppointmentsOnlyOne) {
    struct Case {
        const char* name;
        Clocks before;
        int tap;
        Clocks after;
        // True when the tap brings up a message and leaves all three settings as they were.
        bool refused;
    };
    const Case cases[] = {
        {"clearing digital turns analog on",
         {true, false, false},
         IDC_CS_DIGITAL,
         {false, true, false},
         false},
        {"clearing analog turns digital on",
         {false, true, false},
         IDC_CS_ANALOG,
         {true, false, false},
         false},
        {"both clocks without the appointments",
         {true, false, false},
         IDC_CS_ANALOG,
         {true, true, false},
         false},
        {"analog with the appointments clears digital",
         {true, false, true},
         IDC_CS_ANALOG,
         {false, true, true},
         false},
        {"digital with the appointments clears analog",
         {false, true, true},
         IDC_CS_DIGITAL,
         {true, false, true},
         false},
        {"the appointments with both clocks are refused",
         {true, true, false},
         IDC_CS_SHOW_NEXT,
         {true, true, false},
         true},
        {"the appointments with one clock",
         {false, true, false},
         IDC_CS_SHOW_NEXT,
         {false, true, true},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes the file and starts the program again, so no state is carried from one
        // case to the next.
        Store(c.before);
        HWND dialog = StartAndOpen();
        // Makes sure the dialog opened in the stored state; otherwise the check after the tap
        // could pass or fail for the wrong reason.
        EXPECT_EQ(Shown(dialog), c.before);
        ExpectEnabledBy(dialog, c.before);
        Tap(dialog, c.tap);
        EXPECT_EQ(MessageBoxText(),
                  c.refused ? L"Can't use 'Show next appointment' option when both 'Digital "
                              L"clock' and 'Analog clock' are selected"
                            : L"");
        // The message has to be closed before the dialog is looked at again. The tapped box must
        // then be unchecked, in line with the unchanged value.
        if (c.refused) AnswerMessageBox(L"OK");
        EXPECT_EQ(InMemory(), c.after);
        EXPECT_EQ(Shown(dialog), c.after);
        ExpectEnabledBy(dialog, c.after);
    }
}

TEST_F(ClockSettingsTest, TheBoxesOfferTheirItemsAndAValueNotOfferedStaysUntilOneIsPicked) {
    Store({true, false, true}, "\"iRefreshTime\"=dword:00000078\n");  // 120 s
    HWND dialog = StartAndOpen();
    EXPECT_EQ(ComboItems(dialog, IDC_CS_NUM_APPTS),
              (std::vector<std::wstring>{L"1", L"5", L"10", L"15", L"20"}));
    EXPECT_EQ(ComboItems(dialog, IDC_CS_REFRESH_TIME),
              (std::vector<std::wstring>{L"Manual", L"10 sec", L"30 sec", L"1 min", L"3 min",
                                         L"5 min", L"30 min", L"60 min"}));
    // 120 seconds lies between the offered "1 min" and "3 min", so nothing is selected.
    EXPECT_EQ(Selected(dialog, IDC_CS_REFRESH_TIME), -1);
    EXPECT_EQ(ControlText(dialog, IDC_CS_NUM_APPTS), L"5");
    TapDone();
    // Closing with Done must not write the empty selection over the stored 120 seconds.
    EXPECT_TRUE(Has(ReadRegistry(), "\"iRefreshTime\"=dword:00000078")) << ReadRegistry();

    dialog = OpenSettings(L"Clock");
    ASSERT_TRUE(ChooseComboItem(dialog, IDC_CS_REFRESH_TIME, L"5 min"));
    ASSERT_TRUE(ChooseComboItem(dialog, IDC_CS_NUM_APPTS, L"15"));
    // Packs both values into one number to read them in a single visit: 5 minutes and 15
    // appointments give 30015. The hundreds keep them apart, as the largest count offered is 20.
    EXPECT_EQ(Session().RunOnWindowThread([] { return iRefreshTime * 100 + iNumAppts; }),
              300 * 100 + 15);
    TapDone();
    const std::string stored = ReadRegistry();
    // 0x12c is 300 seconds and, below, 0x0f is 15 appointments.
    EXPECT_TRUE(Has(stored, "\"iRefreshTime\"=dword:0000012c")) << stored;
    EXPECT_TRUE(Has(stored, "\"iNumAppts\"=dword:0000000f")) << stored;
}

TEST_F(ClockSettingsTest, OkStoresEverySettingAndTheClockScreenShowsThemAtOnce) {
    Store({true, false, false});
    host::TestSession::Options options;
    options.utcMs = 1799020800000 + (13 * 60 + 5) * 60 * 1000LL;  // 13:05 UTC
    HWND dialog = StartAndOpen(options);
    Tap(dialog, IDC_CS_24HOUR);
    Tap(dialog, IDC_CS_STARTUP);
    // With the appointments off, this adds the analog clock and leaves the digital one on, so both
    // flags are expected as 01 later.
    Tap(dialog, IDC_CS_ANALOG);
    Tap(dialog, IDC_CS_BLUE);
    Tap(dialog, IDC_CS_SECOND_HAND);
    PickColour(dialog, IDC_CS_COLOR, 16);  // red
    // The colour has been picked by now, and picking writes the file at once. The other changes
    // must not go along with it before Done.
    EXPECT_FALSE(Has(ReadRegistry(), "\"bClkAnalogClock\"=hex(4):01"));
    TapDone();

    HWND clock = ClockWindow();
    EXPECT_EQ(Session().ForegroundWindow(), clock);
    EXPECT_TRUE(ControlVisible(clock, IDC_CLK_ANALOG));
    // Twelve-hour mode would show 1 here, so 13 proves that the new setting has reached the screen
    // without a restart.
    EXPECT_EQ(Session().RunOnWindowThread([] { return g_nCurHour; }), 13);
    // A point near the corner shows the background, which has taken the picked colour.
    EXPECT_EQ(PixelOf(clock, 2, 2), RGB(255, 0, 0));
    const std::string stored = ReadRegistry();
    for (const std::string& value :
         {Flag("b24HourClk", true), Flag("bClkStartup", true), Flag("bClkAnalogClock", true),
          Flag("bClkDigitalClock", true), Flag("bClkFaceSilver", false),
          Flag("bClkShow2ndHand", false), std::string("\"ClockRColor\"=dword:000000ff\n")})
        EXPECT_TRUE(Has(stored, value)) << value << stored;

    // The program now opens on the clock screen, and the dialog shows what was stored.
    Start(options);
    // No soft key is pressed after this start: the stored startup flag alone brings the clock to
    // the front.
    EXPECT_EQ(Session().ForegroundWindow(), ClockWindow());
    dialog = OpenSettings(L"Clock");
    for (int id : {IDC_CS_24HOUR, IDC_CS_STARTUP, IDC_CS_ANALOG, IDC_CS_DIGITAL, IDC_CS_BLUE})
        EXPECT_TRUE(Checked(dialog, id)) << id;
    EXPECT_FALSE(Checked(dialog, IDC_CS_SILVER));
    EXPECT_FALSE(Checked(dialog, IDC_CS_SECOND_HAND));
}

TEST_F(ClockSettingsTest, CancelKeepsOnlyThePickedColour) {
    Store({true, false, true});
    HWND dialog = StartAndOpen();
    Tap(dialog, IDC_CS_24HOUR);
    // With the appointments on, this also clears the digital clock, so Cancel has two clock flags
    // to put back.
    Tap(dialog, IDC_CS_ANALOG);
    Tap(dialog, IDC_CS_RECURRING);
    ASSERT_TRUE(ChooseComboItem(dialog, IDC_CS_REFRESH_TIME, L"Manual"));
    PickColour(dialog, IDC_CS_COLOR, 13);  // blue
    // Taken after the pick, so it holds the new colour. The file must still be identical once
    // Cancel has closed the dialog.
    const std::string withColour = ReadRegistry();
    EXPECT_TRUE(Has(withColour, "\"ClockBColor\"=dword:000000ff")) << withColour;

    Session().Key(VK_ESCAPE);
    HWND clock = ClockWindow();
    EXPECT_EQ(Session().ForegroundWindow(), clock);
    EXPECT_EQ(InMemory(), (Clocks{true, false, true}));
    // Store wrote these values: twelve-hour mode, recurring appointments on and a refresh time of
    // 0x3c, which is 60 seconds.
    EXPECT_EQ(Session().RunOnWindowThread(
                  [] { return !b24HourClk && bClkRecurringAppts && iRefreshTime == 60; }),
              true);
    EXPECT_EQ(ReadRegistry(), withColour);
    EXPECT_FALSE(ControlVisible(clock, IDC_CLK_ANALOG));
    EXPECT_EQ(PixelOf(clock, 2, 2), RGB(0, 0, 255));
}

TEST_F(ClockSettingsTest, KeysReachEveryControlAndEnterConfirms) {
    // Digital off takes "24 Hour Clock" out of the tab order; appointments on keeps their five
    // controls in it.
    Store({false, true, true});
    StartAndOpen();
    std::vector<int> visited;
    // The focus is noted before each Tab, so the first entry is where the dialog opens. There are
    // twelve stops; the thirteenth entry shows that the order wraps to the colour button, and the
    // last Tab moves on to "Open to clock".
    for (int i = 0; i < 13; ++i) {
        visited.push_back(FocusId());
        Session().Key(VK_TAB);
    }
    // "24 Hour Clock" is disabled with the digital clock off; "Blue" is reached by the arrows.
    EXPECT_EQ(visited,
              (std::vector<int>{IDC_CS_COLOR, IDC_CS_STARTUP, IDC_CS_DIGITAL, IDC_CS_ANALOG,
                                IDC_CS_SILVER, IDC_CS_SECOND_HAND, IDC_CS_SHOW_NEXT,
                                IDC_CS_NUM_APPTS, IDC_CS_REFRESH_TIME, IDC_CS_RECURRING,
                                IDC_CS_ZERO_LENGTH, IDC_CS_FIRST_NONZERO, IDC_CS_COLOR}));
    for (int i = 0; i < 3; ++i) Session().Key(VK_TAB);  // from "Open to clock" to "Silver"
    ASSERT_EQ(FocusId(), IDC_CS_SILVER);
    Session().Key(VK_DOWN);
    EXPECT_EQ(FocusId(), IDC_CS_BLUE);
    // Moving to "Blue" with the arrow also selects it: the value changes without a press of Space.
    EXPECT_FALSE(Session().RunOnWindowThread([] { return bClkFaceSilver; }));
    // The four stops from "Blue" are the second hand, "Show next", the number of appointments and
    // the refresh time.
    for (int i = 0; i < 4; ++i) Session().Key(VK_TAB);  // to the refresh box
    ASSERT_EQ(FocusId(), IDC_CS_REFRESH_TIME);
    Session().Key(VK_DOWN);  // from "1 min" to "3 min"
    EXPECT_EQ(Session().RunOnWindowThread([] { return iRefreshTime; }), 180);
    Session().Key(VK_RETURN);
    EXPECT_EQ(Session().ForegroundWindow(), ClockWindow());
    const std::string stored = ReadRegistry();
    EXPECT_TRUE(Has(stored, Flag("bClkFaceSilver", false))) << stored;
    // 0xb4 is the 180 seconds chosen with the arrow key, so Enter stores just as Done does.
    EXPECT_TRUE(Has(stored, "\"iRefreshTime\"=dword:000000b4")) << stored;
}
