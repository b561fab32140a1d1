// Window tree, destruction, the message queue and window timers.
#include <gtest/gtest.h>

#include <thread>

#include "tests/user/CoreTestSupport.h"

using namespace coretest;

namespace {

// One logged destroy message with its window; the defaulted comparison lets whole sequences be
// compared in one expectation.
struct Destroyed {
    HWND wnd;
    UINT msg;
    bool operator==(const Destroyed&) const = default;
};

TEST(WindowCore, DestroyingAWindowTakesOwnedWindowsFirstAndChildrenInsideItsOwnDestroy) {
    host::TestSession session;
    struct Handles {
        HWND main, child, grandchild, owned;
    };
    Handles h = session.RunOnWindowThread([] {
        Prepare();
        Handles made{};
        made.main = MakeWindow(0, 0, 240, 320);
        made.child = MakeWindow(10, 10, 100, 100, made.main);
        made.grandchild = MakeWindow(5, 5, 20, 20, made.child);
        made.owned = MakeWindow(20, 20, 100, 100, made.main, WS_POPUP);
        // Dropped here so that the log holds what DestroyWindow sends and nothing from the
        // creation.
        Log().clear();
        DestroyWindow(made.main);
        return made;
    });
    auto order = session.RunOnWindowThread([] {
        std::vector<Destroyed> out;
        for (const auto& r : Log()) {
            if (r.msg == WM_DESTROY || r.msg == WM_NCDESTROY) out.push_back({r.wnd, r.msg});
        }
        return out;
    });
    // The owned popup is completely gone before main hears of its own end. Then WM_DESTROY goes
    // down from parent to child, and WM_NCDESTROY comes back up from the grandchild to main.
    std::vector<Destroyed> expected = {
        {h.owned, WM_DESTROY},   {h.owned, WM_NCDESTROY},    {h.main, WM_DESTROY},
        {h.child, WM_DESTROY},   {h.grandchild, WM_DESTROY}, {h.grandchild, WM_NCDESTROY},
        {h.child, WM_NCDESTROY}, {h.main, WM_NCDESTROY},
    };
    EXPECT_EQ(order, expected);
    bool anyAlive = session.RunOnWindowThread([&] {
        return IsWindow(h.main) || IsWindow(h.child) || IsWindow(h.grandchild) || IsWindow(h.owned);
    });
    EXPECT_FALSE(anyAlive);
    // A stale handle finds nothing, even after new windows were made.
    bool staleFound = session.RunOnWindowThread([&] {
        // A new window is the likeliest to take over a freed handle value, so it is made before
        // the old handles are tried.
        HWND fresh = MakeWindow(0, 0, 10, 10);
        return fresh == h.main || GetParent(h.child) != nullptr || SetWindowText(h.main, L"x");
    });
    EXPECT_FALSE(staleFound);
}

TEST(WindowCore, TreeQueriesFollowParentsOwnersAndOrder) {
    host::TestSession session;
    bool ok = session.RunOnWindowThread([] {
        Prepare();
        HWND main = MakeWindow(0, 0, 240, 320);
        HWND a = MakeWindow(10, 20, 50, 50, main, 0, 1);
        HWND b = MakeWindow(100, 20, 50, 50, main, 0, 2);
        HWND owned = MakeWindow(0, 0, 50, 50, a, WS_POPUP);  // owned by a's top-level
        POINT pt{5, 5};
        // Main sits at the screen's origin, so (5, 5) in a, which is at (10, 20), becomes (15,
        // 25).
        ClientToScreen(a, &pt);
        return GetParent(a) == main && GetWindow(owned, GW_OWNER) == main &&
               GetWindow(main, GW_CHILD) == a && GetWindow(a, GW_HWNDNEXT) == b &&
               GetDlgItem(main, 2) == b && IsChild(main, a) && !IsChild(main, owned) &&
               pt.x == 15 && pt.y == 25 && WindowFromPoint(POINT{110, 30}) == b;
    });
    EXPECT_TRUE(ok);
}

TEST(WindowCore, PostedMessageForADestroyedWindowIsDropped) {
    host::TestSession session;
    session.RunOnWindowThread([] {
        Prepare();
        HWND doomed = MakeWindow(0, 0, 50, 50);
        HWND other = MakeWindow(60, 0, 50, 50);
        // Both posts and the destruction happen in one call on the window thread, so the loop
        // cannot deliver the first message before its window is gone.
        PostMessage(doomed, WM_APP, 1, 0);
        PostMessage(other, WM_APP, 2, 0);
        DestroyWindow(doomed);
        // Posting to a dead handle fails at once, unlike the earlier post, which was accepted and
        // dropped later.
        EXPECT_FALSE(PostMessage(doomed, WM_APP, 3, 0));
    });
    auto apps = session.RunOnWindowThread([] { return Only(WM_APP); });
    ASSERT_EQ(apps.size(), 1u);
    EXPECT_EQ(apps[0].wp, 2u);
}

TEST(WindowCore, PostFromAnotherThreadWakesTheBlockedLoop) {
    host::TestSession session;
    HWND wnd = session.RunOnWindowThread([] {
        Prepare();
        return MakeWindow(0, 0, 50, 50);
    });
    std::thread poster([wnd] { PostMessage(wnd, WM_APP, 7, 0); });
    // After the join the message is certainly queued, so WaitIdle cannot finish ahead of the post.
    poster.join();
    session.WaitIdle();  // no time moves: only the wake can let the loop take the message
    auto apps = session.RunOnWindowThread([] { return Only(WM_APP); });
    ASSERT_EQ(apps.size(), 1u);
    EXPECT_EQ(apps[0].wp, 7u);
}

TEST(WindowCore, ALookUpFromAnotherThreadStopsADebugBuild) {
    // The session already runs other threads, which a plain fork would not carry over; this style
    // runs the test again in a new process for the death check.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    host::TestSession session;
    HWND wnd = session.RunOnWindowThread([] {
        Prepare();
        return MakeWindow(0, 0, 50, 50);
    });
    // In a release build the look-up runs; the joined thread makes it no race.
    EXPECT_DEBUG_DEATH(std::thread([wnd] { IsWindow(wnd); }).join(), "window thread");
}

// Counts every WM_TIMER logged so far, for all windows together, so the expected values below are
// running totals.
size_t TimerCount(host::TestSession& session) {
    return session.RunOnWindowThread([] { return Only(WM_TIMER).size(); });
}

TEST(WindowCore, TimersFireByFakeTimeAndALateTimerFiresOnce) {
    host::TestSession session;
    HWND wnd = session.RunOnWindowThread([] {
        Prepare();
        HWND w = MakeWindow(0, 0, 50, 50);
        SetTimer(w, 7, 100, nullptr);
        return w;
    });
    session.Advance(99);
    EXPECT_EQ(TimerCount(session), 0u);
    session.Advance(1);
    EXPECT_EQ(TimerCount(session), 1u);
    // Time passes here with each tick served on its way: ten more between 100 and 1100 ms.
    session.Advance(1000);
    EXPECT_EQ(TimerCount(session), 11u);

    // The clock jumps a whole second at once (a sleeping device): one message, not ten.
    session.Clock().Advance(1000);
    // Moving the clock directly wakes nobody, so the host is told of the jump before the wait for
    // idle.
    session.Host().ClockMoved();
    session.WaitIdle();
    EXPECT_EQ(TimerCount(session), 12u);
    // And the next one is a full interval after that late one.
    session.Advance(99);
    // The late message came at 2100 ms, so the timer must stay quiet until 2200.
    EXPECT_EQ(TimerCount(session), 12u);
    session.Advance(1);
    EXPECT_EQ(TimerCount(session), 13u);

    session.RunOnWindowThread([wnd] { KillTimer(wnd, 7); });
    session.Advance(500);
    EXPECT_EQ(TimerCount(session), 13u);
    EXPECT_EQ(session.RunOnWindowThread([] { return Only(WM_TIMER).front().wp; }), 7u);
}

TEST(WindowCore, TimersKeepTheirPaceAcrossTheTickCountWrap) {
    host::TestSession::Options options;
    // The second tick is due at 0xFFFFFFC8 and the third at 0x2C, a smaller number, so a plain
    // comparison of deadlines would go wrong here.
    options.tick = 0xFFFFFF00u;  // wraps 256 ms into the session
    host::TestSession session({}, options);
    session.RunOnWindowThread([] {
        Prepare();
        SetTimer(MakeWindow(0, 0, 50, 50), 1, 100, nullptr);
    });
    session.Advance(1000);
    EXPECT_EQ(TimerCount(session), 10u);
}

// Timers of one interval share their wake-ups: a second one started 30 ms after the first fires
// with it, never sooner than its own interval.
TEST(WindowCore, TimersOfOneIntervalShareTheirWakeups) {
    host::TestSession session;
    session.RunOnWindowThread([] {
        Prepare();
        SetTimer(MakeWindow(0, 0, 50, 50), 1, 100, nullptr);
    });
    session.Advance(30);
    session.RunOnWindowThread([] { SetTimer(MakeWindow(60, 0, 50, 50), 2, 100, nullptr); });
    // Now at 100 ms. The second timer started at 30 and could fire from 130 on.
    session.Advance(70);  // the first fires alone: the second's interval has not passed
    EXPECT_EQ(TimerCount(session), 1u);
    // At 199 ms the second timer is 69 ms past its interval and still held back for the first
    // one's next tick at 200.
    session.Advance(99);
    EXPECT_EQ(TimerCount(session), 1u);
    session.Advance(1);  // both, at one moment
    EXPECT_EQ(TimerCount(session), 3u);
    session.Advance(1000);
    // Ten shared moments of two messages each are added to the 3.
    EXPECT_EQ(TimerCount(session), 23u);
}

TEST(WindowCore, DestroyedWindowsTimersStop) {
    host::TestSession session;
    session.RunOnWindowThread([] {
        Prepare();
        HWND w = MakeWindow(0, 0, 50, 50);
        SetTimer(w, 1, 100, nullptr);
        // Destroyed in the same call that set the timer, so no tick can have come before.
        DestroyWindow(w);
    });
    session.Advance(500);
    EXPECT_EQ(TimerCount(session), 0u);
}

}  // namespace
