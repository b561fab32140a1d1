#include "platform/kernel/WaitHub.h"

#include <chrono>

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

// Blocks on the shared condition, counted so that tests can see a wait has begun.
template <typename Block>
void Blocked(Block block) {
    ++g_blocked;
    BlockedChanged().notify_all();
    block();
    --g_blocked;
}

}  // namespace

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
    for (;;) {
        if (ready()) return true;
        if (timeoutMs == INFINITE) {
            Blocked([&] { WaitCondition().wait(lock); });
            continue;
        }
        Clock& clock = CurrentClock();
        const uint32_t elapsed = clock.TickCount() - start;  // wrap-safe
        if (elapsed >= timeoutMs) return false;
        if (clock.AdvancesByItself()) {
            Blocked([&] {
                WaitCondition().wait_for(lock, std::chrono::milliseconds(timeoutMs - elapsed));
            });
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
