// The countdown timers on the real timers screen: taps, Set menus, Start/Stop, modes, sequences.
#include "app/Settings.h"
#include "platform/user/Screen.h"
#include "platform/user/User.h"
#include "res/resource.h"
#include "tests/program/ProgramFixture.h"
#include "timers/TimerMath.h"
#include "timers/TimerState.h"

namespace {

// Client y of a point inside timer n's digits: upper and lower half.
int UpperY(int index) {
    // In the first row the halves meet at y 20 and the row ends before y 40, so offsets 10 and 30
    // fall in the middle of each half, well away from the edges.
    return kRowTops[index] + 10;
}
int LowerY(int index) {
    return kRowTops[index] + 30;
}

}  // namespace

// Indexes here count from zero while control ids and setting names count from one: index 0 goes
// with IDC_START1 and "nMin1". Settings written before Start() are what the program loads; values
// changed later go straight into its memory on the window thread.
class TimersTest : public ProgramTest {
  protected:
    bool TimerRunning(int index) {
        // The state is read on the window thread, so the read cannot race with a tick that is
        // ending the timer.
        return Session().RunOnWindowThread([index] { return g_aTimers[index]->Running(); });
    }
    // Goes through the Set button, then Presets, then the label. An ASSERT inside a void helper
    // leaves only the helper, so after a failed menu choice the calling test still runs on. An
    // index other than 0 or 1 means timer 3.
    void SetTimerByPreset(int index, const std::wstring& label) {
        TapControl(index == 0 ? IDC_SET1 : index == 1 ? IDC_SET2 : IDC_SET3);
        ASSERT_TRUE(ChooseMenuItem(L"Presets"));
        ASSERT_TRUE(ChooseMenuItem(label));
    }
};

TEST_F(TimersTest, TapEditorBoundaries) {
    Start();
    // Each step starts from the value the last left; timer 1 starts at 00:01:00.
    TapTimers(38, 10);
    // x 38 is already the ones of the hours and x 37 still the tens, so neighbouring pixels add 1
    // hour here and 10 hours in the next step.
    EXPECT_EQ(TimerText(0), L"01:01:00");
    TapTimers(37, 10);
    EXPECT_EQ(TimerText(0), L"11:01:00");
    TapTimers(20, 19);  // upper half at y 19
    EXPECT_EQ(TimerText(0), L"21:01:00");
    TapTimers(20, 20);  // lower half from y 20
    EXPECT_EQ(TimerText(0), L"11:01:00");
    TapTimers(20, 40);  // outside the row
    EXPECT_EQ(TimerText(0), L"11:01:00");
    TapTimers(63, 10);  // colon
    EXPECT_EQ(TimerText(0), L"11:01:00");
    TapTimers(100, 30);  // minutes ones down
    EXPECT_EQ(TimerText(0), L"11:00:00");
    TapTimers(100, 30);  // not below zero
    // A digit at its limit does not borrow: the hours stay at 11 when the minutes are already 00.
    EXPECT_EQ(TimerText(0), L"11:00:00");
    TapTimers(160, 10);  // seconds ones up
    EXPECT_EQ(TimerText(0), L"11:00:01");
}

TEST_F(TimersTest, FieldsStayWithinZeroToFiftyNine) {
    WriteRegistry("\"nMin1\"=dword:00000032\n\"nSecs1\"=dword:0000003b\n");  // 00:50:59
    Start();
    EXPECT_EQ(TimerText(0), L"00:50:59");
    // Ten more minutes would make 60, and so would one more second. The tap is dropped whole, with
    // no wrap to zero and no carry into the next field.
    TapTimers(80, 10);   // minutes tens up at 50: nothing
    TapTimers(160, 10);  // seconds ones up at 59: nothing
    EXPECT_EQ(TimerText(0), L"00:50:59");
}

TEST_F(TimersTest, ATapOnTheColonStillStoresEveryIdleTimer) {
    Start();
    TapTimers(63, 10);
    // No digit changed, so the names alone are checked: all three timers must be in the file after
    // a single tap on the first row.
    const std::string stored = ReadRegistry();
    for (const char* name : {"\"nMin1\"", "\"nMin2\"", "\"nMin3\""})
        EXPECT_NE(stored.find(name), std::string::npos) << name;
}

TEST_F(TimersTest, TapsOnARunningRowChangeNothing) {
    Start();
    TapControl(IDC_START2);
    TapTimers(38, UpperY(1));
    // Timer 1 is idle and takes its extra hour, which shows that only the running row is locked.
    TapTimers(38, UpperY(0));
    // Timer 2 went on counting; its hours were not touched.
    EXPECT_EQ(TimerText(1), L"00:00:59");
    EXPECT_EQ(TimerText(0), L"01:01:00");
}

TEST_F(TimersTest, APresetIsWhatPreviousAndTheNextStartBringBack) {
    Start();
    SetTimerByPreset(1, L"00:45:00");
    EXPECT_EQ(TimerText(1), L"00:45:00");
    TapTimers(160, UpperY(1));
    EXPECT_EQ(TimerText(1), L"00:45:01");
    TapControl(IDC_SET2);
    ASSERT_TRUE(ChooseMenuItem(L"= 0"));
    EXPECT_EQ(TimerText(1), L"00:00:00");
    // The restart reads the settings file again. A zero must come back as a stored zero and not be
    // taken for a missing value, which would bring the default time.
    Session().Stop();
    Start();
    EXPECT_EQ(TimerText(1), L"00:00:00");
}

TEST_F(TimersTest, EveryPresetSetsTheTimeItsLabelShows) {
    Start();
    for (int index : {0, 2}) {
        for (const wchar_t* label : {L"00:00:20", L"00:00:30", L"01:30:00"}) {
            SetTimerByPreset(index, label);
            EXPECT_EQ(TimerText(index), label) << index;
        }
    }
}

TEST_F(TimersTest, OnA240HighScreenThePresetsStayOnTheScreenAndTheLastOneCanBeTapped) {
    host::TestSession::Options options;
    options.screenHeight = 240;
    Start(options);
    TapControl(IDC_SET2);
    ASSERT_TRUE(ChooseMenuItem(L"Presets"));
    // Windows are listed on the window thread while the menus are still open. "#32768" is the
    // system's class for menu windows, so the dialog and main windows are left out.
    const std::vector<RECT> levels = Session().RunOnWindowThread([] {
        std::vector<RECT> shown;
        for (HWND wnd : user::TopLevelWindows()) {
            RECT rc{};
            GetWindowRect(wnd, &rc);
            if (IsWindowVisible(wnd) && host::WindowClass(wnd) == L"#32768") shown.push_back(rc);
        }
        return shown;
    });
    // The Set menu and its Presets submenu must both be open; otherwise the bounds below would be
    // checked on too few windows.
    ASSERT_EQ(levels.size(), 2u);
    for (const RECT& rc : levels) {
        EXPECT_GE(rc.top, 0);
        EXPECT_LE(rc.bottom, 240);
    }
    ASSERT_TRUE(ChooseMenuItem(L"02:00:00"));
    EXPECT_EQ(TimerText(1), L"02:00:00");
}

TEST_F(TimersTest, PlainTimerCountsDownByWholeSecondsAndEnds) {
    WriteRegistry("\"nMin1\"=dword:00000000\n\"nSecs1\"=dword:00000003\n");
    Start();
    HWND main = MainWindow();
    TapControl(IDC_START1);
    EXPECT_EQ(ControlText(main, IDC_START1), L"Stop");
    EXPECT_FALSE(ControlEnabled(main, IDC_SET1));
    // Three seconds in all: 3 becomes 2 after the first, and the timer ends as soon as it shows
    // zero, without a further tick.
    Session().Advance(1000);
    EXPECT_EQ(TimerText(0), L"00:00:02");
    Session().Advance(2000);
    EXPECT_EQ(TimerText(0), L"00:00:00");
    EXPECT_FALSE(TimerRunning(0));
    EXPECT_EQ(ControlText(main, IDC_START1), L"Start");
    EXPECT_TRUE(ControlEnabled(main, IDC_SET1));
}

TEST_F(TimersTest, StartAtZeroCompletesPlainAndCountsUpInCountUpMode) {
    WriteRegistry("\"nMin1\"=dword:00000000\n\"nMin2\"=dword:00000000\n");
    Start();
    TapControl(IDC_START1);
    Session().Advance(1000);
    EXPECT_EQ(TimerText(0), L"00:00:00");
    EXPECT_FALSE(TimerRunning(0));

    // The mode is switched in memory without a restart, so it must hold for the next timer
    // started. In this mode reaching zero is no end: two seconds later timer 2 shows 00:00:02.
    Session().RunOnWindowThread([] { bCountUp = true; });
    TapControl(IDC_START2);
    Session().Advance(2000);
    EXPECT_EQ(TimerText(1), L"00:00:02");
    EXPECT_TRUE(TimerRunning(1));
}

TEST_F(TimersTest, AGapOfTheWallClockIsAppliedAtTheNextTick) {
    Start();
    SetTimerByPreset(0, L"02:00:00");
    SetTimerByPreset(1, L"00:30:00");
    TapControl(IDC_START1);
    TapControl(IDC_START2);
    // 3725 seconds are 1:02:05. Timer 1 goes from 2:00:00 to 0:57:55, while timer 2 had only 30
    // minutes and must stop at zero, not below it. The short Advance lets a tick see the jump.
    Session().Clock().AdvanceWallOnly(3725 * 1000);
    Session().Advance(100);
    EXPECT_EQ(TimerText(0), L"00:57:55");
    EXPECT_EQ(TimerText(1), L"00:00:00");
    EXPECT_FALSE(TimerRunning(1));
}

TEST_F(TimersTest, CountUpAfterAGapShowsTheTimeSinceZero) {
    WriteRegistry("\"bCountUp\"=hex(4):01\n\"nMin1\"=dword:00000000\n\"nSecs1\"=dword:00000002\n");
    Start();
    TapControl(IDC_START1);
    // Five seconds pass on a timer set to two: two bring it to zero and the remaining three are
    // shown counting up.
    Session().Clock().AdvanceWallOnly(5000);
    Session().Advance(100);
    EXPECT_EQ(TimerText(0), L"00:00:03");
    EXPECT_TRUE(TimerRunning(0));
    Session().Advance(1000);
    EXPECT_EQ(TimerText(0), L"00:00:04");
}

TEST_F(TimersTest, AClockSetBackHoldsTheTimer) {
    Start();
    TapControl(IDC_START1);
    Session().Advance(2000);
    EXPECT_EQ(TimerText(0), L"00:00:58");
    // The clock is now 10 seconds behind the last counted second. After 5 seconds it is still 5
    // behind, so the display holds; 7 more put it 2 ahead, and 58 becomes 56.
    Session().Clock().AdvanceWallOnly(-10 * 1000);
    Session().Advance(5000);
    EXPECT_EQ(TimerText(0), L"00:00:58");
    Session().Advance(7000);
    EXPECT_EQ(TimerText(0), L"00:00:56");
}

TEST_F(TimersTest, CountUpStopsAfter595959Showing600000) {
    WriteRegistry("\"bCountUp\"=hex(4):01\n\"nMin1\"=dword:00000000\n");
    Start();
    TapControl(IDC_START1);
    // The jump lands two seconds short of 60:00:00, so the test sees one more second with the
    // timer still running and then the one that stops it.
    Session().Clock().AdvanceWallOnly((59 * 3600 + 59 * 60 + 58) * 1000LL);
    Session().Advance(100);
    EXPECT_EQ(TimerText(0), L"59:59:58");
    Session().Advance(1000);
    EXPECT_TRUE(TimerRunning(0));
    Session().Advance(1000);
    EXPECT_EQ(TimerText(0), L"60:00:00");
    EXPECT_FALSE(TimerRunning(0));
    EXPECT_EQ(ControlText(MainWindow(), IDC_START1), L"Start");
}

TEST_F(TimersTest, TheAlarmNeedsMoreThanFifteenSeconds) {
    WriteRegistry("\"nMin1\"=dword:00000000\n\"nSecs1\"=dword:00000010\n");  // 00:00:16
    Start();
    TapControl(IDC_ALARM_ON1);
    EXPECT_EQ(MessageBoxWindow(), nullptr);
    EXPECT_EQ(Session().RunOnWindowThread([] { return g_aTimers[0]->bAlarmSet; }), 1);
    // Lowering the time leaves the alarm ticked, so the limit has to be checked again at Start. 16
    // seconds were accepted above; 15 are not.
    TapTimers(160, LowerY(0));  // 00:00:15
    TapControl(IDC_START1);
    EXPECT_EQ(MessageBoxText(),
              L"Timer must be greater than 15 seconds to use the alarm.  Timer not started.");
    AnswerMessageBox(L"OK");
    EXPECT_FALSE(TimerRunning(0));
    // And the box refuses to be ticked for 15 seconds.
    TapControl(IDC_ALARM_ON1);  // clear
    TapControl(IDC_ALARM_ON1);  // tick again
    EXPECT_EQ(MessageBoxText(),
              L"Timer must be greater than 15 seconds to use the alarm.  Alarm not set.");
    AnswerMessageBox(L"OK");
    // The refused tick must not stay behind in the timer's state, or the next Start would be
    // refused as well.
    EXPECT_EQ(Session().RunOnWindowThread([] { return g_aTimers[0]->bAlarmSet; }), 0);
}

TEST_F(TimersTest, RepeatModeRestartsFromTheStoredValue) {
    WriteRegistry(
        "\"bRepeatTimers\"=hex(4):01\n\"nMin1\"=dword:00000000\n\"nSecs1\"=dword:00000005\n");
    Start();
    TapControl(IDC_START1);
    // The restart happens in the same tick that reaches zero, so the display goes from one second
    // to 00:00:05 and zero is not left standing.
    Session().Advance(5000);
    EXPECT_TRUE(TimerRunning(0));
    EXPECT_EQ(TimerText(0), L"00:00:05");
    Session().Advance(2000);
    EXPECT_EQ(TimerText(0), L"00:00:03");
}

TEST_F(TimersTest, SequenceWithTwoRowsRestoresTheSetValuesAndEnablesTimerOne) {
    WriteRegistry(
        "\"bSequentialTimers\"=hex(4):01\n\"nMin1\"=dword:00000000\n\"nSecs1\"=dword:00000002\n"
        "\"nMin2\"=dword:00000000\n\"nSecs2\"=dword:00000003\n");
    host::TestSession::Options square;
    // On this height the sequence has two rows, so it ends after timer 2 and does not go on to a
    // third.
    square.screenHeight = 240;
    Start(square);
    HWND main = MainWindow();
    EXPECT_TRUE(ControlEnabled(main, IDC_START1));
    EXPECT_FALSE(ControlEnabled(main, IDC_START2));
    TapControl(IDC_START1);
    Session().Advance(2000);
    EXPECT_TRUE(TimerRunning(1));
    EXPECT_TRUE(ControlEnabled(main, IDC_START2));
    EXPECT_FALSE(ControlEnabled(main, IDC_START1));
    // The end of the last timer puts both set values back and returns the sequence to its start,
    // ready for another run.
    Session().Advance(3000);
    EXPECT_FALSE(TimerRunning(1));
    EXPECT_EQ(TimerText(0), L"00:00:02");
    EXPECT_EQ(TimerText(1), L"00:00:03");
    EXPECT_TRUE(ControlEnabled(main, IDC_START1));
    EXPECT_FALSE(ControlEnabled(main, IDC_START2));
}

TEST_F(TimersTest, SequenceConfirmationAnsweredOkAndCancel) {
    WriteRegistry(
        "\"bSequentialTimers\"=hex(4):01\n\"bSequentialTimersPopup\"=hex(4):01\n"
        "\"nMin1\"=dword:00000000\n\"nSecs1\"=dword:00000002\n"
        "\"nMin2\"=dword:00000000\n\"nSecs2\"=dword:00000002\n"
        "\"nMin3\"=dword:00000000\n\"nSecs3\"=dword:00000002\n");
    Start();
    HWND main = MainWindow();
    TapControl(IDC_START1);
    Session().Advance(2000);
    EXPECT_EQ(MessageBoxText(),
              L"Press 'OK' to start next timer or cancel to start the next timer manually");
    AnswerMessageBox(L"OK");
    EXPECT_TRUE(TimerRunning(1));
    Session().Advance(2000);
    // Cancel does not end the sequence. Its place moves on to timer 3, which stays idle with the
    // only enabled Start button.
    AnswerMessageBox(L"Cancel");
    EXPECT_FALSE(TimerRunning(2));
    EXPECT_TRUE(ControlEnabled(main, IDC_START3));
    EXPECT_FALSE(ControlEnabled(main, IDC_START1));
    EXPECT_FALSE(ControlEnabled(main, IDC_START2));
    TapControl(IDC_START3);
    EXPECT_TRUE(TimerRunning(2));
}

TEST_F(TimersTest, TheConfirmationBoxLetsOtherTimersTick) {
    WriteRegistry("\"nMin1\"=dword:00000000\n\"nSecs1\"=dword:00000001\n");
    Start();
    // Timer 3 has to start before the mode changes, since a sequence lets only the timer whose
    // turn it is be started.
    TapControl(IDC_START3);
    // Sequential mode with the question, as the timer settings leave it.
    Session().RunOnWindowThread([] { bSequentialTimers = bSequentialTimersPopup = true; });
    TapControl(IDC_START1);
    Session().Advance(1000);
    ASSERT_NE(MessageBoxWindow(), nullptr);
    // Taken with the box already open, so any change after it comes from a tick that ran while the
    // question was waiting.
    const std::wstring before = TimerText(2);
    Session().Advance(3000);
    EXPECT_NE(TimerText(2), before);
    AnswerMessageBox(L"Cancel");
}

TEST_F(TimersTest, ARepeatWithNothingStoredRestartsFromTheValueItStartedWith) {
    WriteRegistry("\"bRepeatTimers\"=hex(4):01\n");  // no timer values: the default 00:01:00
    Start();
    TapControl(IDC_START1);
    // Several rounds show that the starting value is kept for each restart and that no second is
    // lost between rounds: every 60 seconds the display is back at exactly 00:01:00.
    for (int minute = 1; minute <= 3; ++minute) {
        Session().Advance(60000);
        EXPECT_EQ(TimerText(0), L"00:01:00") << minute;
        EXPECT_TRUE(TimerRunning(0));
    }
    Session().Advance(1000);
    EXPECT_EQ(TimerText(0), L"00:00:59");
}

TEST_F(TimersTest, ARepeatOfNothingEndsAtZeroInsteadOfCompletingEverySecond) {
    WriteRegistry("\"bRepeatTimers\"=hex(4):01\n\"nMin1\"=dword:00000000\n");
    Start();
    TapControl(IDC_START1);
    // Restarting from zero would complete again at every tick, so the timer stops here even though
    // repeat mode is on.
    Session().Advance(1000);
    EXPECT_EQ(TimerText(0), L"00:00:00");
    EXPECT_FALSE(TimerRunning(0));
    EXPECT_EQ(ControlText(MainWindow(), IDC_START1), L"Start");
}
