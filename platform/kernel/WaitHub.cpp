#include "platform/kernel/WaitHub.h"

#include <chrono>

#include "platform/kernel/Clock.h"

namespace kernel::detail {
namespace {

std::condition_variable& WaitCondition() {
    static std::condition_variable condition;
    return condition;
}

}  // namespace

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
            WaitCondition().wait(lock);
            continue;
        }
        Clock& clock = CurrentClock();
        const uint32_t elapsed = clock.TickCount() - start;  // wrap-safe
        if (elapsed >= timeoutMs) return false;
        if (clock.AdvancesByItself()) {
            WaitCondition().wait_for(lock, std::chrono::milliseconds(timeoutMs - elapsed));
        } else {
            WaitCondition().wait(lock);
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
