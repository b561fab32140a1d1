// When the window thread presents and wakes: window timers and presents that wait for a worker's
// post. The rules as a table, and the real loop with a worker on the fake clock.
#include <gtest/gtest.h>

#include "platform/kernel/Threads.h"
#include "platform/kernel/WaitHub.h"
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
        // The next tick keeps the timer's own grid.
        session.Advance(200 - c.workerMs);
        EXPECT_EQ(Count(session, WM_TIMER), 2u) << c.workerMs;

        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
        CloseHandle(stop);
    }
}

}  // namespace
