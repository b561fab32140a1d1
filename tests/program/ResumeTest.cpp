// Running timers and stopwatches outlive an end of the program other than Exit: the close
// button, a logout's SIGTERM, a kill. The next start finds them where they would be had the
// program run on; File > Exit still ends them for good.
#include <sys/stat.h>

#include <functional>
#include <string>
#include <utility>

#include "app/AppGlobals.h"
#include "platform/kernel/NotificationStore.h"
#include "platform/kernel/Utf8.h"
#include "res/resource.h"
#include "stopwatch/StopwatchState.h"
#include "stopwatch/stopwatchDlg.h"
#include "tests/program/RecordedSoundFixture.h"
#include "timers/TimerMath.h"
#include "timers/TimerState.h"

class ResumeTest : public RecordedSoundTest {
  protected:
    // Ends the program as the window manager's close button does and starts it `laterMs` after.
    void CloseAndStartLater(int64_t laterMs) {
        const int64_t now = Session().Clock().UtcMilliseconds();
        Session().Close();
        // A message box's loop unwinds first.
        if (Session().Running()) Session().Advance(600);
        ASSERT_FALSE(Session().Running());
        m_entriesAfterClose = ProgramEntries();
        host::TestSession::Options options;
        options.utcMs = now + laterMs;
        Start(options);
    }
    bool TimerRunning(int index) {
        return Session().RunOnWindowThread([index] { return g_aTimers[index]->Running(); });
    }
    size_t ProgramEntries() {
        kernel::notification::Database db;
        kernel::notification::NotificationStore().Read(&db);
        return db.entries.size();
    }
    // Each save replaces the settings file by another: a new file, made at another moment.
    std::pair<ino_t, int64_t> SettingsFile() {
        struct stat st {};
        if (::stat(RegistryPath().c_str(), &st) != 0) return {0, 0};
        return {st.st_ino, int64_t{st.st_ctim.tv_sec} * 1000000000 + st.st_ctim.tv_nsec};
    }

    // Opens timer 1's Set menu and chooses `item`, or `second` in its submenu.
    void ChooseFromSetMenu(const std::wstring& item, const std::wstring& second = L"") {
        TapControl(IDC_SET1);
        ASSERT_TRUE(ChooseMenuItem(item));
        if (!second.empty()) {
            ASSERT_TRUE(ChooseMenuItem(second));
        }
    }

    static constexpr const wchar_t* kNextTimerQuestion =
        L"Press 'OK' to start next timer or cancel to start the next timer manually";
    size_t m_entriesAfterClose = 0;
};

TEST_F(ResumeTest, ATimerClosedWhileRunningGoesOnAndIsWrittenOnlyAtItsEvents) {
    WriteRegistry("\"gAlarmSet_Timer1\"=dword:00000001\n\"nMin1\"=dword:00000005\n");
    Start();
    TapControl(IDC_START1);
    const std::string stored = ReadRegistry();
    EXPECT_NE(stored.find("\"nRunState_Timer1\"=dword:00000001"), std::string::npos) << stored;
    const auto afterStart = SettingsFile();
    Session().Advance(30000);
    EXPECT_EQ(SettingsFile(), afterStart) << "ticks write nothing";

    CloseAndStartLater(60000);
    EXPECT_EQ(m_entriesAfterClose, 2u) << "the close keeps the wake-ups";
    EXPECT_EQ(ProgramEntries(), 2u) << "the wake-ups are made again, not doubled";
    EXPECT_TRUE(TimerRunning(0));
    EXPECT_EQ(TimerText(0), L"00:03:30");
    EXPECT_EQ(ControlText(MainWindow(), IDC_START1), L"Stop");
    Session().Advance(210100);
    EXPECT_FALSE(TimerRunning(0));
    ASSERT_EQ(m_audio.History().size(), 1u) << "its alarm, once";
    EXPECT_NE(ReadRegistry().find("\"nRunState_Timer1\"=dword:00000000"), std::string::npos);
}

TEST_F(ResumeTest, ATimerThatCompletedMeanwhileRingsOnceAndItsModeGoesOn) {
    WriteRegistry("\"gAlarmSet_Timer2\"=dword:00000001\n\"bCountUp\"=hex(4):01\n");
    Start();
    TapControl(IDC_START2);  // one minute
    CloseAndStartLater(10 * 60 * 1000);
    ASSERT_EQ(m_audio.History().size(), 1u);
    EXPECT_TRUE(TimerRunning(1));
    EXPECT_EQ(TimerText(1), L"00:09:00") << "counting up from the completion";
    EXPECT_TRUE(Session().RunOnWindowThread([] { return g_aTimers[1]->bCountingUp; }));
    Session().Advance(5000);
    EXPECT_EQ(TimerText(1), L"00:09:05");
    EXPECT_EQ(m_audio.History().size(), 1u);
}

TEST_F(ResumeTest, ASequenceGoesOnFromTheTimerThatWasDue) {
    WriteRegistry(
        "\"bSequentialTimers\"=hex(4):01\n\"nMin2\"=dword:00000002\n\"nMin3\"=dword:00000003\n");
    Start();
    TapControl(IDC_START1);
    // Timer 1 ended after a minute, timer 2 after three: timer 3 has run for 30 seconds.
    CloseAndStartLater(210000);
    EXPECT_FALSE(TimerRunning(0));
    EXPECT_FALSE(TimerRunning(1));
    EXPECT_TRUE(TimerRunning(2));
    EXPECT_EQ(TimerText(2), L"00:02:30");
    EXPECT_EQ(Session().RunOnWindowThread([] { return g_nSeqPos; }), 3);
    EXPECT_TRUE(ControlEnabled(MainWindow(), IDC_START3));
    EXPECT_FALSE(ControlEnabled(MainWindow(), IDC_START1));
}

// Stopped part-way, a timer shows its value until something makes another value its set value.
TEST_F(ResumeTest, AStoppedTimerComesBackWhereItStoppedAndStartGoesOnFromThere) {
    WriteRegistry("\"nMin1\"=dword:00000005\n");
    Start();
    TapControl(IDC_START1);
    Session().Advance(99000);
    TapControl(IDC_START1);
    ASSERT_EQ(TimerText(0), L"00:03:21");

    CloseAndStartLater(3600 * 1000);
    EXPECT_EQ(TimerText(0), L"00:03:21");
    EXPECT_FALSE(TimerRunning(0));
    EXPECT_EQ(ControlText(MainWindow(), IDC_START1), L"Start");
    TapControl(IDC_START1);
    Session().Advance(1100);
    EXPECT_EQ(TimerText(0), L"00:03:20");
    TapControl(IDC_START1);

    ChooseFromFileMenu(L"Exit");
    ASSERT_FALSE(Session().Running());
    Start();
    EXPECT_EQ(TimerText(0), L"00:05:00") << "Exit forgets the stopped value";
}

TEST_F(ResumeTest, EveryEditOfAStoppedTimerMakesItsValueTheOneThatComesBack) {
    const struct {
        const char* name;
        std::function<void()> edit;
        const wchar_t* comesBack;
    } cases[] = {
        {"Previous", [this] { ChooseFromSetMenu(L"Previous"); }, L"00:05:00"},
        {"= 0", [this] { ChooseFromSetMenu(L"= 0"); }, L"00:00:00"},
        {"a preset", [this] { ChooseFromSetMenu(L"Presets", L"00:10:00"); }, L"00:10:00"},
        // The upper half of the seconds' ones digit.
        {"a tap", [this] { TapTimers(160, kRowTops[0] + 5); }, L"00:03:22"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (m_session) Session().Stop();
        WriteRegistry("\"nMin1\"=dword:00000005\n");
        Start();
        TapControl(IDC_START1);
        Session().Advance(99000);
        TapControl(IDC_START1);
        c.edit();
        CloseAndStartLater(60000);
        EXPECT_EQ(TimerText(0), c.comesBack);
    }
}

// The sequence's question, never answered while the program was not running, is asked at the
// start after the completion has rung; a close leaves it open for the start after.
TEST_F(ResumeTest, ASequenceThatCompletedMeanwhileAsksAboutTheNextTimerAtStart) {
    WriteRegistry(
        "\"bSequentialTimers\"=hex(4):01\n\"bSequentialTimersPopup\"=hex(4):01\n"
        "\"gAlarmSet_Timer1\"=dword:00000001\n\"nMin2\"=dword:00000002\n");
    Start();
    TapControl(IDC_START1);
    CloseAndStartLater(10 * 60 * 1000);
    ASSERT_EQ(MessageBoxText(), kNextTimerQuestion);
    EXPECT_EQ(m_audio.History().size(), 1u) << "the completion rang first";
    EXPECT_EQ(TimerText(0), L"00:00:00");
    EXPECT_EQ(TimerText(1), L"00:02:00");

    CloseAndStartLater(60000);
    ASSERT_EQ(MessageBoxText(), kNextTimerQuestion) << "still unanswered";
    EXPECT_EQ(m_audio.History().size(), 1u) << "it rings once, not at each start";
    AnswerMessageBox(L"Cancel");
    EXPECT_FALSE(TimerRunning(1));
    EXPECT_TRUE(ControlEnabled(MainWindow(), IDC_START2));
    EXPECT_FALSE(ControlEnabled(MainWindow(), IDC_START1));

    CloseAndStartLater(60000);
    EXPECT_EQ(MessageBoxWindow(), nullptr) << "answered";
    EXPECT_TRUE(ControlEnabled(MainWindow(), IDC_START2));
    EXPECT_EQ(Session().RunOnWindowThread([] { return g_nSeqPos; }), 2);
}

// The question is always about timer 2 or 3; a file edited by hand to another position asks
// nothing rather than about a timer the sequence never waits at.
TEST_F(ResumeTest, AStoredQuestionAtNoTimerTheSequenceWaitsAtIsDropped) {
    for (const char* position : {"00000000", "00000001", "00000009"}) {
        SCOPED_TRACE(position);
        WriteRegistry(std::string("\"bSequentialTimers\"=hex(4):01\n"
                                  "\"bSequentialTimersPopup\"=hex(4):01\n"
                                  "\"bNextTimerQuestion\"=hex(4):01\n\"nSeqPos\"=dword:") +
                      position + "\n");
        Start();
        EXPECT_EQ(MessageBoxWindow(), nullptr);
        EXPECT_EQ(Session().RunOnWindowThread([] { return g_nSeqPos; }), 1);
        Session().Close();
        if (Session().Running()) Session().Advance(600);
    }
}

TEST_F(ResumeTest, OkToTheQuestionAtStartStartsTheNextTimerNow) {
    WriteRegistry(
        "\"bSequentialTimers\"=hex(4):01\n\"bSequentialTimersPopup\"=hex(4):01\n"
        "\"nMin2\"=dword:00000002\n");
    Start();
    TapControl(IDC_START1);
    CloseAndStartLater(10 * 60 * 1000);
    AnswerMessageBox(L"OK");
    EXPECT_TRUE(TimerRunning(1));
    Session().Advance(1100);
    EXPECT_EQ(TimerText(1), L"00:01:59");
    EXPECT_EQ(Session().RunOnWindowThread([] { return g_nSeqPos; }), 2);
}

TEST_F(ResumeTest, ExitEndsEverythingForGood) {
    WriteRegistry("\"gAlarmSet_Timer1\"=dword:00000001\n");
    Start();
    TapControl(IDC_START1);
    TapSoftKey(1);
    ASSERT_TRUE(Session().TapControl(StopwatchWindow(), IDC_SW_START1));
    ChooseFromFileMenu(L"Exit");
    ASSERT_FALSE(Session().Running());
    EXPECT_EQ(ProgramEntries(), 0u);
    host::TestSession::Options options;
    options.utcMs += 30000;
    Start(options);
    EXPECT_FALSE(TimerRunning(0));
    EXPECT_EQ(TimerText(0), L"00:01:00");
    EXPECT_EQ(StopwatchWindow(), nullptr) << "nothing made the stopwatch screen";
    EXPECT_EQ(ProgramEntries(), 0u);
}

TEST_F(ResumeTest, ARunningStopwatchGoesOnByTheWallClockBehindTheTimersScreen) {
    WriteRegistry("\"nSecsDlgB_Timer2\"=dword:00000007\n");
    Start();
    TapSoftKey(1);
    ASSERT_TRUE(Session().TapControl(StopwatchWindow(), IDC_SW_START2));
    Session().Advance(2500);
    CloseAndStartLater(90500);
    HWND sw = StopwatchWindow();
    ASSERT_NE(sw, nullptr);
    EXPECT_EQ(Session().ForegroundWindow(), MainWindow());
    auto shownMs = [this] {
        return Session().RunOnWindowThread([] {
            const StopwatchState& s = g_aStopwatches[1];
            return ((s.nHrs * 60 + s.nMin) * 60 + s.nSecs) * int64_t{1000} + s.nTenthSecs;
        });
    };
    // 7 s stored, 2.5 s before the close, 90.5 s while the program was not running.
    EXPECT_NEAR(shownMs(), 100000, 100);
    EXPECT_TRUE(Session().RunOnWindowThread([] { return g_aStopwatches[1].bRunning; }));
    Session().Advance(10000);
    EXPECT_NEAR(shownMs(), 110000, 1000);
    TapSoftKey(1);
    EXPECT_EQ(Session().ForegroundWindow(), sw);
    EXPECT_EQ(ControlText(sw, IDC_SW_START2), L"Stop");
}

TEST_F(ResumeTest, AStopwatchThatRanPastTheCapMeanwhileStandsThere) {
    Start();
    TapSoftKey(1);
    ASSERT_TRUE(Session().TapControl(StopwatchWindow(), IDC_SW_START1));
    CloseAndStartLater(25LL * 3600 * 1000);
    EXPECT_FALSE(Session().RunOnWindowThread([] { return g_aStopwatches[0].bRunning; }));
    EXPECT_NE(ReadRegistry().find("\"nTenthSecsDlgB_Timer1\"=dword:000003e7"), std::string::npos);
    EXPECT_NE(ReadRegistry().find("\"bRunning_Stopwatch1\"=hex(4):00"), std::string::npos);
}

// A close that comes while a start waits in a message box (here: no waiter to register the
// wake-up with) ends the program once the box's loop unwinds, never under the start's feet.
TEST_F(ProgramTest, ACloseDuringABoxInsideAStartEndsTheProgramCleanly) {
    setenv("VORLIX_WAITER", (m_home / "no-such-waiter").c_str(), 1);
    WriteRegistry("\"gAlarmSet_Timer1\"=dword:00000001\n");
    Start();
    TapControl(IDC_START1);
    ASSERT_NE(MessageBoxWindow(), nullptr) << "the wake-up was registered after all";
    Session().Close();
    Session().Advance(600);
    EXPECT_FALSE(Session().Running());
}
