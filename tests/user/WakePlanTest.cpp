// When the window thread presents and wakes: window timers and presents that wait for a worker's
// post. The rules as a table, and the real loop with a worker on the fake clock.
#include <gtest/gtest.h>

#include "platform/kernel/Threads.h"
#include "platform/kernel/WaitHub.h"
#include "platform/user/Timers.h"
#include "platform/user/WakePlan.h"
#include "tests/user/CoreTestSupport.h"

using namespace coretest;
using user::detail::kPostWaitMs;
using user::detail::PlanWake;
using user::detail::WakeFacts;

namespace {

constexpr std::optional<uint32_t> kNone;

TEST(WakePlan, TimersAndPresentsWaitOnlyForAPostThatComesAnyway) {
    struct Case {
        const char* what;
        WakeFacts facts;
        bool presentNow;
        std::optional<uint32_t> wakeAt;
    } cases[] = {
        {"nothing to do: sleep until input",
         {1000, kNone, kNone, kNone, kNone, false, false},
         false,
         kNone},
        {"a timer alone wakes on time",
         {1000, 1100, 1125, kNone, kNone, false, false},
         false,
         1100},
        {"a timer waits for a post in its slack",
         {1000, 1100, 1125, 1110, kNone, false, false},
         false,
         1110 + kPostWaitMs},
        {"a timer already due is not put off",
         {1000, 1000, 1025, 1010, kNone, false, false},
         false,
         1000},
        {"changes are presented when no post is near",
         {1000, 1100, 1125, kNone, kNone, true, false},
         true,
         1100},
        {"changes wait for a post due soon",
         {1000, kNone, kNone, kNone, 1010, true, false},
         false,
         1010 + kPostWaitMs},
        {"and a timer due sooner still wakes first",
         {1000, 1005, 1030, kNone, 1010, true, false},
         false,
         1005},
        {"changes wait only once", {1000, kNone, kNone, kNone, 1010, true, true}, true, kNone},
        {"across the tick count's wrap",
         {0xFFFFFFF0u, 0x50u, 0x69u, 0x60u, kNone, false, false},
         false,
         0x60u + kPostWaitMs},
    };
    for (const Case& c : cases) {
        const user::detail::WakePlan plan = PlanWake(c.facts);
        EXPECT_EQ(plan.presentNow, c.presentNow) << c.what;
        EXPECT_EQ(plan.wakeAt, c.wakeAt) << c.what;
    }
}

struct PostingWorker {
    HANDLE stop;
    HWND wnd;
    DWORD timeoutMs;
};

DWORD PostOnTimeout(void* parameter) {
    const auto* worker = static_cast<PostingWorker*>(parameter);
    if (WaitForSingleObject(worker->stop, worker->timeoutMs) == WAIT_TIMEOUT)
        PostMessage(worker->wnd, WM_APP, 0, 0);
    return 0;
}

size_t Count(host::TestSession& session, UINT msg) {
    return session.RunOnWindowThread([msg] { return Only(msg).size(); });
}

// A 100 ms window timer and a worker that posts once when its wait runs out: inside the timer's
// slack the timer comes with the post, in one wake-up; beyond it the timer keeps its time.
TEST(WakePlan, AWindowTimerComesWithAWorkersPostInItsSlack) {
    struct Case {
        DWORD workerMs;
        size_t timersAt100;
    } cases[] = {{110, 0}, {130, 1}};
    for (const Case& c : cases) {
        host::TestSession session;
        HWND wnd = session.RunOnWindowThread([] {
            Prepare();
            return MakeWindow(0, 0, 50, 50);
        });
        HANDLE stop = CreateEvent(nullptr, FALSE, FALSE, nullptr);
        PostingWorker worker{stop, wnd, c.workerMs};
        HANDLE thread = CreateThread(nullptr, 0, PostOnTimeout, &worker, 0, nullptr);
        kernel::detail::AwaitTimedWaitsSettled();  // its deadline is known before the loop sleeps
        session.RunOnWindowThread([wnd] { SetTimer(wnd, 1, 100, nullptr); });

        session.Advance(100);
        EXPECT_EQ(Count(session, WM_TIMER), c.timersAt100) << c.workerMs;
        session.Advance(c.workerMs - 100);
        EXPECT_EQ(Count(session, WM_APP), 1u) << c.workerMs;
        EXPECT_EQ(Count(session, WM_TIMER), 1u) << c.workerMs;
        // The next tick keeps the timer's own grid; one that came with the post counts from
        // the post, a little short, so that it can meet the worker's next post too.
        const uint32_t next = c.timersAt100 ? 200 : c.workerMs + 100 - user::detail::kTimerEarlyMs;
        session.Advance(next - 1 - c.workerMs);
        EXPECT_EQ(Count(session, WM_TIMER), 1u) << c.workerMs;
        session.Advance(1);
        EXPECT_EQ(Count(session, WM_TIMER), 2u) << c.workerMs;

        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
        CloseHandle(stop);
    }
}

struct GridWorker {
    HANDLE stop;
    HWND wnd;
};

// Posts at the points of a grid of 97, 96, 97 and 97 ms from tick 0, as the stopwatches' timing
// threads do.
DWORD PostOnGrid(void* parameter) {
    const auto* worker = static_cast<GridWorker*>(parameter);
    static constexpr uint32_t kSteps[4] = {97, 96, 97, 97};
    for (;;) {
        const uint32_t phase = GetTickCount() % 387;
        uint32_t point = 0, wait = 0;
        for (uint32_t step : kSteps) {
            point += step;
            if (point > phase) {
                wait = point - phase;
                break;
            }
        }
        if (WaitForSingleObject(worker->stop, wait) != WAIT_TIMEOUT) return 0;
        PostMessage(worker->wnd, WM_APP, 0, 0);
    }
}

// A 100 ms window timer beside a worker that posts every 96.75 ms: once the timer has met a post
// within its slack it keeps meeting them, so the two wake the program together from then on.
TEST(WakePlan, AHundredMillisecondTimerKeepsToAWorkersGrid) {
    host::TestSession session;
    HWND wnd = session.RunOnWindowThread([] {
        Prepare();
        return MakeWindow(0, 0, 50, 50);
    });
    HANDLE stop = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    GridWorker worker{stop, wnd};
    HANDLE thread = CreateThread(nullptr, 0, PostOnGrid, &worker, 0, nullptr);
    kernel::detail::AwaitTimedWaitsSettled();
    session.RunOnWindowThread([wnd] { SetTimer(wnd, 1, 100, nullptr); });
    const uint32_t start = session.Clock().TickCount();
    std::vector<uint32_t> alone;  // ticks at which the timer fired without a post
    size_t timers = 0, posts = 0;
    for (int ms = 0; ms < 4000; ++ms) {
        session.Advance(1);
        const size_t t = Count(session, WM_TIMER), p = Count(session, WM_APP);
        if (t > timers && p == posts) alone.push_back(session.Clock().TickCount());
        timers = t;
        posts = p;
    }
    EXPECT_GE(timers, 39u) << "a tick at least every 100 ms";
    // The offsets of the two drift by 3.25 ms a tick until the timer meets a post.
    EXPECT_TRUE(alone.empty() || alone.back() - start < 2500) << alone.back() - start;
    SetEvent(stop);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    CloseHandle(stop);
}

}  // namespace
