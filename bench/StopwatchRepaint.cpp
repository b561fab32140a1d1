// The cost of one stopwatch update on the headless host: the arithmetic, the tenths field's new
// digit, the changed digit cells painted and the screen composed and presented. Timed on the
// window thread, so the session's hand-offs are left out.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/AppGlobals.h"
#include "app/ScreenMessage.h"
#include "app/Startup.h"
#include "app/VorlixDlg.h"
#include "bench/ScratchHome.h"
#include "platform/host/headless/TestSession.h"
#include "platform/kernel/Clock.h"
#include "platform/user/Screen.h"
#include "platform/user/User.h"
#include "res/resource.h"
#include "stopwatch/StopwatchMath.h"
#include "stopwatch/StopwatchState.h"
#include "stopwatch/stopwatchDlg.h"

namespace {

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

struct Reading {
    int hrs, min, secs, ms;
};

// One update of stopwatch 1 from `from` on the stopwatch screen: state.range(0) digit cells
// change (0: the tenths field alone; 1: the seconds' ones too; 5: 00:59:59.9 to 01:00:00.0).
void BM_StopwatchUpdate(benchmark::State& state) {
    static constexpr Reading kFrom[] = {{0, 0, 5, 300}, {0, 0, 5, 900}, {0, 59, 59, 900}};
    const int changed = static_cast<int>(state.range(0));
    const Reading from = kFrom[changed == 0 ? 0 : changed == 1 ? 1 : 2];
    ScratchHome home;
    // The benchmark runs this function more than once in one process.
    g_bFirstScreenSwitch = true;
    host::TestSession session([] { RunApplication(); });
    const int w = session.RunOnWindowThread([] { return user::ScreenWidth(); });
    const int h = session.RunOnWindowThread([] { return user::ScreenHeight(); });
    session.Tap(3 * w / 4, h - 13);  // "Next Screen": the stopwatch screen
    session.Advance(600);
    HWND sw = session.RunOnWindowThread([] { return g_pMainDlg->Stopwatches()->GetSafeHwnd(); });
    for (auto _ : state) {
        const double seconds = session.RunOnWindowThread([sw, from] {
            StopwatchState& s = g_aStopwatches[0];
            s.nHrs = from.hrs;
            s.nMin = from.min;
            s.nSecs = from.secs;
            s.nTenthSecs = from.ms;
            // The tenths field shows something else first, so the update always changes it.
            SetDlgItemText(sw, IDC_SW_TENTHS1, L"-");
            UpdateWindow(sw);
            user::FlushScreen();
            // Started 100 ms ago from the reading: the update adds a tenth.
            BeginRun(s, GetTickCount() - 100, WallMilliseconds() - 100);
            s.bRunning = true;
            const double start = ThreadCpuSeconds();
            SendMessage(sw, WM_SCREENMSG, kScreenStopwatch1, 0);
            user::FlushScreen();
            return ThreadCpuSeconds() - start;
        });
        state.SetIterationTime(seconds);
    }
}

BENCHMARK(BM_StopwatchUpdate)
    ->Arg(0)
    ->Arg(1)
    ->Arg(5)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
