#include "platform/kernel/WaitHub.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <vector>

#include "platform/kernel/Clock.h"
#include "platform/kernel/WaitCpu.h"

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
// This worker's entry in g_realDeadlines. It stays listed after the wait timed out, until the
// worker waits again or ends: what it posts on the time-out is still on its way, and the window
// thread may wait for it.
thread_local std::optional<uint32_t> t_listedDeadline;

// A member of the post grid: its current deadline, whether it is inside its wait, and whether it
// left the wait by the time-out and has yet to post.
struct GridSlot {
    uint32_t deadline = 0;
    bool waiting = false;
    bool postDue = false;
};
std::vector<GridSlot*> g_grid;  // guarded by WaitMutex
thread_local std::unique_ptr<GridSlot> t_gridSlot;
bool g_wakeOwed = false;  // guarded by WaitMutex: a post's wake was left to a peer
void (*g_owedWakeHandler)() = nullptr;

// With WaitMutex held: the wake a peer left to this worker, which will not post after all.
void PayOwedWake() {
    if (!g_wakeOwed) return;
    g_wakeOwed = false;
    if (g_owedWakeHandler) g_owedWakeHandler();
}

void LeaveGrid() {
    if (!t_gridSlot) return;
    std::erase(g_grid, t_gridSlot.get());
    t_gridSlot.reset();
    PayOwedWake();
}

// With WaitMutex held.
void ListDeadline(uint32_t deadline) {
    if (t_listedDeadline == deadline) return;
    if (t_listedDeadline) {
        *std::find(g_realDeadlines.begin(), g_realDeadlines.end(), *t_listedDeadline) = deadline;
    } else {
        g_realDeadlines.push_back(deadline);
    }
    t_listedDeadline = deadline;
}

void UnlistDeadline() {
    if (!t_listedDeadline) return;
    // One entry: another worker may wait for the same tick.
    g_realDeadlines.erase(
        std::find(g_realDeadlines.begin(), g_realDeadlines.end(), *t_listedDeadline));
    t_listedDeadline.reset();
}

// The moment the real tick count (CLOCK_MONOTONIC's milliseconds, which steady_clock counts too)
// reaches `deadline`: every thread that waits for one tick wakes at the same instant, however
// far into a millisecond each began to wait.
std::chrono::steady_clock::time_point InstantOfTick(uint32_t deadline) {
    const auto now =
        std::chrono::floor<std::chrono::milliseconds>(std::chrono::steady_clock::now());
    const auto tick = static_cast<uint32_t>(now.time_since_epoch().count());
    return now + std::chrono::milliseconds(static_cast<int32_t>(deadline - tick));
}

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
    std::lock_guard lock(WaitMutex());
    t_gridSlot = std::make_unique<GridSlot>();
    g_grid.push_back(t_gridSlot.get());
}

void WorkerEnded() {
    LeaveWaitCpu();
    std::lock_guard lock(WaitMutex());
    ClearAwake();
    UnlistDeadline();
    LeaveGrid();
    t_worker = false;
}

bool LeaveWakeToGridPeer() {
    std::lock_guard lock(WaitMutex());
    GridSlot* self = t_gridSlot.get();
    if (!self || !self->postDue) return false;
    self->postDue = false;
    // Its post is made: nothing of it is on the way any more.
    UnlistDeadline();
    for (const GridSlot* peer : g_grid) {
        if (peer == self || peer->deadline != self->deadline) continue;
        if (peer->waiting || peer->postDue) {
            g_wakeOwed = true;
            return true;
        }
    }
    g_wakeOwed = false;
    return false;
}

void SetOwedWakeHandler(void (*wake)()) {
    std::lock_guard lock(WaitMutex());
    g_owedWakeHandler = wake;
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
    GridSlot* const slot = t_gridSlot.get();
    // A post it was to make and did not: a peer that left its wake to it is woken now.
    if (slot && slot->postDue) {
        slot->postDue = false;
        PayOwedWake();
    }
    for (;;) {
        if (ready()) {
            UnlistDeadline();
            if (slot && slot->waiting) {
                slot->waiting = false;
                PayOwedWake();
            }
            return true;
        }
        if (timeoutMs == INFINITE) {
            UnlistDeadline();
            Blocked([&] { WaitCondition().wait(lock); });
            continue;
        }
        Clock& clock = CurrentClock();
        const uint32_t elapsed = clock.TickCount() - start;  // wrap-safe
        if (elapsed >= timeoutMs) {
            if (clock.AdvancesByItself()) AfterSharedTimedWait(elapsed - timeoutMs);
            if (t_worker && !clock.AdvancesByItself()) {
                t_awakeAfterTimeout = true;
                ++g_awakeAfterTimeout;
            }
            if (slot && slot->waiting) {
                slot->waiting = false;
                slot->postDue = true;
            }
            return false;
        }
        if (clock.AdvancesByItself()) {
            const uint32_t deadline = start + timeoutMs;
            if (t_worker) ListDeadline(deadline);
            if (slot) {
                slot->deadline = deadline;
                slot->waiting = true;
            }
            Blocked([&] { WaitCondition().wait_until(lock, InstantOfTick(deadline)); });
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
