#include "platform/kernel/WaitCpu.h"

#include <sched.h>
#include <time.h>

#include <atomic>
#include <mutex>

#include "platform/kernel/WaitCpuGroup.h"

namespace kernel {
namespace {

using detail::WaitCpuGroup;

std::mutex g_mutex;
WaitCpuGroup g_group;  // guarded by g_mutex
// The group as last changed, read without the lock: a member that keeps to the group's CPU, or
// runs anywhere while the group is scattered, and woke on time has nothing to do, which is
// every wake but a handful.
std::atomic<int> g_cpu{WaitCpuGroup::kAnyCpu};
std::atomic<uint32_t> g_scatteredUntil{0};

thread_local bool t_member = false;
thread_local int t_target = WaitCpuGroup::kAnyCpu;
thread_local cpu_set_t t_ownCpus;  // the thread's CPUs when it joined

// The scheduler's own milliseconds: this is about real time on the CPUs whatever clock the
// program reads.
uint32_t NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint32_t>(ts.tv_sec * 1000 + ts.tv_nsec / 1000000);
}

// The CPU the thread runs on, if it may keep to it alone.
int OwnCurrentCpu() {
    const int cpu = sched_getcpu();
    return cpu >= 0 && cpu < CPU_SETSIZE && CPU_ISSET(cpu, &t_ownCpus) ? cpu
                                                                       : WaitCpuGroup::kAnyCpu;
}

// With g_mutex held, after a change of the group.
void Publish() {
    g_cpu.store(g_group.Cpu(), std::memory_order_relaxed);
    g_scatteredUntil.store(g_group.ScatteredUntil(), std::memory_order_relaxed);
}

bool NothingToDo(uint32_t lateMs) {
    if (lateMs >= WaitCpuGroup::kLateMs || g_cpu.load(std::memory_order_relaxed) != t_target)
        return false;
    if (t_target != WaitCpuGroup::kAnyCpu) return true;
    // Scattered: until the scatter ends (wrap-safe).
    return static_cast<int32_t>(g_scatteredUntil.load(std::memory_order_relaxed) - NowMs()) > 0;
}

void KeepTo(int target) {
    if (target == t_target) return;
    t_target = target;
    if (target == WaitCpuGroup::kAnyCpu) {
        sched_setaffinity(0, sizeof t_ownCpus, &t_ownCpus);
        return;
    }
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(target, &one);
    // Refused (the CPU went offline, a cpuset changed): the thread stays where it may run.
    if (sched_setaffinity(0, sizeof one, &one) != 0) t_target = WaitCpuGroup::kAnyCpu;
}

}  // namespace

void ShareWaitCpu() {
    if (t_member) return;
    if (sched_getaffinity(0, sizeof t_ownCpus, &t_ownCpus) != 0) return;
    t_member = true;
    t_target = WaitCpuGroup::kAnyCpu;
    int target = WaitCpuGroup::kAnyCpu;
    {
        std::lock_guard lock(g_mutex);
        target = g_group.Join(OwnCurrentCpu(), NowMs());
        Publish();
    }
    KeepTo(target);
}

}  // namespace kernel

namespace kernel::detail {

void AfterSharedTimedWait(uint32_t lateMs) {
    if (!t_member) return;
    if (NothingToDo(lateMs)) return;
    int target = WaitCpuGroup::kAnyCpu;
    {
        std::lock_guard lock(g_mutex);
        target = g_group.Woke(OwnCurrentCpu(), lateMs, NowMs());
        Publish();
    }
    KeepTo(target);
}

void LeaveWaitCpu() {
    if (!t_member) return;
    t_member = false;
    std::lock_guard lock(g_mutex);
    g_group.Leave();
    Publish();
}

}  // namespace kernel::detail
