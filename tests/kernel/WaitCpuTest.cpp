#include "platform/kernel/WaitCpu.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>

#include "platform/kernel/Threads.h"
#include "platform/kernel/WaitCpuGroup.h"

namespace {

using kernel::detail::WaitCpuGroup;
constexpr int kAny = WaitCpuGroup::kAnyCpu;

TEST(WaitCpuGroup, MembersGatherScatterWhenLateAndRegatherWhereTheSchedulerPutThem) {
    WaitCpuGroup group;
    const uint32_t t0 = 0xFFFFF000;  // the scatter's end wraps past the tick count's end
    EXPECT_EQ(group.Join(3, t0), 3);
    EXPECT_EQ(group.Join(7, t0), 3);
    EXPECT_EQ(group.Woke(3, WaitCpuGroup::kLateMs - 1, t0 + 100), 3);
    // A late wake: every member runs where it may, for the whole scatter.
    EXPECT_EQ(group.Woke(3, WaitCpuGroup::kLateMs, t0 + 200), kAny);
    EXPECT_EQ(group.Cpu(), kAny);
    EXPECT_EQ(group.Woke(9, 0, t0 + 300), kAny);
    EXPECT_EQ(group.Current(9, t0 + 200 + WaitCpuGroup::kScatterMs - 1), kAny);
    // Then the first member to wake on time chooses the CPU it woke on.
    EXPECT_EQ(group.Woke(5, 0, t0 + 200 + WaitCpuGroup::kScatterMs), 5);
    EXPECT_EQ(group.Woke(9, 0, t0 + 200 + WaitCpuGroup::kScatterMs + 100), 5);
}

TEST(WaitCpuGroup, TheLastToLeaveEndsTheGroupAndItsScatter) {
    WaitCpuGroup group;
    group.Join(2, 0);
    group.Join(4, 0);
    group.Leave();
    EXPECT_EQ(group.Current(4, 10), 2);
    group.Woke(2, 50, 20);
    group.Leave();
    EXPECT_EQ(group.Join(6, 30), 6);
}

// Two worker threads that share a CPU for their waits end up allowed exactly one, the same;
// a late wake gives a member back all its CPUs.
struct Member {
    std::atomic<int> gathered{-1};
    std::atomic<int> cpusAfterLate{0};
    HANDLE gatheredSeen = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    HANDLE go = CreateEvent(nullptr, TRUE, FALSE, nullptr);
};

// The CPU of a set of one, else -1.
int OnlyCpu(const cpu_set_t& set) {
    if (CPU_COUNT(&set) != 1) return -1;
    int cpu = 0;
    while (!CPU_ISSET(cpu, &set)) ++cpu;
    return cpu;
}

DWORD MemberThread(void* parameter) {
    auto* member = static_cast<Member*>(parameter);
    kernel::ShareWaitCpu();
    cpu_set_t cpus;
    sched_getaffinity(0, sizeof cpus, &cpus);
    member->gathered = OnlyCpu(cpus);
    SetEvent(member->gatheredSeen);
    WaitForSingleObject(member->go, INFINITE);
    kernel::detail::AfterSharedTimedWait(WaitCpuGroup::kLateMs);
    sched_getaffinity(0, sizeof cpus, &cpus);
    member->cpusAfterLate = CPU_COUNT(&cpus);
    return 0;
}

TEST(WaitCpu, WorkersThatShareKeepToOneCpuUntilOneWakesLate) {
    cpu_set_t own;
    ASSERT_EQ(sched_getaffinity(0, sizeof own, &own), 0);
    Member a, b;
    HANDLE ta = CreateThread(nullptr, 0, MemberThread, &a, 0, nullptr);
    HANDLE tb = CreateThread(nullptr, 0, MemberThread, &b, 0, nullptr);
    WaitForSingleObject(a.gatheredSeen, INFINITE);
    WaitForSingleObject(b.gatheredSeen, INFINITE);
    EXPECT_GE(a.gathered.load(), 0);
    EXPECT_EQ(a.gathered.load(), b.gathered.load());
    SetEvent(a.go);
    SetEvent(b.go);
    WaitForSingleObject(ta, INFINITE);
    WaitForSingleObject(tb, INFINITE);
    EXPECT_EQ(a.cpusAfterLate.load(), CPU_COUNT(&own));
    EXPECT_EQ(b.cpusAfterLate.load(), CPU_COUNT(&own));
    for (HANDLE h : {ta, tb, a.go, b.go, a.gatheredSeen, b.gatheredSeen}) CloseHandle(h);
}

}  // namespace
