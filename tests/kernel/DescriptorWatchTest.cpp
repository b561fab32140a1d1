#include "platform/kernel/DescriptorWatch.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

using kernel::DescriptorWatch;

// Stands in for the window thread: counts wakes and runs the ready watches when asked.
struct FakeWindowThread {
    static inline std::mutex mutex;
    static inline std::condition_variable woken;
    static inline int wakes = 0;
    static void Wake() {
        std::lock_guard lock(mutex);
        ++wakes;
        woken.notify_all();
    }
    FakeWindowThread() {
        wakes = 0;
        kernel::detail::SetWindowThreadWake(&Wake);
    }
    ~FakeWindowThread() { kernel::detail::SetWindowThreadWake(nullptr); }
    // Waits for the wake number `n` (five seconds at most), then runs the loop's turn.
    bool TurnAfterWake(int n) {
        {
            std::unique_lock lock(mutex);
            if (!woken.wait_for(lock, std::chrono::seconds(5), [&] { return wakes >= n; }))
                return false;
        }
        return kernel::detail::RunReadyWatches();
    }
    int Wakes() {
        std::lock_guard lock(mutex);
        return wakes;
    }
};

struct Pipe {
    int fds[2] = {-1, -1};
    Pipe() { EXPECT_EQ(pipe(fds), 0); }
    ~Pipe() {
        close(fds[0]);
        close(fds[1]);
    }
    void Put() { EXPECT_EQ(write(fds[1], "x", 1), 1); }
};

TEST(DescriptorWatch, InputIsServedOnTheLoopsTurnAndNotPolledAgainUntilThen) {
    FakeWindowThread loop;
    Pipe pipe;
    int served = 0;
    bool drain = false;
    DescriptorWatch watch(pipe.fds[0], {POLLIN, -1}, [&] {
        ++served;
        char buffer[16];
        if (drain && read(pipe.fds[0], buffer, sizeof buffer) < 0) ADD_FAILURE();
        return DescriptorWatch::Interest{POLLIN, -1};
    });
    EXPECT_FALSE(kernel::detail::RunReadyWatches());
    pipe.Put();
    ASSERT_TRUE(loop.TurnAfterWake(1));
    EXPECT_EQ(served, 1);
    // Left unread, the byte makes the watcher hand the turn over again, once per turn: a
    // handler that reads nothing costs a wake per turn, not a spin.
    ASSERT_TRUE(loop.TurnAfterWake(2));
    EXPECT_EQ(served, 2);
    drain = true;
    ASSERT_TRUE(loop.TurnAfterWake(3));
    EXPECT_EQ(served, 3);
    usleep(50 * 1000);
    EXPECT_EQ(loop.Wakes(), 3);
    EXPECT_FALSE(kernel::detail::RunReadyWatches());
    EXPECT_EQ(served, 3);
}

TEST(DescriptorWatch, TimeOutsRunSoonAndNoEventsAtAll) {
    FakeWindowThread loop;
    Pipe pipe;
    std::vector<int> turns;
    int next = 1;
    DescriptorWatch watch(pipe.fds[0], {POLLIN, 30}, [&] {
        turns.push_back(next);
        // The second turn asks for nothing: not even a hang-up of the descriptor wakes.
        return next++ == 1 ? DescriptorWatch::Interest{POLLIN, 30} : DescriptorWatch::Interest{};
    });
    ASSERT_TRUE(loop.TurnAfterWake(1));  // the time-out
    ASSERT_TRUE(loop.TurnAfterWake(2));  // and again
    close(pipe.fds[1]);
    pipe.fds[1] = -1;
    usleep(50 * 1000);
    EXPECT_EQ(loop.Wakes(), 2);
    watch.RunSoon();
    watch.RunSoon();  // one turn for both
    ASSERT_TRUE(loop.TurnAfterWake(3));
    EXPECT_FALSE(kernel::detail::RunReadyWatches());
    EXPECT_EQ(turns, (std::vector<int>{1, 2, 3}));
}

TEST(DescriptorWatch, AHandlerMayEndItsOwnWatch) {
    FakeWindowThread loop;
    Pipe pipe;
    std::unique_ptr<DescriptorWatch> watch;
    int served = 0;
    watch =
        std::make_unique<DescriptorWatch>(pipe.fds[0], DescriptorWatch::Interest{POLLIN, -1}, [&] {
            ++served;
            watch.reset();
            return DescriptorWatch::Interest{};
        });
    pipe.Put();
    ASSERT_TRUE(loop.TurnAfterWake(1));
    EXPECT_EQ(served, 1);
    EXPECT_FALSE(watch);
}

}  // namespace
