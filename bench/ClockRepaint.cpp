// The cost of the clock screen on the headless host: one second of it (the clock thread's post,
// the tick, and the analog clock's repaint where it runs) in each layout, and one repaint of the
// analog clock alone. Time moves only through the session's fake clock.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/AppGlobals.h"
#include "app/Startup.h"
#include "app/VorlixDlg.h"
#include "clock/clockDlg.h"
#include "platform/host/headless/TestSession.h"
#include "platform/user/Screen.h"
#include "platform/user/User.h"
#include "res/resource.h"

namespace {

// A scratch home whose settings open the program on the clock screen in one layout.
class ClockHome {
  public:
    explicit ClockHome(const std::string& settings)
        : m_root(std::filesystem::temp_directory_path() /
                 ("vorlix-clock-bench-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(m_root);
        for (const char* sub : {"config/vorlix", "state", "run", "cache"})
            std::filesystem::create_directories(m_root / sub);
        setenv("XDG_CONFIG_HOME", (m_root / "config").c_str(), 1);
        setenv("XDG_STATE_HOME", (m_root / "state").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (m_root / "run").c_str(), 1);
        setenv("XDG_CACHE_HOME", (m_root / "cache").c_str(), 1);
        std::ofstream(m_root / "config/vorlix/registry.reg")
            << "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Software\\Vorlix]\n"
            << "\"bClkStartup\"=hex(4):01\n"
            << settings;
    }
    ~ClockHome() { std::filesystem::remove_all(m_root); }
    ClockHome(const ClockHome&) = delete;
    ClockHome& operator=(const ClockHome&) = delete;

  private:
    std::filesystem::path m_root;
};

const char* const kLayouts[] = {
    "",                                                                 // digital
    "\"bClkAnalogClock\"=hex(4):01\n\"bClkDigitalClock\"=hex(4):00\n",  // analog
    "\"bClkAnalogClock\"=hex(4):01\n",                                  // both
};

std::unique_ptr<host::TestSession> StartProgram() {
    // Each benchmark starts the program again in this process: its screens are made anew.
    g_bFirstScreenSwitch = true;
    host::TestSession::Options options;
    options.utcMs = 1799057310000;  // Monday 4 January 2027, 10:08:30 UTC
    return std::make_unique<host::TestSession>([] { RunApplication(); }, options);
}

double CpuUs(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// One second of the clock screen; process CPU, both threads (the session's hand-offs included,
// so this is an upper bound of the program's own work).
void BM_ClockSecond(benchmark::State& state) {
    ClockHome home(kLayouts[state.range(0)]);
    auto session = StartProgram();
    double cpu = 0;
    for (auto _ : state) {
        const double start = CpuUs(CLOCK_PROCESS_CPUTIME_ID);
        session->Advance(1000);
        cpu += CpuUs(CLOCK_PROCESS_CPUTIME_ID) - start;
    }
    state.counters["process_cpu_us"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    session->Stop();
}

// Only the window thread's work for one repaint of the analog clock: invalidated, painted off
// screen, copied, composed and presented.
void BM_AnalogRepaint(benchmark::State& state) {
    ClockHome home(kLayouts[1]);
    auto session = StartProgram();
    const HWND analog =
        session->RunOnWindowThread([] { return g_pMainDlg->Clock()->AnalogClock().GetSafeHwnd(); });
    for (auto _ : state) {
        const double us = session->RunOnWindowThread([analog] {
            const double start = CpuUs(CLOCK_THREAD_CPUTIME_ID);
            InvalidateRect(analog, nullptr, FALSE);
            UpdateWindow(analog);
            user::FlushScreen();
            return CpuUs(CLOCK_THREAD_CPUTIME_ID) - start;
        });
        state.SetIterationTime(us / 1e6);
    }
    session->Stop();
}

BENCHMARK(BM_ClockSecond)->ArgName("layout")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnalogRepaint)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
