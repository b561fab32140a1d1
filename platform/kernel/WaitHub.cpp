#include "platform/kernel/WaitHub.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <vector>

#include "platform/kernel/Clock.h"

namespace kernel::detail {
namespace {

std::condition_variable& WaitCondition() {
    static std::condition_variable condition;
    return condition;
}

std::condition_variable& BlockedChanged() {
    static std::condition_variable condition;
    return condition;
}

size_t g_blocked = 0;  // guarded by WaitMutex
// Deadlines of workers blocked in a timed wait on a clock that moves only when told to, and the
// number of workers that left such a wait by its time-out and have not waited again yet.
std::multiset<uint32_t> g_timedDeadlines;  // guarded by WaitMutex
// Deadlines of workers in a timed wait on a clock that advances by itself; only looked at. A
// vector: a handful of workers, and a timing thread's ten waits a second allocate nothing.
std::vector<uint32_t> g_realDeadlines;  // guarded by WaitMutex
size_t g_awakeAfterTimeout = 0;         // guarded by WaitMutex
thread_local bool t_worker = false;
thread_local bool t_awakeAfterTimeout = false;

void ClearAwake() {
    if (!t_awakeAfterTimeout) return;
    t_awakeAfterTimeout = false;
    --g_awakeAfterTimeout;
    BlockedChanged().notify_all();
}

bool Expired(uint32_t deadline, uint32_t now) {
    return static_cast<int32_t>(deadline - now) <= 0;
}

// Blocks on the shared condition, counted so that tests can see a wait has begun.
template <typename Block>
void Blocked(Block block) {
    ++g_blocked;
    BlockedChanged().notify_all();
    block();
    --g_blocked;
}

}  // namespace

void WorkerStarting() {
    std::lock_guard lock(WaitMutex());
    ++g_awakeAfterTimeout;
}

void WorkerNotStarted() {
    std::lock_guard lock(WaitMutex());
    --g_awakeAfterTimeout;
    BlockedChanged().notify_all();
}

// Counted by WorkerStarting already; the first wait or the end clears it.
void WorkerStarted() {
    t_worker = true;
    t_awakeAfterTimeout = true;
}

void WorkerEnded() {
    std::lock_guard lock(WaitMutex());
    ClearAwake();
    t_worker = false;
}

void AwaitTimedWaitsSettled(uint32_t limitMs) {
    std::unique_lock lock(WaitMutex());
    BlockedChanged().wait_for(lock, std::chrono::milliseconds(limitMs), [] {
        if (g_awakeAfterTimeout > 0) return false;
        const uint32_t now = CurrentClock().TickCount();
        for (uint32_t deadline : g_timedDeadlines)
            if (Expired(deadline, now)) return false;
        return true;
    });
}

bool NextTimedDeadline(uint32_t* tick) {
    std::lock_guard lock(WaitMutex());
    if (g_timedDeadlines.empty()) return false;
    const uint32_t now = CurrentClock().TickCount();
    bool found = false;
    uint32_t best = 0;
    for (uint32_t deadline : g_timedDeadlines) {
        if (!found || static_cast<int32_t>(deadline - now) < static_cast<int32_t>(best - now))
            best = deadline;
        found = true;
    }
    *tick = best;
    return true;
}

std::optional<uint32_t> TimedDeadlineWithin(uint32_t from, uint32_t to) {
    std::lock_guard lock(WaitMutex());
    std::optional<uint32_t> best;
    const uint32_t span = to - from;
    auto consider = [&](uint32_t deadline) {
        if (deadline - from > span) return;  // wrap-safe: before `from` or after `to`
        if (!best || deadline - from < *best - from) best = deadline;
    };
    for (uint32_t deadline : g_timedDeadlines) consider(deadline);
    for (uint32_t deadline : g_realDeadlines) consider(deadline);
    return best;
}

void AwaitBlockedWaiters(size_t count) {
    std::unique_lock lock(WaitMutex());
    BlockedChanged().wait(lock, [count] { return g_blocked >= count; });
}

std::mutex& WaitMutex() {
    static std::mutex mutex;
    return mutex;
}

void WakeWaiters() {
    WaitCondition().notify_all();
}

bool WaitUntilReady(std::unique_lock<std::mutex>& lock, uint32_t timeoutMs,
                    const std::function<bool()>& ready) {
    const uint32_t start = CurrentClock().TickCount();
    ClearAwake();
    for (;;) {
        if (ready()) return true;
        if (timeoutMs == INFINITE) {
            Blocked([&] { WaitCondition().wait(lock); });
            continue;
        }
        Clock& clock = CurrentClock();
        const uint32_t elapsed = clock.TickCount() - start;  // wrap-safe
        if (elapsed >= timeoutMs) {
            if (t_worker && !clock.AdvancesByItself()) {
                t_awakeAfterTimeout = true;
                ++g_awakeAfterTimeout;
            }
            return false;
        }
        if (clock.AdvancesByItself()) {
            if (t_worker) g_realDeadlines.push_back(start + timeoutMs);
            Blocked([&] {
                WaitCondition().wait_for(lock, std::chrono::milliseconds(timeoutMs - elapsed));
            });
            if (t_worker) {
                // One entry: another worker may wait for the same tick.
                g_realDeadlines.erase(
                    std::find(g_realDeadlines.begin(), g_realDeadlines.end(), start + timeoutMs));
            }
        } else if (t_worker) {
            const auto entry = g_timedDeadlines.insert(start + timeoutMs);
            Blocked([&] { WaitCondition().wait(lock); });
            g_timedDeadlines.erase(entry);
            BlockedChanged().notify_all();
        } else {
            Blocked([&] { WaitCondition().wait(lock); });
        }
    }
}

}  // namespace kernel::detail

namespace kernel {

void NotifyClockMoved() {
    std::lock_guard lock(detail::WaitMutex());
    detail::WakeWaiters();
}

}  // namespace kernel
