// Button Settings and the application buttons: what Apply takes over, the conflict rule, and a
// press acting once, on release, from any screen.
#include <string>

#include "app/HardwareButtons.h"
#include "app/Settings.h"
#include "platform/shell/Shell.h"
#include "platform/user/User.h"
#include "res/resource.h"
#include "stopwatch/StopwatchState.h"
#include "tests/program/ProgramFixture.h"
#include "timers/TimerState.h"

namespace {

// Button n sends VK_APP1 + n - 1 and is stored as n, so this key belongs to the assignment value 2
// and to the combo entry "Button 2".
constexpr unsigned kButton2 = VK_APP1 + 1;

}  // namespace

// Zero stands for no button, so several zeros do not conflict. The equal pairs cover each
// combination: start with lap (1, 2, 2), timer with start (3, 3, 0) and timer with lap (5, 0, 5).
TEST(ButtonAssignments, TwoActionsOnOneButtonConflictNoneNever) {
    struct Case {
        int timer, start, lap;
        bool conflict;
    };
    const Case cases[] = {
        {0, 0, 0, false}, {1, 2, 3, false}, {2, 0, 0, false}, {0, 4, 0, false},
        {1, 2, 2, true},  {3, 3, 0, true},  {5, 0, 5, true},  {0, 0, 6, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ButtonsConflict(c.timer, c.start, c.lap), c.conflict)
            << c.timer << " " << c.start << " " << c.lap;
}

// The assignments live in globals of the running program, so the helpers read them on the window
// thread. Assignments and Shown use the same order (timer 1, stopwatch 1 start/stop, stopwatch 1
// lap), which lets a test compare what is in force with what the dialog displays.
class ButtonSettingsTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // Sequential mode off whatever an earlier test left in memory.
        WriteRegistry("\"bSequentialTimers\"=hex(4):00\n\"bNormalTimers\"=hex(4):01\n");
    }
    HWND Open() {
        HWND dialog = OpenSettings(L"Buttons");
        EXPECT_EQ(ControlText(dialog, IDC_BS_TIMER1).empty(), false);
        return dialog;
    }
    std::vector<int> Assignments() {
        return Session().RunOnWindowThread([] {
            return std::vector<int>{nBtnStartStopTimer1, nBtnStartStopwatch1, nBtnLapStopwatch1};
        });
    }
    std::vector<std::wstring> Shown(HWND dialog) {
        return {ControlText(dialog, IDC_BS_TIMER1), ControlText(dialog, IDC_BS_STOPWATCH1),
                ControlText(dialog, IDC_BS_LAP1)};
    }
    // Soft key 1 applies only while the dialog is in front. On the main and stopwatch screens the
    // same key moves on to the next screen.
    void Apply() { TapSoftKey(1); }
    // A full press, down and up, followed by 100 ms of program time. Tests that care about the
    // moment of release call KeyDown and KeyUp themselves.
    void Press(unsigned key) {
        Session().KeyDown(key);
        Session().KeyUp(key);
        Session().Advance(100);
    }
    bool Timer1Running() {
        return Session().RunOnWindowThread([] { return g_aTimers[0]->Running(); });
    }
};

TEST_F(ButtonSettingsTest, ApplyTakesTheButtonAndEachPressTogglesTimerOneOnRelease) {
    Start();
    HWND dialog = Open();
    // The first opening after a start shows no button in use.
    const std::vector<std::wstring> none(3, L"None");
    EXPECT_EQ(Shown(dialog), none);
    EXPECT_EQ(Assignments(), (std::vector<int>{0, 0, 0}));
    // The soft keys stand in for the dialog's own buttons.
    EXPECT_FALSE(ControlVisible(dialog, IDC_BS_APPLY));
    EXPECT_FALSE(ControlVisible(dialog, IDC_BS_DISABLE_ALL));

    // Choosing an entry changes only the combo box; the globals must stay at zero until Apply
    // copies them.
    ASSERT_TRUE(ChooseComboItem(dialog, IDC_BS_TIMER1, L"Button 2"));
    EXPECT_EQ(Assignments(), (std::vector<int>{0, 0, 0})) << "nothing before Apply";
    Apply();
    EXPECT_EQ(Assignments(), (std::vector<int>{2, 0, 0}));
    EXPECT_EQ(Session().ForegroundWindow(), dialog) << "Apply keeps the dialog open";
    TapDone();
    ASSERT_EQ(Session().ForegroundWindow(), MainWindow());

    // The action hangs on the key coming up. If it hung on the key going down, the repeated downs
    // of a held button would toggle the timer over and over.
    Session().KeyDown(kButton2);
    EXPECT_FALSE(Timer1Running()) << "nothing until the button comes up";
    // Held: the repeated downs do nothing either.
    Session().KeyDown(kButton2);
    Session().KeyDown(kButton2);
    EXPECT_FALSE(Timer1Running());
    Session().KeyUp(kButton2);
    EXPECT_TRUE(Timer1Running());
    Press(kButton2);
    EXPECT_FALSE(Timer1Running());

    // From the stopwatch screen too, which stays in front.
    TapSoftKey(1);
    HWND stopwatches = StopwatchWindow();
    ASSERT_EQ(Session().ForegroundWindow(), stopwatches);
    Press(kButton2);
    EXPECT_TRUE(Timer1Running());
    EXPECT_EQ(Session().ForegroundWindow(), stopwatches);
    Press(kButton2);
    EXPECT_FALSE(Timer1Running());

    // A button no action uses does nothing, and a restart forgets every assignment.
    Press(VK_APP1);
    EXPECT_FALSE(Timer1Running());
    // The assignments are not kept in the registry, so a new start begins with all three at zero
    // and the button is dead again.
    Start();
    Press(kButton2);
    EXPECT_FALSE(Timer1Running());
    EXPECT_EQ(Assignments(), (std::vector<int>{0, 0, 0}));
}

// Only the two stopwatch actions clash here, yet timer 1's valid Button 1 is cleared as well. The
// final press of that button proves it is no longer taken.
TEST_F(ButtonSettingsTest, TwoActionsOnOneButtonClearAllThree) {
    Start();
    HWND dialog = Open();
    ASSERT_TRUE(ChooseComboItem(dialog, IDC_BS_TIMER1, L"Button 1"));
    ASSERT_TRUE(ChooseComboItem(dialog, IDC_BS_STOPWATCH1, L"Button 2"));
    ASSERT_TRUE(ChooseComboItem(dialog, IDC_BS_LAP1, L"Button 2"));
    Apply();
    EXPECT_EQ(MessageBoxText(),
              L"No two actions can use the same button.  Please reassign buttons.");
    // The box has to be answered before the dialog can be used again.
    AnswerMessageBox(L"OK");
    EXPECT_EQ(Assignments(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(Shown(dialog), std::vector<std::wstring>(3, L"None"));
    TapDone();
    Press(VK_APP1);
    EXPECT_FALSE(Timer1Running());
}

TEST_F(ButtonSettingsTest, ClosingWithoutApplyKeepsTheAssignmentsAndDisableAllClearsThem) {
    Start();
    HWND dialog = Open();
    ASSERT_TRUE(ChooseComboItem(dialog, IDC_BS_TIMER1, L"Button 3"));
    Apply();
    TapDone();
    dialog = Open();
    EXPECT_EQ(ControlText(dialog, IDC_BS_TIMER1), L"Button 3");
    ASSERT_TRUE(ChooseComboItem(dialog, IDC_BS_TIMER1, L"Button 5"));
    // Escape drops the pending "Button 5": the combo box had changed, but Apply was not called, so
    // the value 3 stays in force.
    Session().Key(VK_ESCAPE);
    EXPECT_EQ(Assignments(), (std::vector<int>{3, 0, 0}));
    // The buttons were taken anew from the unchanged assignments.
    Press(VK_APP1 + 2);
    EXPECT_TRUE(Timer1Running());
    // The second press stops the timer again. Left running, it would make the last check of this
    // test fail whatever "Disable all" did.
    Press(VK_APP1 + 2);

    dialog = Open();
    TapSoftKey(0);  // "Disable all"
    EXPECT_EQ(Assignments(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(Shown(dialog), std::vector<std::wstring>(3, L"None"));
    TapDone();
    Press(VK_APP1 + 2);
    EXPECT_FALSE(Timer1Running());
}

// Tab goes from timer 1 to stopwatch 1 to lap and then back round to timer 1, as the dialog's own
// buttons are hidden. Each Down moves one entry on from "None", so two give "Button 2" for lap and
// one gives "Button 1" for timer 1, hence 1, 0, 2.
TEST_F(ButtonSettingsTest, KeysAloneAssignAndApply) {
    Start();
    HWND dialog = Open();
    ASSERT_EQ(Session().RunOnWindowThread([] { return GetDlgCtrlID(GetFocus()); }), IDC_BS_TIMER1);
    Session().Key(VK_TAB);
    EXPECT_EQ(Session().RunOnWindowThread([] { return GetDlgCtrlID(GetFocus()); }),
              IDC_BS_STOPWATCH1);
    Session().Key(VK_TAB);
    Session().Key(VK_DOWN);
    Session().Key(VK_DOWN);
    EXPECT_EQ(ControlText(dialog, IDC_BS_LAP1), L"Button 2");
    Session().Key(VK_TAB);
    Session().Key(VK_DOWN);
    Session().Key(VK_RETURN);  // Enter applies
    EXPECT_EQ(Assignments(), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(Session().ForegroundWindow(), dialog);
    Session().Key(VK_ESCAPE);
    EXPECT_EQ(Session().ForegroundWindow(), MainWindow());
}

TEST_F(ButtonSettingsTest, InASequenceTheButtonActsOnlyWhereTimerOnesStartDoes) {
    // Written after SetUp's settings and before Start, so that the program comes up in sequential
    // mode.
    WriteRegistry("\"bSequentialTimers\"=hex(4):01\n\"bNormalTimers\"=hex(4):00\n");
    Start();
    HWND dialog = Open();
    ASSERT_TRUE(ChooseComboItem(dialog, IDC_BS_TIMER1, L"Button 2"));
    Apply();
    TapDone();
    Press(kButton2);
    EXPECT_TRUE(Timer1Running());
    Press(kButton2);
    EXPECT_FALSE(Timer1Running());
    // The sequence has moved on to timer 2: timer 1's Start is off, and so is its button.
    HWND main = MainWindow();
    // The message is posted, so it is handled after the lambda has returned and not inside it. The
    // assertion on the Start button then makes sure the sequence really moved before the press is
    // tried; timer 1 is stopped at this point, so a press that still worked would start it.
    Session().RunOnWindowThread([&] { PostMessage(main, WM_USER + 100, 201, 2); });
    ASSERT_FALSE(ControlEnabled(MainWindow(), IDC_START1));
    Press(kButton2);
    EXPECT_FALSE(Timer1Running());
}

TEST_F(ButtonSettingsTest, StopwatchButtonsStartAndLapOnceTheirScreenExistsFromAnyScreen) {
    Start();
    HWND dialog = Open();
    ASSERT_TRUE(ChooseComboItem(dialog, IDC_BS_STOPWATCH1, L"Button 4"));
    ASSERT_TRUE(ChooseComboItem(dialog, IDC_BS_LAP1, L"Button 5"));
    Apply();
    TapDone();
    auto running = [&] {
        return Session().RunOnWindowThread([] { return g_aStopwatches[0].bRunning; });
    };
    // The window is looked up on each call because it does not exist yet when this lambda is
    // defined.
    auto laps = [&] { return ListItems(StopwatchWindow(), IDC_SW_LAPS3ROWS).size(); };
    constexpr unsigned kStart = VK_APP1 + 3, kLap = VK_APP1 + 4;
    // Applied before the stopwatch screen existed: it takes its buttons when it is created.
    ASSERT_EQ(StopwatchWindow(), nullptr);
    TapSoftKey(1);
    ASSERT_NE(StopwatchWindow(), nullptr);
    Press(kLap);
    EXPECT_EQ(laps(), 0u) << "no lap while stopwatch 1 is stopped";
    Press(kStart);
    EXPECT_TRUE(running());
    // Lets the stopwatch run for a while, so that the lap is taken from a running stopwatch with
    // time on it.
    Session().Advance(1500);
    Press(kLap);
    EXPECT_EQ(laps(), 1u);

    // From the clock screen, which stays in front.
    TapSoftKey(1);
    HWND clock = ClockWindow();
    ASSERT_EQ(Session().ForegroundWindow(), clock);
    // Both actions reach stopwatch 1 although the clock is in front: the lap count goes from 1 to
    // 2 and the start button, now a stop, ends the run.
    Press(kLap);
    EXPECT_EQ(laps(), 2u);
    Press(kStart);
    EXPECT_FALSE(running());
    EXPECT_EQ(Session().ForegroundWindow(), clock);
    EXPECT_FALSE(Timer1Running());
}
