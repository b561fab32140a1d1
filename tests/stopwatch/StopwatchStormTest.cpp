// Start, Stop, Lap and Reset in quick turns on all three stopwatches while the screens switch:
// the timing threads and the beep thread come and go under the window thread's feet. The
// thread sanitizer build runs this; here it checks that nothing is lost or left running.
#include "app/Settings.h"
#include "res/resource.h"
#include "stopwatch/StopwatchState.h"
#include "tests/program/RecordedSoundFixture.h"

class StopwatchStormTest : public RecordedSoundTest {};

TEST_F(StopwatchStormTest, TapsOnEveryStopwatchWhileScreensSwitch) {
    WriteRegistry("\"bBeepOnLastLap\"=hex(4):01\n");
    Start();
    TapSoftKey(1);
    HWND sw = StopwatchWindow();
    ASSERT_NE(sw, nullptr);
    constexpr int kStart[3] = {IDC_SW_START1, IDC_SW_START2, IDC_SW_START3};
    constexpr int kReset[3] = {IDC_SW_RESET1, IDC_SW_RESET2, IDC_SW_RESET3};
    constexpr int kLap[3] = {IDC_SW_LAP1, IDC_SW_LAP2, IDC_SW_LAP3};
    int laps = 0;
    for (int round = 0; round < 120; ++round) {
        const int n = round % 3;
        const bool running =
            Session().RunOnWindowThread([n] { return g_aStopwatches[n].bRunning; });
        // Start, a few laps, Stop and Reset in turn, a step of time between each.
        switch ((round / 3) % 4) {
            case 0:
                if (!running) Session().TapControl(sw, kStart[n]);
                break;
            case 1:
            case 2:
                if (running) {
                    Session().TapControl(sw, kLap[n]);
                    ++laps;
                }
                break;
            case 3:
                if (running) Session().TapControl(sw, kStart[n]);
                Session().Advance(40);
                Session().TapControl(sw, kReset[n]);
                break;
        }
        Session().Advance(static_cast<uint32_t>(37 + (round * 53) % 211));
        // Every seventh round the screens go round once: clock, timers, stopwatches.
        if (round % 7 == 6) {
            for (int i = 0; i < 3; ++i) TapSoftKey(1);
        }
    }
    EXPECT_GT(laps, 0);
    // However it went, each stopwatch ends in a consistent state: running exactly when its
    // thread is there, and a started one still moves.
    for (int n = 0; n < 3; ++n) {
        const auto [running, event, thread] = Session().RunOnWindowThread([n] {
            const StopwatchState& s = g_aStopwatches[n];
            return std::tuple{s.bRunning, s.hStopEvent != nullptr, s.hThread != nullptr};
        });
        EXPECT_EQ(running, event) << n;
        EXPECT_EQ(running, thread) << n;
        if (!running) Session().TapControl(sw, kStart[n]);
    }
    const auto before = Session().RunOnWindowThread([] { return g_aStopwatches[2].nSecs; });
    Session().Advance(3000);
    EXPECT_NE(Session().RunOnWindowThread([] { return g_aStopwatches[2].nSecs; }), before);
}
