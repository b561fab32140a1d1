#pragma once
// A file descriptor (a D-Bus socket) served on the window thread without a loop that polls. A
// watcher thread sleeps in poll() on the descriptor; when it is ready, or its deadline passes, the
// watcher marks the watch ready, wakes the window thread and sleeps until the window thread has
// run the handler, so the descriptor is never polled while what it holds waits to be read. The
// window thread runs ready handlers from its message loop, before it waits.
#include <cstdint>
#include <functional>
#include <memory>

namespace kernel {

class DescriptorWatch {
  public:
    // What the watcher waits for next: poll() events on the descriptor, and a time-out in
    // milliseconds (negative: none).
    struct Interest {
        short events = 0;
        int timeoutMs = -1;
    };

    // Called on the window thread when the descriptor is ready, the time-out passed or RunSoon
    // asked for it; returns what to wait for next.
    using Handler = std::function<Interest()>;

    // Starts watching `fd` (not owned) for `first`.
    DescriptorWatch(int fd, Interest first, Handler handler);
    // Stops the watcher; the handler does not run afterwards. Window thread.
    ~DescriptorWatch();
    DescriptorWatch(const DescriptorWatch&) = delete;
    DescriptorWatch& operator=(const DescriptorWatch&) = delete;

    // Any thread: runs the handler at the window thread's next turn even though the descriptor
    // shows nothing (the library already read what waits, or has something to write).
    void RunSoon();

    struct State;

  private:
    std::shared_ptr<State> m_state;
};

namespace detail {

// The message loop, on the window thread before it waits: runs the handlers of ready watches.
// True when one ran (what it did may have posted messages).
bool RunReadyWatches();

// How a watcher wakes the window thread; installed with the host. Null: no window thread yet,
// a ready watch waits for the next turn of the loop.
void SetWindowThreadWake(void (*wake)());

}  // namespace detail
}  // namespace kernel
