// The timer settings dialog driven as a user does: the mode buttons and what they do to the
// timers screen, the alarm options and the LED box, the colour picker, OK and Cancel, and what
// the settings file holds after each.
#include <string>

#include "app/Settings.h"
#include "platform/gdi/Png.h"
#include "platform/user/Screen.h"
#include "res/resource.h"
#include "tests/program/SettingsDialogFixture.h"
#include "timers/TimerState.h"

namespace {

struct Modes {
    bool normal, countUp, repeat, sequential, confirm;
    bool operator==(const Modes&) const = default;
};

}  // namespace

class TimerSettingsTest : public SettingsDialogTest {
  protected:
    // Settings live in process-wide values: every test begins from a file that names them all.
    void SetUp() override {
        ProgramTest::SetUp();
        WriteRegistry(
            "\"bRepeatAlarm\"=hex(4):00\n\"bVibrateAlarm\"=hex(4):00\n\"iLedNum\"=dword:00000000\n"
            "\"bCountUp\"=hex(4):00\n\"bSequentialTimers\"=hex(4):00\n"
            "\"bSequentialTimersPopup\"=hex(4):00\n\"bUseNotifications\"=hex(4):00\n"
            "\"bRepeatTimers\"=hex(4):00\n\"bNormalTimers\"=hex(4):01\n"
            "\"TimerRColor\"=dword:000000ad\n\"TimerGColor\"=dword:000000bb\n"
            "\"TimerBColor\"=dword:000000de\n");
    }
    HWND Open() {
        HWND dialog = OpenSettings(L"Timers");
        EXPECT_NE(dialog, MainWindow());
        return dialog;
    }
    Modes InMemory() {
        return Session().RunOnWindowThread([] {
            return Modes{bNormalTimers, bCountUp, bRepeatTimers, bSequentialTimers,
                         bSequentialTimersPopup};
        });
    }
    // A pixel of the timers screen's background.
    COLORREF Background() { return PixelOf(MainWindow(), 2, 60); }
};

TEST_F(TimerSettingsTest, ModeButtonsSetOneModeAndTheConfirmationGoesWithTheSequence) {
    Start();
    HWND dialog = Open();
    EXPECT_TRUE(Checked(dialog, IDC_TS_NORMAL));
    EXPECT_FALSE(ControlEnabled(dialog, IDC_TS_CONFIRM_NEXT));

    Tap(dialog, IDC_TS_SEQUENTIAL);
    EXPECT_EQ(InMemory(), (Modes{false, false, false, true, false}));
    EXPECT_TRUE(ControlEnabled(dialog, IDC_TS_CONFIRM_NEXT));
    // The timers screen hears of it at once: only timer 1 may start.
    EXPECT_TRUE(ControlEnabled(MainWindow(), IDC_START1));
    EXPECT_FALSE(ControlEnabled(MainWindow(), IDC_START2));
    EXPECT_EQ(Session().RunOnWindowThread([] { return g_nSeqPos; }), 1);

    Tap(dialog, IDC_TS_CONFIRM_NEXT);
    EXPECT_TRUE(InMemory().confirm);

    // Leaving the sequence clears the confirmation and its check mark together.
    Tap(dialog, IDC_TS_COUNT_UP);
    EXPECT_EQ(InMemory(), (Modes{false, true, false, false, false}));
    EXPECT_FALSE(Checked(dialog, IDC_TS_CONFIRM_NEXT));
    EXPECT_FALSE(ControlEnabled(dialog, IDC_TS_CONFIRM_NEXT));
    EXPECT_TRUE(ControlEnabled(MainWindow(), IDC_START2));

    Tap(dialog, IDC_TS_SEQUENTIAL);
    EXPECT_FALSE(Checked(dialog, IDC_TS_CONFIRM_NEXT));
    EXPECT_FALSE(InMemory().confirm);

    // The mode already in force: nothing happens, the sequence keeps its place.
    Session().RunOnWindowThread([] { g_nSeqPos = 2; });
    Tap(dialog, IDC_TS_SEQUENTIAL);
    EXPECT_EQ(Session().RunOnWindowThread([] { return g_nSeqPos; }), 2);

    Tap(dialog, IDC_TS_REPEAT);
    EXPECT_EQ(InMemory(), (Modes{false, false, true, false, false}));
    Tap(dialog, IDC_TS_NORMAL);
    EXPECT_EQ(InMemory(), (Modes{true, false, false, false, false}));
}

TEST_F(TimerSettingsTest, OkStoresEveryGroupAndARestartShowsThem) {
    Start();
    HWND dialog = Open();
    Tap(dialog, IDC_TS_POPUP);
    Tap(dialog, IDC_TS_REPEAT_ALARM);
    Tap(dialog, IDC_TS_SEQUENTIAL);
    Tap(dialog, IDC_TS_CONFIRM_NEXT);
    // The LED box works whether or not "LED/Vibrate" is ticked.
    ASSERT_TRUE(ChooseComboItem(dialog, IDC_TS_LED, L"3"));
    EXPECT_EQ(Session().RunOnWindowThread([] { return iLedNum; }), 3);
    EXPECT_FALSE(Has(ReadRegistry(), "\"bSequentialTimers\"=hex(4):01"));
    TapDone();
    EXPECT_EQ(Session().ForegroundWindow(), MainWindow());

    const std::string stored = ReadRegistry();
    for (const char* value :
         {"\"bUseNotifications\"=hex(4):01", "\"bRepeatAlarm\"=hex(4):01",
          "\"bVibrateAlarm\"=hex(4):00", "\"iLedNum\"=dword:00000003",
          "\"bSequentialTimers\"=hex(4):01", "\"bSequentialTimersPopup\"=hex(4):01",
          "\"bNormalTimers\"=hex(4):00", "\"bCountUp\"=hex(4):00", "\"bRepeatTimers\"=hex(4):00"})
        EXPECT_TRUE(Has(stored, value)) << value << "\n" << stored;

    Start();
    EXPECT_FALSE(ControlEnabled(MainWindow(), IDC_START2));
    dialog = Open();
    for (int id : {IDC_TS_POPUP, IDC_TS_REPEAT_ALARM, IDC_TS_SEQUENTIAL, IDC_TS_CONFIRM_NEXT})
        EXPECT_TRUE(Checked(dialog, id)) << id;
    EXPECT_FALSE(Checked(dialog, IDC_TS_VIBRATE));
    EXPECT_EQ(ControlText(dialog, IDC_TS_LED), L"3");
}

TEST_F(TimerSettingsTest, CancelPutsEverythingBackAndStoresNothing) {
    Start();
    const std::string before = ReadRegistry();
    HWND dialog = Open();
    Tap(dialog, IDC_TS_VIBRATE);
    Tap(dialog, IDC_TS_SEQUENTIAL);
    EXPECT_FALSE(ControlEnabled(MainWindow(), IDC_START2));
    Session().Key(VK_ESCAPE);
    EXPECT_EQ(Session().ForegroundWindow(), MainWindow());
    EXPECT_EQ(InMemory(), (Modes{true, false, false, false, false}));
    EXPECT_FALSE(Session().RunOnWindowThread([] { return bVibrateAlarm; }));
    EXPECT_TRUE(ControlEnabled(MainWindow(), IDC_START2));
    EXPECT_EQ(ReadRegistry(), before);
}

TEST_F(TimerSettingsTest, APickedColourIsStoredAtOnceAndAutomaticIsTheDefault) {
    Start();
    HWND dialog = Open();
    CColourPicker* picker = Picker(dialog, IDC_TS_COLOR);
    Tap(dialog, IDC_TS_COLOR);
    ASSERT_TRUE(Session().RunOnWindowThread([&] { return picker->IsPopupOpen(); }));
    // The default colour is not in the table: the "Cancel" box is the one marked.
    EXPECT_EQ(Session().RunOnWindowThread([&] { return picker->Popup().OriginalCell(); }),
              colour_popup::kCancelCell);
    TapCell(picker, 16);  // red
    EXPECT_FALSE(Session().RunOnWindowThread([&] { return picker->IsPopupOpen(); }));
    EXPECT_EQ(Session().RunOnWindowThread([&] { return picker->GetPickedColour(); }),
              RGB(255, 0, 0));
    std::string stored = ReadRegistry();
    EXPECT_TRUE(Has(stored, "\"TimerRColor\"=dword:000000ff")) << stored;
    EXPECT_TRUE(Has(stored, "\"TimerGColor\"=dword:00000000")) << stored;
    EXPECT_TRUE(Has(stored, "\"TimerBColor\"=dword:00000000")) << stored;

    // The box's Cancel gives back the colour the picker had, after moving through others.
    Tap(dialog, IDC_TS_COLOR);
    EXPECT_EQ(Session().RunOnWindowThread([&] { return picker->Popup().OriginalCell(); }), 16);
    for (unsigned key : {VK_DOWN, VK_RIGHT, VK_RIGHT}) Session().Key(key);
    TapCell(picker, colour_popup::kCancelCell);
    EXPECT_EQ(Session().RunOnWindowThread([&] { return picker->GetPickedColour(); }),
              RGB(255, 0, 0));

    // "Automatic" means the screen's default colour, not black.
    Tap(dialog, IDC_TS_COLOR);
    TapCell(picker, colour_popup::kAutoCell);
    stored = ReadRegistry();
    EXPECT_TRUE(Has(stored, "\"TimerRColor\"=dword:000000ad")) << stored;
    EXPECT_TRUE(Has(stored, "\"TimerGColor\"=dword:000000bb")) << stored;
    EXPECT_TRUE(Has(stored, "\"TimerBColor\"=dword:000000de")) << stored;

    // The colour was stored when picked: leaving without OK keeps it.
    Tap(dialog, IDC_TS_COLOR);
    TapCell(picker, 13);  // blue
    Session().Key(VK_ESCAPE);
    EXPECT_EQ(Background(), RGB(0, 0, 255));
    Start();
    EXPECT_EQ(Background(), RGB(0, 0, 255));
}

TEST_F(TimerSettingsTest, ThePopupCancelsOnATapOutsideAndOnASecondTapOfThePicker) {
    Start();
    HWND dialog = Open();
    CColourPicker* picker = Picker(dialog, IDC_TS_COLOR);
    const std::string before = ReadRegistry();
    Tap(dialog, IDC_TS_COLOR);
    Session().Tap(230, 300);  // below the popup
    Session().Advance(600);
    EXPECT_FALSE(Session().RunOnWindowThread([&] { return picker->IsPopupOpen(); }));
    Tap(dialog, IDC_TS_COLOR);
    Tap(dialog, IDC_TS_COLOR);
    EXPECT_FALSE(Session().RunOnWindowThread([&] { return picker->IsPopupOpen(); }));
    EXPECT_EQ(ReadRegistry(), before);
    EXPECT_EQ(Session().ForegroundWindow(), dialog);
}

TEST_F(TimerSettingsTest, EveryControlIsReachedByKeysAndThePopupChoosesByKeys) {
    Start();
    HWND dialog = Open();
    // Tab visits the tab stops in order; arrows move within the mode group.
    std::vector<int> visited;
    for (int i = 0; i < 8; ++i) {
        visited.push_back(FocusId());
        Session().Key(VK_TAB);
    }
    const std::vector<int> expected = {IDC_TS_COLOR,   IDC_TS_POPUP, IDC_TS_REPEAT_ALARM,
                                       IDC_TS_VIBRATE, IDC_TS_LED,   IDC_TS_NORMAL,
                                       IDC_TS_COLOR,   IDC_TS_POPUP};
    EXPECT_EQ(visited, expected);
    for (int i = 0; i < 3; ++i) Session().Key(VK_TAB);  // to the mode group
    Session().Key(VK_DOWN);
    EXPECT_TRUE(InMemory().countUp);

    // Back to the picker: Enter opens the popup, Down then Enter picks from the keys.
    Session().Key(VK_TAB);
    ASSERT_EQ(FocusId(), IDC_TS_COLOR);
    Session().Key(VK_RETURN);
    CColourPicker* picker = Picker(dialog, IDC_TS_COLOR);
    ASSERT_TRUE(Session().RunOnWindowThread([&] { return picker->IsPopupOpen(); }));
    // Nothing highlighted: Down goes to "Cancel", then on to "Automatic" and the first colour.
    Session().Key(VK_DOWN);
    EXPECT_EQ(Session().RunOnWindowThread([&] { return picker->Popup().Highlighted(); }),
              colour_popup::kCancelCell);
    Session().Key(VK_DOWN);
    Session().Key(VK_DOWN);
    Session().Key(VK_RIGHT);
    Session().Key(VK_RETURN);
    EXPECT_EQ(Session().RunOnWindowThread([&] { return picker->GetPickedColour(); }),
              RGB(165, 42, 0));  // brown
    // Escape in the popup cancels the popup only.
    Session().Key(VK_RETURN);
    Session().Key(VK_LEFT);
    Session().Key(VK_ESCAPE);
    EXPECT_FALSE(Session().RunOnWindowThread([&] { return picker->IsPopupOpen(); }));
    EXPECT_EQ(Session().ForegroundWindow(), dialog);
    EXPECT_EQ(Session().RunOnWindowThread([&] { return picker->GetPickedColour(); }),
              RGB(165, 42, 0));
}

TEST_F(TimerSettingsTest, ThePopupAsItLooksBelowAboveWideAndWithASelection) {
    struct Case {
        const char* golden;
        host::TestSession::Options screen;
        int pickerTop;               // moved there before opening; 0 keeps the template's place
        std::vector<unsigned> keys;  // pressed once the popup is open
    };
    host::TestSession::Options landscape;
    landscape.screenWidth = 320;
    landscape.screenHeight = 240;
    const Case cases[] = {
        {"colour_popup_below", {}, 0, {}},
        {"colour_popup_selection", {}, 0, {VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN}},
        {"colour_popup_landscape", landscape, 0, {}},
        {"colour_popup_above", {}, 200, {VK_UP}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        Start(c.screen);
        HWND dialog = Open();
        if (c.pickerTop) {
            Session().RunOnWindowThread([&] {
                HWND button = GetDlgItem(dialog, IDC_TS_COLOR);
                RECT rc;
                GetWindowRect(button, &rc);
                POINT at{rc.left, c.pickerTop};
                ScreenToClient(dialog, &at);
                SetWindowPos(button, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            });
        }
        CColourPicker* picker = Picker(dialog, IDC_TS_COLOR);
        Tap(dialog, IDC_TS_COLOR);
        for (unsigned key : c.keys) Session().Key(key);
        const RECT rc =
            Session().RunOnWindowThread([&] { return picker->Popup().GetLayout().window; });
        if (c.pickerTop) {
            EXPECT_LE(rc.bottom, c.pickerTop) << "opens above the picker";
        }
        const gdi::Surface screen = Session().Capture();
        gdi::Surface popup(rc.right - rc.left, rc.bottom - rc.top);
        for (int y = 0; y < popup.Height(); ++y)
            for (int x = 0; x < popup.Width(); ++x)
                popup.Set(x, y, screen.At(rc.left + x, rc.top + y));
        const auto result = gdi::CompareWithGolden(
            popup, std::string(VORLIX_SOURCE_DIR) + "/tests/program/golden/" + c.golden + ".png",
            8);
        EXPECT_TRUE(result.matched) << result.message;
    }
}

// The palette was placed for the screen as it stood: a turn folds it up, choosing nothing.
TEST_F(TimerSettingsTest, AnOpenPopupClosesWhenTheScreenTurnsChoosingNothing) {
    Start();
    HWND dialog = Open();
    CColourPicker* picker = Picker(dialog, IDC_TS_COLOR);
    const COLORREF before = Session().RunOnWindowThread([&] { return picker->GetPickedColour(); });
    Tap(dialog, IDC_TS_COLOR);
    Session().Key(VK_DOWN);  // another cell highlighted, not chosen
    ASSERT_TRUE(Session().RunOnWindowThread([&] { return picker->IsPopupOpen(); }));
    Session().RunOnWindowThread([] { user::SetScreenSize(320, 240); });
    Session().Advance(600);
    EXPECT_FALSE(Session().RunOnWindowThread([&] { return picker->IsPopupOpen(); }));
    EXPECT_EQ(Session().RunOnWindowThread([&] { return picker->GetPickedColour(); }), before);
    EXPECT_EQ(Session().ForegroundWindow(), dialog);
}

// The focus shows on the colour picker as on every control that takes it.
TEST_F(TimerSettingsTest, TheFocusedPickerShowsItsFocus) {
    Start();
    HWND dialog = Open();
    HWND button = Session().DialogItem(dialog, IDC_TS_COLOR);
    for (int i = 0; i < 20 && FocusId() != IDC_TS_COLOR; ++i) {
        Session().Key(VK_TAB);
        Session().Advance(100);
    }
    ASSERT_EQ(FocusId(), IDC_TS_COLOR);
    const RECT rc = Session().ScreenRectOf(button);
    const gdi::Surface screen = Session().Capture();
    gdi::Surface face(rc.right - rc.left, rc.bottom - rc.top);
    for (int y = 0; y < face.Height(); ++y)
        for (int x = 0; x < face.Width(); ++x) face.Set(x, y, screen.At(rc.left + x, rc.top + y));
    const auto result = gdi::CompareWithGolden(
        face, std::string(VORLIX_SOURCE_DIR) + "/tests/program/golden/colour_picker_focused.png",
        8);
    EXPECT_TRUE(result.matched) << result.message;
}
