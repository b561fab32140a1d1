// The cost of the timers screen's paint path on the headless host: one tick that changes one
// digit cell, one that changes all six, and a repaint of the whole screen. Time moves only through
// the session's fake clock, so every iteration does the same work.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Startup.h"
#include "app/VorlixDlg.h"
#include "platform/host/headless/TestSession.h"
#include "platform/user/User.h"
#include "res/resource.h"
#include "timers/TimerState.h"

namespace {

// The program keeps its settings under XDG folders; a scratch home keeps the user's untouched.
class ScratchHome {
  public:
    ScratchHome()
        : m_root(std::filesystem::temp_directory_path() /
                 ("vorlix-bench-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(m_root);
        for (const char* sub : {"config", "state", "run"}) {
            std::filesystem::create_directories(m_root / sub);
        }
        setenv("XDG_CONFIG_HOME", (m_root / "config").c_str(), 1);
        setenv("XDG_STATE_HOME", (m_root / "state").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (m_root / "run").c_str(), 1);
    }
    ~ScratchHome() { std::filesystem::remove_all(m_root); }
    ScratchHome(const ScratchHome&) = delete;
    ScratchHome& operator=(const ScratchHome&) = delete;

  private:
    std::filesystem::path m_root;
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
    for (auto _ : state) {
        state.PauseTiming();
        screen.Set(from);
        state.ResumeTiming();
        screen.Session().Advance(1000);
    }
}

void BM_TickChangesOneCell(benchmark::State& state) {
    TickFrom(state, {0, 10, 5});
}
void BM_TickChangesSixCells(benchmark::State& state) {
    TickFrom(state, {10, 0, 0});
}

// The whole timers screen painted again, its controls included.
void BM_RepaintWholeScreen(benchmark::State& state) {
    ScratchHome home;
    TimersScreen screen;
    HWND main = screen.Main();
    for (auto _ : state) {
        screen.Session().RunOnWindowThread([main] {
            RedrawWindow(main, nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        });
    }
}

// From nothing to the first paint of the timers screen: window system, dialog, controls, paint.
void BM_StartToFirstPaint(benchmark::State& state) {
    ScratchHome home;
    for (auto _ : state) {
        auto screen = std::make_unique<TimersScreen>();
        state.PauseTiming();
        screen->Session().Stop();
        screen.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_TickChangesOneCell)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickChangesSixCells)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaintWholeScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartToFirstPaint)->Unit(benchmark::kMillisecond);

}  // namespace
