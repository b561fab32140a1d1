// The cost of the timers screen's paint path on the headless host: one tick that changes one
// digit cell, one that changes all six, and a repaint of the whole screen. Time moves only through
// the session's fake clock, so every iteration does the same work.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Startup.h"
#include "app/VorlixDlg.h"
#include "bench/ScratchHome.h"
#include "platform/host/headless/TestSession.h"
#include "platform/user/Screen.h"
#include "platform/user/User.h"
#include "res/resource.h"
#include "timers/TimerMath.h"
#include "timers/TimerState.h"

namespace {

// CPU of the whole process (window thread and driver together): wall time alone mostly shows the
// hand-offs between the two threads, which the real program does not have.
double ProcessCpuUs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

class CpuCounter {
  public:
    void Begin() { m_start = ProcessCpuUs(); }
    void End() { m_total += ProcessCpuUs() - m_start; }
    void Report(benchmark::State& state) const {
        state.counters["process_cpu_us"] =
            benchmark::Counter(m_total, benchmark::Counter::kAvgIterations);
    }

  private:
    double m_start = 0;
    double m_total = 0;
};

struct Value {
    int hrs, min, secs;
};

class TimersScreen {
  public:
    TimersScreen() : m_session([] { RunApplication(); }) {}

    HWND Main() {
        return m_session.RunOnWindowThread(
            [] { return g_pMainDlg ? g_pMainDlg->GetSafeHwnd() : nullptr; });
    }

    void StartTimer1() {
        m_session.TapControl(Main(), IDC_START1);
        // A second tap within 500 ms would be a double tap.
        m_session.Advance(600);
    }

    // Puts timer 1 at `value` without painting; the next tick steps down from there.
    void Set(Value value) {
        m_session.RunOnWindowThread([value] {
            TimerState& timer = *g_aTimers[0];
            timer.nHrs = value.hrs;
            timer.nMin = value.min;
            timer.nSecs = value.secs;
        });
    }

    host::TestSession& Session() { return m_session; }

  private:
    host::TestSession m_session;
};

// One second of the 100 ms tick on a running timer, from `from` down by one second.
void TickFrom(benchmark::State& state, Value from) {
    ScratchHome home;
    TimersScreen screen;
    screen.StartTimer1();
    CpuCounter cpu;
    for (auto _ : state) {
        state.PauseTiming();
        screen.Set(from);
        state.ResumeTiming();
        cpu.Begin();
        screen.Session().Advance(1000);
        cpu.End();
    }
    cpu.Report(state);
}

void BM_TickChangesOneCell(benchmark::State& state) {
    TickFrom(state, {0, 10, 5});
}
void BM_TickChangesSixCells(benchmark::State& state) {
    TickFrom(state, {10, 0, 0});
}

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Only the window thread's work for a tick's repaint: the changed cells invalidated, painted and
// presented, timed on that thread, so the session's hand-offs are left out.
void BM_PaintCells(benchmark::State& state) {
    ScratchHome home;
    TimersScreen screen;
    HWND main = screen.Main();
    const bool allSix = state.range(0) == 6;
    for (auto _ : state) {
        const double seconds = screen.Session().RunOnWindowThread([main, allSix] {
            const double start = ThreadCpuSeconds();
            const TimerState& timer = *g_aTimers[0];
            if (allSix) {
                for (int cell : kValueCells) InvalidateRect(main, &timer.rcDigits[cell], TRUE);
            } else {
                InvalidateRect(main, &timer.rcDigits[kValueCells.back()], TRUE);
            }
            UpdateWindow(main);
            user::FlushScreen();
            return ThreadCpuSeconds() - start;
        });
        state.SetIterationTime(seconds);
    }
}

// The whole timers screen painted again, its controls included.
void BM_RepaintWholeScreen(benchmark::State& state) {
    ScratchHome home;
    TimersScreen screen;
    HWND main = screen.Main();
    CpuCounter cpu;
    for (auto _ : state) {
        cpu.Begin();
        screen.Session().RunOnWindowThread([main] {
            InvalidateRect(main, nullptr, TRUE);
            UpdateWindow(main);
            for (HWND child = GetWindow(main, GW_CHILD); child;
                 child = GetWindow(child, GW_HWNDNEXT)) {
                InvalidateRect(child, nullptr, TRUE);
                UpdateWindow(child);
            }
        });
        cpu.End();
    }
    cpu.Report(state);
}

// From nothing to the first paint of the timers screen: window system, dialog, controls, paint.
void BM_StartToFirstPaint(benchmark::State& state) {
    ScratchHome home;
    CpuCounter cpu;
    for (auto _ : state) {
        cpu.Begin();
        auto screen = std::make_unique<TimersScreen>();
        cpu.End();
        state.PauseTiming();
        screen->Session().Stop();
        screen.reset();
        state.ResumeTiming();
    }
    cpu.Report(state);
}

BENCHMARK(BM_TickChangesOneCell)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickChangesSixCells)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintCells)->Arg(1)->Arg(6)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaintWholeScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartToFirstPaint)->Unit(benchmark::kMillisecond);

}  // namespace
