/*
 * Keeps one process-wide hook with the id of the thread that installed it, and runs it only when
 * that same thread is about to wait.
 */
#include "platform/kernel/WaitHook.h"

#include <mutex>
#include <thread>

namespace kernel {
namespace {

struct Hook {
    std::mutex mutex;
    std::thread::id thread;
    std::function<void()> fn;
};

Hook& TheHook() {
    static Hook hook;
    return hook;
}

thread_local bool t_running = false;

}  // namespace

void SetWindowThreadWaitHook(std::function<void()> hook) {
    std::lock_guard lock(TheHook().mutex);
    TheHook().thread = hook ? std::this_thread::get_id() : std::thread::id();
    TheHook().fn = std::move(hook);
}

void BeforeWindowThreadWaits() {
    if (t_running) return;
    std::function<void()> fn;
    {
        // The hook is copied under the lock but run outside it, so it may call
        // SetWindowThreadWaitHook without deadlock.
        std::lock_guard lock(TheHook().mutex);
        if (TheHook().thread != std::this_thread::get_id()) return;
        fn = TheHook().fn;
    }
    if (!fn) return;
    t_running = true;
    fn();
    t_running = false;
}

}  // namespace kernel
