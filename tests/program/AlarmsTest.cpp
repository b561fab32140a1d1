// Timer alarms on the real timers screen: sound or bubble at completion, the play/stop buttons,
// the alarm box, and the scheduled starts that wake the program for a running alarm timer.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppGlobals.h"
#include "app/Settings.h"
#include "dialogs/myfiledlg.h"
#include "platform/kernel/Led.h"
#include "platform/kernel/Module.h"
#include "platform/kernel/NotificationStore.h"
#include "platform/kernel/Sound.h"
#include "platform/kernel/Utf8.h"
#include "platform/shell/Shell.h"
#include "platform/user/User.h"
#include "res/resource.h"
#include "tests/program/RecordedSoundFixture.h"
#include "timers/TimerState.h"

namespace {

// One entry of the notification store cut down to the two things these tests compare: its kind and
// its time of day. The defaulted equality makes whole vectors comparable and lets std::find look
// for a single entry.
struct Wakeup {
    bool scheduledStart;
    std::string at;  // local "hh:mm:ss"
    bool operator==(const Wakeup&) const = default;
};

// GoogleTest prints a Wakeup through this operator when a comparison fails, for example as
// "start@12:05:00".
std::ostream& operator<<(std::ostream& out, const Wakeup& w) {
    return out << (w.scheduledStart ? "start@" : "notification@") << w.at;
}

}  // namespace

// Most tests here share one course: registry values are written before Start(), so the program
// reads them as it comes up. Then controls are tapped, the session's clock is advanced by
// milliseconds, and the recorded sounds, the shown bubbles or the notification store are examined.
// Program globals are read through RunOnWindowThread.
class AlarmsTest : public RecordedSoundTest {
  protected:
    // The program's entries in the notification database, in the order they were made.
    std::vector<Wakeup> Wakeups() {
        // The path is copied into a std::wstring on the window thread, so the test thread never
        // holds a pointer into the global. It becomes UTF-8 because the store's application names
        // are compared as narrow strings.
        const std::string program = kernel::WideToUtf8(
            Session().RunOnWindowThread([] { return std::wstring(g_szModulePath); }));
        kernel::notification::Database db;
        kernel::notification::NotificationStore().Read(&db);
        std::vector<Wakeup> found;
        for (const auto& e : db.entries) {
            // Entries of other applications are passed over, so the counts in the tests stay those
            // of this program alone.
            if (e.application != program) continue;
            char at[32];
            // Zero padding gives nine o'clock as "09:00:00", the same form the tests build for
            // their expected times.
            std::snprintf(at, sizeof at, "%02d:%02d:%02d", e.start.wHour, e.start.wMinute,
                          e.start.wSecond);
            found.push_back({e.kind == kernel::notification::EntryKind::ScheduledStart, at});
        }
        return found;
    }
    // A registered timer shows up as two entries for the same moment, the scheduled start first
    // and the notification second. The order matters, because the vectors are compared element by
    // element.
    static std::vector<Wakeup> Both(const std::string& at) { return {{true, at}, {false, at}}; }

    // Picks a duration through the menu behind a timer's set button. A failed ASSERT leaves only
    // this helper, so the calling test goes on with the duration the timer had before.
    void Preset(int setButton, const std::wstring& label) {
        TapControl(setButton);
        ASSERT_TRUE(ChooseMenuItem(L"Presets"));
        ASSERT_TRUE(ChooseMenuItem(label));
    }
};

TEST_F(AlarmsTest, CompletionPlaysTheSoundOnceOrInALoop) {
    // The space in the copy's name has to survive the registry text and reach the player
    // unchanged.
    std::filesystem::copy_file(Sound("alarm-bell.wav"), m_home / "sounds" / "alarm one.wav");
    // The dword values are hexadecimal: 0 minutes and 0x14 = 20 seconds for timer 1. Timer 2 gets
    // no duration and runs its default minute.
    WriteRegistry("\"gAlarmSet_Timer1\"=dword:00000001\n\"pAlarmName\"=\"" +
                  Sound("alarm one.wav") +
                  "\"\n\"nMin1\"=dword:00000000\n\"nSecs1\"=dword:00000014\n"  // 00:00:20
                  "\"gAlarmSet_Timer2\"=dword:00000001\n\"pAlarmName2\"=\"" +
                  Sound("alarm-beep.wav") + "\"\n");
    Start();
    TapControl(IDC_START1);
    // 19900 ms is 100 ms short of the 20 seconds, and the next 200 ms end 100 ms past them. The
    // sound is thereby pinned to the completion and not to the start.
    Session().Advance(19900);
    EXPECT_TRUE(m_audio.History().empty());
    Session().Advance(200);
    const auto played = m_audio.History();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].path, Sound("alarm one.wav"));
    EXPECT_FALSE(played[0].loop);
    EXPECT_TRUE(Session().RunOnWindowThread([] { return shell::ShownBubbles(); }).empty());

    // The repeat setting is switched on while the program runs, so the second completion has to
    // use its present value. Clearing the history leaves only that completion's sound to count.
    Session().RunOnWindowThread([] { bRepeatAlarm = true; });
    m_audio.Clear();
    TapControl(IDC_START2);
    Session().Advance(60100);
    ASSERT_EQ(m_audio.History().size(), 1u);
    EXPECT_TRUE(m_audio.History()[0].loop);
}

// No sound chosen (" "): the program's own alarm sound; a chosen file that is missing: silence.
TEST_F(AlarmsTest, AnAlarmWithoutAChosenSoundPlaysTheProgramsOwnAndAMissingFileNothing) {
    // Timer 1 has its alarm on but no "pAlarmName" value. Timer 2 names a file that this test
    // never creates.
    WriteRegistry(
        "\"gAlarmSet_Timer1\"=dword:00000001\n\"gAlarmSet_Timer2\"=dword:00000001\n"
        "\"pAlarmName2\"=\"" +
        (m_home / "sounds" / "gone.wav").string() + "\"\n");
    Start();
    TapControl(IDC_START1);
    Session().Advance(60100);
    const auto played = m_audio.History();
    ASSERT_EQ(played.size(), 1u);
    // The expected folder is asked for at run time, so the test follows whatever place
    // CSIDL_WINDOWS maps to. The final FALSE asks only for the path and does not create the
    // folder.
    const std::string own = kernel::WideToUtf8(Session().RunOnWindowThread([] {
        wchar_t folder[MAX_PATH] = {};
        SHGetSpecialFolderPath(nullptr, folder, CSIDL_WINDOWS, FALSE);
        return std::wstring(folder);
    }));
    EXPECT_EQ(played[0].path, own + "/alarm-beep.wav");
    EXPECT_EQ(Session().RunOnWindowThread([] { return std::wstring(g_aTimers[0]->szAlarmFile); }),
              L" ");
    // The closing quote in the search text keeps "pAlarmName2", which is in the registry, from
    // matching.
    EXPECT_EQ(ReadRegistry().find("pAlarmName\""), std::string::npos) << "nothing is stored";

    m_audio.Clear();
    TapControl(IDC_START2);
    Session().Advance(60100);
    EXPECT_TRUE(m_audio.History().empty());
}

// Every completion, alarm or not, while the user does not see the window.
TEST_F(AlarmsTest, ACompletionOutOfSightAsksForAttentionUntilTheWindowIsSeen) {
    Start();
    TapControl(IDC_START1);
    Session().Advance(60100);
    EXPECT_FALSE(Session().Host().AttentionDemanded()) << "the window was seen";
    // The window goes out of sight before timer 2 starts, so only the second completion can raise
    // the demand. Neither timer has its alarm switched on.
    Session().Host().SetSeen(false);
    TapControl(IDC_START2);
    Session().Advance(60100);
    EXPECT_TRUE(Session().Host().AttentionDemanded());
    // Being seen again is enough to withdraw the demand; no control is tapped.
    Session().Host().SetSeen(true);
    EXPECT_FALSE(Session().Host().AttentionDemanded());
}

// The desktop's notice needs a session bus: without one, one line on standard error (once in the
// process) and no D-Bus library, and the alarm rings as ever.
TEST_F(AlarmsTest, OutOfSightWithoutASessionBusTheAlarmStillRingsAndNoLibraryIsLoaded) {
    // The variable is removed before Start(), so the program finds no bus address at any point of
    // its run.
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    // /proc/self/maps names the file behind each mapping of the process, so a loaded libdbus shows
    // up there by its name.
    auto dbusMapped = [] {
        std::ifstream maps("/proc/self/maps");
        std::stringstream text;
        text << maps.rdbuf();
        return text.str().find("libdbus") != std::string::npos;
    };
    // Tests in one process share its mappings. If libdbus was already there, its presence at the
    // end says nothing about this run, and the last check is skipped.
    const bool mappedBefore = dbusMapped();
    WriteRegistry("\"gAlarmSet_Timer1\"=dword:00000001\n\"gAlarmSet_Timer2\"=dword:00000001\n");
    const std::string errors = (m_home / "stderr").string();
    // The duplicate keeps the real standard error, so it can be put back once the timers have
    // completed.
    const int saved = ::dup(STDERR_FILENO);
    // The redirection works on the descriptor itself, so it catches the line whether it is written
    // through stdio, a stream or a plain write.
    const int file = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(file, STDERR_FILENO);
    Start();
    Session().Host().SetSeen(false);
    TapControl(IDC_START1);
    // Two completions out of sight are needed: a message given for each of them would show up as
    // two lines.
    TapControl(IDC_START2);
    Session().Advance(60100);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    ::close(file);
    EXPECT_EQ(m_audio.History().size(), 2u);
    std::ifstream in(errors);
    std::stringstream text;
    text << in.rdbuf();
    size_t lines = 0;
    // Each search begins one character after the previous match, so the same line is not counted
    // twice and the loop ends at npos.
    for (size_t at = 0; (at = text.str().find("no desktop notifications", at)) != std::string::npos;
         ++at)
        ++lines;
    // None is accepted as well as one, because the line appears once per process and an earlier
    // test may already have used it up.
    EXPECT_LE(lines, 1u) << text.str();
    if (!mappedBefore) {
        EXPECT_FALSE(dbusMapped());
    }
}

TEST_F(AlarmsTest, NotificationsShowTheBubbleAndPlayNoSound) {
    // Timer 1 has both a sound and notifications switched on, so the empty sound history below
    // shows that the bubble takes the sound's place. The LED number 1 is the one the listener has
    // to report.
    WriteRegistry("\"gAlarmSet_Timer1\"=dword:00000001\n\"pAlarmName\"=\"" +
                  Sound("alarm-beep.wav") +
                  "\"\n"
                  "\"bUseNotifications\"=hex(4):01\n\"bVibrateAlarm\"=hex(4):01\n\"iLedNum\"=dword:"
                  "00000001\n");
    Start();
    // In place of the navigation bar's indicator.
    std::vector<std::pair<int, bool>> led;
    // The listener writes into the local vector by reference and notes each switch in order, so
    // the comparison covers the sequence as well as the count.
    kernel::led::SetListener([&](int n, bool on) { led.emplace_back(n, on); });
    TapControl(IDC_START1);
    Session().Advance(60100);
    EXPECT_TRUE(m_audio.History().empty());
    const auto bubbles = Session().RunOnWindowThread([] { return shell::ShownBubbles(); });
    ASSERT_EQ(bubbles.size(), 1u);
    EXPECT_EQ(bubbles[0].title, L"Vorlix Alarm #1");
    EXPECT_EQ(bubbles[0].body, L"Timer #1 has completed");
    EXPECT_EQ(bubbles[0].softKeys[0], L"Dismiss");
    EXPECT_EQ(bubbles[0].softKeys[1], L"Hide Me");
    // Three pulses of the indicator used as vibrator.
    const std::vector<std::pair<int, bool>> pulses = {{1, true},  {1, false}, {1, true},
                                                      {1, false}, {1, true},  {1, false}};
    EXPECT_EQ(led, pulses);
    // The listener is removed before the vector it refers to goes out of scope.
    kernel::led::SetListener(nullptr);
    // The bubble goes after its 15 seconds.
    Session().Advance(15100);
    EXPECT_TRUE(Session().RunOnWindowThread([] { return shell::ShownBubbles(); }).empty());
}

TEST_F(AlarmsTest, WithoutNotificationsVibrationDoesNothing) {
    // Vibration is on while "bUseNotifications" is left out, so the vibration setting stands
    // alone.
    WriteRegistry("\"gAlarmSet_Timer1\"=dword:00000001\n\"bVibrateAlarm\"=hex(4):01\n");
    Start();
    int switches = 0;
    // Any switch of any LED counts, on or off, so zero rules out even a single pulse.
    kernel::led::SetListener([&](int, bool) { ++switches; });
    TapControl(IDC_START1);
    Session().Advance(60100);
    EXPECT_EQ(switches, 0);
    EXPECT_TRUE(Session().RunOnWindowThread([] { return shell::ShownBubbles(); }).empty());
    kernel::led::SetListener(nullptr);
}

TEST_F(AlarmsTest, ATimerCompletingUnderAnotherScreenLeavesThatScreenInFrontWithTheKeyboard) {
    WriteRegistry(
        "\"gAlarmSet_Timer1\"=dword:00000001\n\"bUseNotifications\"=hex(4):01\n"
        "\"nMin1\"=dword:00000000\n\"nSecs1\"=dword:00000014\n");  // 00:00:20
    Start();
    TapControl(IDC_START1);
    // This soft key brings up the stopwatches, so timer 1 completes with another window in front.
    TapSoftKey(1);
    HWND stopwatches = StopwatchWindow();
    ASSERT_EQ(Session().ForegroundWindow(), stopwatches);
    Session().Advance(20100);
    ASSERT_EQ(Session().RunOnWindowThread([] { return shell::ShownBubbles(); }).size(), 1u);
    // While the bubble is shown, soft key 0 belongs to it and not to the stopwatch screen.
    TapSoftKey(0);  // "Dismiss"
    // The timers screen stays disabled under the stopwatches: keys must not reach its buttons.
    EXPECT_EQ(Session().ForegroundWindow(), stopwatches);
    EXPECT_TRUE(Session().RunOnWindowThread([&] {
        // GetFocus reports the focus of the calling thread's own message queue, so it has to run
        // on the window thread. Either the stopwatch window or one of its children may hold the
        // focus.
        HWND focus = GetFocus();
        return focus && (focus == stopwatches || IsChild(stopwatches, focus));
    }));
}

TEST_F(AlarmsTest, PlayStopStopsALoopingAlarmAndThenPlaysItsOwnSound) {
    WriteRegistry(
        "\"gAlarmSet_Timer1\"=dword:00000001\n\"bRepeatAlarm\"=hex(4):01\n"
        "\"pAlarmName\"=\"" +
        Sound("alarm-bell.wav") + "\"\n\"pAlarmName2\"=\"" + Sound("alarm-chime.wav") + "\"\n");
    Start();
    TapControl(IDC_START1);
    Session().Advance(60100);
    // The looping bell must still be sounding here, or the next tap would start a sound instead of
    // stopping one.
    ASSERT_TRUE(kernel::SoundIsPlaying());
    // Timer 2's button stops timer 1's alarm: while anything plays, the tap means stop, whichever
    // timer the sound belongs to.
    TapControl(IDC_PLAY2);
    EXPECT_FALSE(kernel::SoundIsPlaying());
    m_audio.Clear();
    TapControl(IDC_PLAY2);
    ASSERT_EQ(m_audio.History().size(), 1u);
    EXPECT_EQ(m_audio.History()[0].path, Sound("alarm-chime.wav"));
    // The repeat setting is on in this test, yet the button plays its sound once; looping is for
    // alarms at completion.
    EXPECT_FALSE(m_audio.History()[0].loop);
}

TEST_F(AlarmsTest, TheChooserDoesNotOpenForARunningTimer) {
    Start();
    HWND main = MainWindow();
    TapControl(IDC_START1);
    TapControl(IDC_ALARM1);
    EXPECT_EQ(Session().ForegroundWindow(), main);
    // 0 means that no timer is waiting for a sound. Opening the chooser for timer 1 would have set
    // it to 1.
    EXPECT_EQ(Session().RunOnWindowThread([] { return g_nSoundTarget; }), 0);
}

TEST_F(AlarmsTest, ALaterAlarmTimerStartedBesideAnEarlierOneRegistersNothing) {
    WriteRegistry("\"gAlarmSet_Timer1\"=dword:00000001\n\"gAlarmSet_Timer2\"=dword:00000001\n");
    Start();
    // Timer 2 is due after 5 minutes and timer 1 after 10, so the wakeup made for timer 2 already
    // comes before timer 1's completion.
    Preset(IDC_SET2, L"00:05:00");
    Preset(IDC_SET1, L"00:10:00");
    TapControl(IDC_START2);
    const auto afterTimer2 = Wakeups();
    ASSERT_EQ(afterTimer2.size(), 2u);
    TapControl(IDC_START1);
    EXPECT_EQ(Wakeups(), afterTimer2);
    // The unchanged list shows that nothing was added, and the null handle that timer 1 took
    // nothing over. g_aTimers counts from zero, so index 0 is timer 1.
    EXPECT_EQ(Session().RunOnWindowThread([] { return g_aTimers[0]->hNotification; }), nullptr);
}

TEST_F(AlarmsTest, AnEarlierTimerTakesTheWakeupOverWithOrWithoutItsAlarm) {
    WriteRegistry("\"gAlarmSet_Timer2\"=dword:00000001\n");
    Start();
    Preset(IDC_SET2, L"00:05:00");
    Preset(IDC_SET1, L"00:03:00");
    TapControl(IDC_START2);
    const int64_t startMs = Session().Clock().UtcMilliseconds();
    // Gives the time of day a number of seconds after timer 2's start, with no time zone applied.
    // From 12:59:30, 300 seconds lead to 47070 seconds of the day: 13 hours, 4 minutes and 30
    // seconds, "13:04:30".
    auto at = [&](int64_t seconds) {
        const int64_t t = startMs / 1000 + seconds;
        char text[32];
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", int(t / 3600 % 24), int(t / 60 % 60),
                      int(t % 60));
        return std::string(text);
    };
    EXPECT_EQ(Wakeups(), Both(at(300)));
    // Timer 1 has no alarm, but it completes first: the scheduled start moves to it.
    TapControl(IDC_START1);
    const auto wakeups = Wakeups();
    ASSERT_FALSE(wakeups.empty());
    int starts = 0;
    // Each true flag adds one. Exactly one scheduled start may remain, so the one made for timer 2
    // has to be gone; the number of plain notifications is left open.
    for (const Wakeup& w : wakeups) starts += w.scheduledStart;
    EXPECT_EQ(starts, 1);
    // at(180) is reckoned from timer 2's start, so the clock must not pass into another second
    // before timer 1 starts.
    EXPECT_NE(std::find(wakeups.begin(), wakeups.end(), Wakeup{true, at(180)}), wakeups.end());
}

TEST_F(AlarmsTest, RepeatModeRegistersAWakeupAtEachRestartEvenWithoutAlarm) {
    // Timer 1 runs 20 seconds and starts anew at completion; no alarm is switched on for it.
    WriteRegistry(
        "\"bRepeatTimers\"=hex(4):01\n\"nMin1\"=dword:00000000\n\"nSecs1\"=dword:00000014\n");
    Start();
    TapControl(IDC_START1);
    // The first start, made by hand, registers nothing without an alarm. The count then goes from
    // 0 to 2 to 4, two more entries for each restart.
    EXPECT_TRUE(Wakeups().empty());
    Session().Advance(20000);
    EXPECT_EQ(Wakeups().size(), 2u);
    Session().Advance(20000);
    EXPECT_EQ(Wakeups().size(), 4u);
}

TEST_F(AlarmsTest, StoppingTheEarliestAlarmTimerMovesTheWakeupToTheNext) {
    WriteRegistry("\"gAlarmSet_Timer1\"=dword:00000001\n\"gAlarmSet_Timer2\"=dword:00000001\n");
    Start();
    Preset(IDC_SET1, L"00:10:00");
    Preset(IDC_SET2, L"00:05:00");
    TapControl(IDC_START2);  // registers 5 minutes
    TapControl(IDC_START1);  // later: registers nothing
    ASSERT_EQ(Wakeups().size(), 2u);
    TapControl(IDC_START2);  // stop timer 2
    const auto wakeups = Wakeups();
    ASSERT_EQ(wakeups.size(), 2u);
    // There are two entries both before and after the stop, so the count alone cannot tell whose
    // they are. The handles show that timer 1 now holds the wakeup and timer 2 has let go of it.
    EXPECT_NE(Session().RunOnWindowThread([] { return g_aTimers[0]->hNotification; }), nullptr);
    EXPECT_EQ(Session().RunOnWindowThread([] { return g_aTimers[1]->hNotification; }), nullptr);
    // And when the last alarm timer stops, nothing is left.
    TapControl(IDC_START1);
    EXPECT_TRUE(Wakeups().empty());
}

TEST_F(AlarmsTest, WhenTheEarliestAlarmTimerCompletesTheNextKeepsAWakeup) {
    WriteRegistry(
        "\"gAlarmSet_Timer1\"=dword:00000001\n\"gAlarmSet_Timer2\"=dword:00000001\n"
        "\"nMin1\"=dword:00000000\n\"nSecs1\"=dword:00000014\n");
    Start();
    TapControl(IDC_START1);  // 20 seconds
    TapControl(IDC_START2);  // one minute: nothing registered for it yet
    Session().Advance(20100);
    ASSERT_FALSE(Session().RunOnWindowThread([] { return g_aTimers[0]->Running(); }));
    // No control was tapped since the start, so the completion itself must pass the wakeup on.
    // Timer 2's handle shows that these two entries are its own and not leftovers of timer 1.
    EXPECT_EQ(Wakeups().size(), 2u);
    EXPECT_NE(Session().RunOnWindowThread([] { return g_aTimers[1]->hNotification; }), nullptr);
}

TEST_F(AlarmsTest, ATimerCountingUpLeavesTheWakeupToATimerStartedLater) {
    WriteRegistry(
        "\"bCountUp\"=hex(4):01\n\"gAlarmSet_Timer1\"=dword:00000001\n"
        "\"gAlarmSet_Timer2\"=dword:00000001\n\"nMin1\"=dword:00000000\n"
        "\"nSecs1\"=dword:00000014\n");
    Start();
    Preset(IDC_SET2, L"00:05:00");
    TapControl(IDC_START1);  // 20 seconds, then it counts up
    // 25 seconds take timer 1 five seconds past its end. It is still running, but its completion
    // lies in the past, so it must not pass for the earlier timer when timer 2 starts.
    Session().Advance(25000);
    ASSERT_TRUE(Session().RunOnWindowThread([] { return g_aTimers[0]->bCountingUp; }));
    const int64_t startedMs = Session().Clock().UtcMilliseconds();
    TapControl(IDC_START2);
    // Five minutes after timer 2's start, in whole seconds; the clock is read just before the tap.
    const int64_t due = startedMs / 1000 + 300;
    char at[32];
    std::snprintf(at, sizeof at, "%02d:%02d:%02d", int(due / 3600 % 24), int(due / 60 % 60),
                  int(due % 60));
    const auto wakeups = Wakeups();
    // Both entries are looked for one by one, so other entries in the store do not disturb the
    // test.
    EXPECT_NE(std::find(wakeups.begin(), wakeups.end(), Wakeup{true, at}), wakeups.end());
    EXPECT_NE(std::find(wakeups.begin(), wakeups.end(), Wakeup{false, at}), wakeups.end());
    EXPECT_NE(Session().RunOnWindowThread([] { return g_aTimers[1]->hNotification; }), nullptr);
}

TEST_F(AlarmsTest, ExitLeavesNoScheduledStartOfTheProgram) {
    WriteRegistry("\"gAlarmSet_Timer1\"=dword:00000001\n");
    Start();
    TapControl(IDC_START1);
    ASSERT_EQ(Wakeups().size(), 2u);
    ChooseFromFileMenu(L"Exit");
    EXPECT_FALSE(Session().Running());
    // The store is read directly, since Wakeups() needs the window thread and the program has
    // ended. The check covers the whole store, so entries of any application would fail it.
    kernel::notification::Database db;
    kernel::notification::NotificationStore().Read(&db);
    EXPECT_TRUE(db.entries.empty());
}

TEST_F(AlarmsTest, TheStopwatchScreensActionKeyLeavesNoScheduledStart) {
    WriteRegistry("\"gAlarmSet_Timer1\"=dword:00000001\n");
    Start();
    TapControl(IDC_START1);
    TapSoftKey(1);
    // The command of the screen's Done (action) key.
    HWND stopwatches = StopwatchWindow();
    // The command is posted, not sent: it waits in the queue until the lambda has returned, and
    // the screen then closes from the message loop as it would after a key press.
    Session().RunOnWindowThread([&] { PostMessage(stopwatches, WM_COMMAND, IDOK, 0); });
    EXPECT_FALSE(Session().Running());
    kernel::notification::Database db;
    kernel::notification::NotificationStore().Read(&db);
    // Only scheduled starts are ruled out here. A plain notification may remain, unlike after
    // Exit, where the store has to be empty.
    for (const auto& e : db.entries)
        EXPECT_NE(e.kind, kernel::notification::EntryKind::ScheduledStart);
}
