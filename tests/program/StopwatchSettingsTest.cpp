// The stopwatch settings dialog driven as a user does: the pace-lap alarm, the priority with its
// warning, the colour picker, OK and Cancel, and what the settings file and the stopwatches
// screen show after each.
#include "app/Settings.h"
#include "platform/kernel/Threads.h"
#include "platform/kernel/Utf8.h"
#include "res/resource.h"
#include "stopwatch/StopwatchState.h"
#include "tests/program/SettingsDialogFixture.h"

namespace {

const char kPriorityQuestionStart[] =
    "Use this option if the stopwatches appear to be making timing adjustments often.";

}  // namespace

class StopwatchSettingsTest : public SettingsDialogTest {
  protected:
    // Settings live in process-wide values: every test begins from a file that names them all.
    void SetUp() override {
        ProgramTest::SetUp();
        Store("\"timer_thread_priority\"=dword:00000003\n");
    }
    void Store(const std::string& priority) {
        WriteRegistry(
            "\"bBeepOnLastLap\"=hex(4):00\n\"bHWBtn3\"=hex(4):01\n\"bHWBtn4\"=hex(4):00\n" +
            priority +
            "\"StopwatchRColor\"=dword:000000ad\n\"StopwatchGColor\"=dword:000000bb\n"
            "\"StopwatchBColor\"=dword:000000de\n");
    }
    // Starts the program and moves to the stopwatches screen.
    HWND StartOnStopwatches() {
        Start();
        TapSoftKey(1);
        return StopwatchWindow();
    }
    HWND Open() {
        HWND dialog = OpenSettings(L"Stopwatches");
        EXPECT_NE(dialog, StopwatchWindow());
        return dialog;
    }
    std::string MessageText() { return kernel::WideToUtf8(MessageBoxText()); }
    int Priority() {
        return Session().RunOnWindowThread([] { return timer_thread_priority; });
    }
    bool PaceLap() {
        return Session().RunOnWindowThread([] { return bBeepOnLastLap; });
    }
};

TEST_F(StopwatchSettingsTest, ThePriorityBoxShowsOnlyTheRaisedPriorityAsChecked) {
    for (const char* value : {"00000000", "00000003", "00000007"}) {
        Store(std::string("\"timer_thread_priority\"=dword:") + value + "\n");
        StartOnStopwatches();
        HWND dialog = Open();
        EXPECT_EQ(Checked(dialog, IDC_SS_PRIORITY), std::string(value) == "00000000") << value;
        // The two button boxes are never shown; they keep what is stored.
        EXPECT_FALSE(ControlVisible(dialog, IDC_SS_HWBTN3));
        EXPECT_TRUE(Checked(dialog, IDC_SS_HWBTN3));
        Session().Key(VK_ESCAPE);
    }
}

TEST_F(StopwatchSettingsTest, RaisingThePriorityAsksFirstAndOkStoresEverythingForARestart) {
    HWND stopwatches = StartOnStopwatches();
    HWND dialog = Open();
    Tap(dialog, IDC_SS_PACE_LAP);
    EXPECT_TRUE(PaceLap());

    // Cancel on the warning: the box goes back to unchecked, the priority stays normal.
    Tap(dialog, IDC_SS_PRIORITY);
    EXPECT_EQ(MessageText().rfind(kPriorityQuestionStart, 0), 0u) << MessageText();
    AnswerMessageBox(L"Cancel");
    EXPECT_FALSE(Checked(dialog, IDC_SS_PRIORITY));
    EXPECT_EQ(Priority(), 3);

    Tap(dialog, IDC_SS_PRIORITY);
    AnswerMessageBox(L"OK");
    EXPECT_TRUE(Checked(dialog, IDC_SS_PRIORITY));
    EXPECT_EQ(Priority(), 0);
    // Unchecking asks nothing.
    Tap(dialog, IDC_SS_PRIORITY);
    EXPECT_EQ(MessageBoxWindow(), nullptr);
    EXPECT_EQ(Priority(), 3);
    Tap(dialog, IDC_SS_PRIORITY);
    AnswerMessageBox(L"OK");
    EXPECT_FALSE(Has(ReadRegistry(), "\"bBeepOnLastLap\"=hex(4):01"));

    TapDone();
    EXPECT_EQ(Session().ForegroundWindow(), stopwatches);
    const std::string stored = ReadRegistry();
    for (const char* value :
         {"\"bBeepOnLastLap\"=hex(4):01", "\"timer_thread_priority\"=dword:00000000",
          "\"bHWBtn3\"=hex(4):01", "\"bHWBtn4\"=hex(4):00"})
        EXPECT_TRUE(Has(stored, value)) << value << "\n" << stored;

    // The next stopwatch started runs its thread at the raised priority.
    Tap(stopwatches, IDC_SW_START1);
    EXPECT_EQ(
        Session().RunOnWindowThread([] { return CeGetThreadPriority(g_aStopwatches[0].hThread); }),
        0);
    Tap(stopwatches, IDC_SW_START1);

    StartOnStopwatches();
    dialog = Open();
    EXPECT_TRUE(Checked(dialog, IDC_SS_PACE_LAP));
    EXPECT_TRUE(Checked(dialog, IDC_SS_PRIORITY));
}

TEST_F(StopwatchSettingsTest, CancelKeepsOnlyThePickedColour) {
    HWND stopwatches = StartOnStopwatches();
    HWND dialog = Open();
    Tap(dialog, IDC_SS_PACE_LAP);
    Tap(dialog, IDC_SS_PRIORITY);
    AnswerMessageBox(L"OK");
    PickColour(dialog, IDC_SS_COLOR, 16);  // red
    const std::string withColour = ReadRegistry();
    EXPECT_TRUE(Has(withColour, "\"StopwatchRColor\"=dword:000000ff")) << withColour;
    EXPECT_TRUE(Has(withColour, "\"StopwatchBColor\"=dword:00000000")) << withColour;

    Session().Key(VK_ESCAPE);
    EXPECT_EQ(Session().ForegroundWindow(), stopwatches);
    EXPECT_FALSE(PaceLap());
    EXPECT_EQ(Priority(), 3);
    EXPECT_EQ(ReadRegistry(), withColour);
    // The screen shows the new colour at once, beside and below where the dialog was.
    EXPECT_EQ(PixelOf(stopwatches, 2, 40), RGB(255, 0, 0));

    StartOnStopwatches();
    EXPECT_EQ(PixelOf(StopwatchWindow(), 2, 40), RGB(255, 0, 0));
}

TEST_F(StopwatchSettingsTest, AutomaticIsTheScreensDefaultColour) {
    Store(
        "\"StopwatchRColor\"=dword:00000000\n\"StopwatchGColor\"=dword:00000000\n"
        "\"StopwatchBColor\"=dword:00000000\n");
    HWND stopwatches = StartOnStopwatches();
    HWND dialog = Open();
    PickColour(dialog, IDC_SS_COLOR, colour_popup::kAutoCell);
    TapDone();
    EXPECT_EQ(PixelOf(stopwatches, 2, 40), DefaultColour(ScreenColour::Stopwatches));
    EXPECT_NE(DefaultColour(ScreenColour::Stopwatches), RGB(0, 0, 0));
}

TEST_F(StopwatchSettingsTest, KeysReachEveryControlAndEnterConfirms) {
    StartOnStopwatches();
    Open();
    std::vector<int> visited;
    for (int i = 0; i < 4; ++i) {
        visited.push_back(FocusId());
        Session().Key(VK_TAB);
    }
    EXPECT_EQ(visited,
              (std::vector<int>{IDC_SS_COLOR, IDC_SS_PACE_LAP, IDC_SS_PRIORITY, IDC_SS_COLOR}));
    Session().Key(VK_SPACE);
    EXPECT_TRUE(PaceLap());
    Session().Key(VK_RETURN);
    EXPECT_EQ(Session().ForegroundWindow(), StopwatchWindow());
    EXPECT_TRUE(Has(ReadRegistry(), "\"bBeepOnLastLap\"=hex(4):01"));
}
