// What accessibility costs: the question asked at every start of a desktop with a session bus
// (accessibility off: no library, one socket and a sleeping thread), and, with it on, the tree
// built on the window thread at each turn of the message loop over the timers screen. Run under
// dbus-run-session with at-spi2-core's bus launcher started (bench/README.md).
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Startup.h"
#include "bench/ScratchHome.h"
#include "platform/host/headless/TestSession.h"
#include "platform/kernel/DBusAddress.h"
#include "platform/shell/AccessibilityProbe.h"
#include "platform/shell/AccessibleTree.h"
#include "platform/shell/PaintedText.h"

namespace {

void BM_AskTheSessionBus(benchmark::State& state) {
    const std::string address = kernel::dbus::BusAddress(kernel::dbus::Bus::Session);
    if (address.empty()) {
        state.SkipWithError("no session bus (run under dbus-run-session)");
        return;
    }
    bool on = false;
    for (auto _ : state) on = shell::AccessibilityProbe::Ask(address);
    state.counters["on"] = on ? 1 : 0;
}
BENCHMARK(BM_AskTheSessionBus)->Unit(benchmark::kMicrosecond);

// What a start pays with a session bus: the question sent and its listener started (and, here,
// ended again); the answer comes later through the message loop.
void BM_StartListening(benchmark::State& state) {
    const std::string address = kernel::dbus::BusAddress(kernel::dbus::Bus::Session);
    if (address.empty()) {
        state.SkipWithError("no session bus (run under dbus-run-session)");
        return;
    }
    for (auto _ : state) {
        auto watch = shell::AccessibilitySwitchWatch::Start(address, [] {});
        benchmark::DoNotOptimize(watch);
    }
}
BENCHMARK(BM_StartListening)->Unit(benchmark::kMicrosecond);

double ThreadCpuUs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// The tree of the timers screen with its digits, timed on the window thread.
void BM_BuildTheTimersScreensTree(benchmark::State& state) {
    ScratchHome home("vorlix-bench-a11y");
    setenv("VORLIX_ACCESSIBILITY", "0", 1);
    host::TestSession session([] {
        shell::KeepPaintedText(true);
        RunApplication();
    });
    size_t nodes = 0;
    for (auto _ : state) {
        const double us = session.RunOnWindowThread([&] {
            const double start = ThreadCpuUs();
            nodes = shell::a11y::BuildAccessibleTree(L"Vorlix").nodes.size();
            return ThreadCpuUs() - start;
        });
        state.SetIterationTime(us / 1e6);
    }
    state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_BuildTheTimersScreensTree)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
