#include "platform/kernel/DescriptorWatch.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace kernel {

struct DescriptorWatch::State {
    int fd = -1;
    int control = -1;  // eventfd: a new interest, or the end
    Handler handler;

    std::mutex mutex;
    std::condition_variable resumed;
    Interest interest;
    bool handed = false;  // the watcher saw the descriptor ready and sleeps until it is served
    bool soon = false;
    bool stopped = false;
    // The handler is running: a modal loop it opens turns the message loop inside it, and the
    // handler must not run inside itself (libdbus's dispatch is not re-entrant).
    bool running = false;
    std::thread watcher;

    void Poke() const {
        const uint64_t one = 1;
        if (write(control, &one, sizeof one) < 0) {
            // A full counter already wakes the watcher.
        }
    }
    void Watch();
    bool Runnable() {
        std::lock_guard lock(mutex);
        return !stopped && !running && (handed || soon);
    }
};

namespace {

std::atomic<void (*)()> g_wake{nullptr};
std::atomic<int> g_runnable{0};  // watches marked since the loop last looked: a cheap test first
std::mutex g_listMutex;
std::vector<std::shared_ptr<DescriptorWatch::State>>& Watches() {
    static std::vector<std::shared_ptr<DescriptorWatch::State>> watches;
    return watches;
}

void WakeWindowThread() {
    g_runnable.fetch_add(1);
    if (auto wake = g_wake.load()) wake();
}

}  // namespace

void DescriptorWatch::State::Watch() {
    for (;;) {
        Interest now;
        {
            std::unique_lock lock(mutex);
            resumed.wait(lock, [&] { return !handed || stopped; });
            if (stopped) return;
            now = interest;
        }
        // No events: the descriptor is left out, or a hang-up would be reported again and again.
        pollfd fds[2] = {{now.events != 0 ? fd : -1, now.events, 0}, {control, POLLIN, 0}};
        const int got = poll(fds, 2, now.timeoutMs);
        if (got < 0 && errno == EINTR) continue;
        if (got > 0 && (fds[1].revents & POLLIN)) {
            uint64_t count = 0;
            if (read(control, &count, sizeof count) < 0) count = 0;
            // A new interest or the end; a ready descriptor is seen again by the next poll.
            continue;
        }
        {
            std::lock_guard lock(mutex);
            if (stopped) return;
            handed = true;
        }
        WakeWindowThread();
    }
}

DescriptorWatch::DescriptorWatch(int fd, Interest first, Handler handler)
    : m_state(std::make_shared<State>()) {
    m_state->fd = fd;
    m_state->control = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    m_state->handler = std::move(handler);
    m_state->interest = first;
    {
        std::lock_guard lock(g_listMutex);
        Watches().push_back(m_state);
    }
    if (m_state->control >= 0) {
        m_state->watcher = std::thread([state = m_state.get()] { state->Watch(); });
    }
}

DescriptorWatch::~DescriptorWatch() {
    {
        std::lock_guard lock(m_state->mutex);
        m_state->stopped = true;
    }
    m_state->resumed.notify_all();
    if (m_state->control >= 0) m_state->Poke();
    if (m_state->watcher.joinable()) m_state->watcher.join();
    if (m_state->control >= 0) close(m_state->control);
    std::lock_guard lock(g_listMutex);
    auto& watches = Watches();
    for (auto it = watches.begin(); it != watches.end(); ++it) {
        if (*it == m_state) {
            watches.erase(it);
            break;
        }
    }
}

void DescriptorWatch::RunSoon() {
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->soon) return;
        m_state->soon = true;
    }
    WakeWindowThread();
}

namespace detail {

bool RunReadyWatches() {
    if (g_runnable.exchange(0) == 0) return false;
    std::vector<std::shared_ptr<DescriptorWatch::State>> ready;
    {
        std::lock_guard lock(g_listMutex);
        for (const auto& state : Watches()) {
            if (state->Runnable()) ready.push_back(state);
        }
    }
    for (const auto& state : ready) {
        {
            std::lock_guard lock(state->mutex);
            if (state->stopped || state->running) continue;
            state->soon = false;
            state->running = true;
        }
        // A handler may end its own watch; the state lives on in `ready` until the loop is done.
        const DescriptorWatch::Interest next = state->handler();
        bool wasHanded = false;
        bool again = false;
        {
            std::lock_guard lock(state->mutex);
            state->running = false;
            if (state->stopped) continue;
            state->interest = next;
            wasHanded = std::exchange(state->handed, false);
            again = state->soon;
        }
        // Asked for again while it ran (inside a modal loop it opened): at the next turn.
        if (again) g_runnable.fetch_add(1);
        if (wasHanded) {
            state->resumed.notify_all();
        } else {
            state->Poke();
        }
    }
    return !ready.empty();
}

void SetWindowThreadWake(void (*wake)()) {
    g_wake.store(wake);
}

}  // namespace detail
}  // namespace kernel
