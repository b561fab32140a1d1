/*
 * Checks thread, event, wait, priority and last-error calls written in the Windows API style.
 * Worker threads pass results back through atomics, and the tests read them after waiting on the
 * thread's handle or joining it, so no sleeps are needed. Time-outs are tested twice: stepped by
 * hand on an installed fake clock, then briefly on the real one.
 */
#include "platform/kernel/Threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/kernel/Clock.h"
#include "platform/kernel/WaitHub.h"

namespace {

// The destructor body runs before the clock member is destroyed, so the installed pointer is taken
// back while the clock still exists.
struct FakeTime {
    kernel::FakeClock clock;
    FakeTime() { kernel::InstallClock(&clock); }
    ~FakeTime() { kernel::InstallClock(nullptr); }
};

// Starts at 1, which is neither WAIT_OBJECT_0 nor WAIT_TIMEOUT, so a thread that never stored its
// result shows up.
std::atomic<DWORD> g_waited{1};

// The 5000 ms limit turns a lost signal into a failed expectation instead of a hang.
DWORD WaitOnEvent(void* event) {
    g_waited = WaitForSingleObject(static_cast<HANDLE>(event), 5000);
    return 0;
}

TEST(Threads, ThreadRunsWithItsParameterAndSignalsItsHandleWhenDone) {
    std::atomic<int> value{0};
    // The thread holds a pointer to the local value, so the test must wait for its end before
    // returning.
    HANDLE thread = CreateThread(
        nullptr, 0,
        [](void* p) -> DWORD {
            static_cast<std::atomic<int>*>(p)->store(42);
            return 7;
        },
        &value, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(value.load(), 42);
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0);  // stays signalled
    EXPECT_TRUE(CloseHandle(thread));
    EXPECT_FALSE(CloseHandle(thread));
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_FAILED);
}

TEST(Events, AutoResetReleasesOneWaitManualResetStaysSet) {
    // The second argument selects manual reset and the third the initial state: this event starts
    // set, and the first wait uses that up.
    HANDLE autoEvent = CreateEvent(nullptr, FALSE, TRUE, nullptr);
    EXPECT_EQ(WaitForSingleObject(autoEvent, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(autoEvent, 0), WAIT_TIMEOUT);

    HANDLE manual = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);
    SetEvent(manual);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
    CloseHandle(autoEvent);
    CloseHandle(manual);
}

TEST(Events, SameNameOpensTheSameEventAcrossThreads) {
    HANDLE first = CreateEvent(nullptr, FALSE, FALSE, L"lap beep");
    // Both creations return a usable handle; only the last error tells a new event from an
    // existing one, so it is read before any other call.
    EXPECT_EQ(GetLastError(), 0u);
    HANDLE second = CreateEvent(nullptr, FALSE, FALSE, L"lap beep");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_NE(first, second);

    HANDLE waiter = CreateThread(nullptr, 0, WaitOnEvent, second, 0, nullptr);
    // The signal may come before the thread waits; an auto-reset event stays set until a wait
    // takes it.
    SetEvent(first);
    EXPECT_EQ(WaitForSingleObject(waiter, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(g_waited.load(), WAIT_OBJECT_0);

    for (HANDLE h : {first, second, waiter}) CloseHandle(h);
    HANDLE fresh = CreateEvent(nullptr, FALSE, FALSE, L"lap beep");
    EXPECT_EQ(GetLastError(), 0u) << "the name is free once every handle is closed";
    CloseHandle(fresh);
}

TEST(Waits, TimeOutFollowsTheFakeClockAndEndsWhenItMoves) {
    FakeTime fake;
    HANDLE event = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    std::atomic<DWORD> result{1234};
    std::thread waiter([&] { result = WaitForSingleObject(event, 1000); });

    // Without this, the clock could move before the wait begins. A wait starting at 999 would end
    // at 1999, and the join below would hang with the clock at 1000.
    kernel::detail::AwaitBlockedWaiters(1);
    fake.clock.Advance(999);
    EXPECT_EQ(result.load(), 1234u) << "999 ms is short of its time-out";
    fake.clock.Advance(1);
    waiter.join();
    EXPECT_EQ(result.load(), WAIT_TIMEOUT);

    // A signal still ends a wait on a fake clock at once.
    std::thread signalled([&] { result = WaitForSingleObject(event, INFINITE); });
    SetEvent(event);
    signalled.join();
    EXPECT_EQ(result.load(), WAIT_OBJECT_0);
    CloseHandle(event);
}

TEST(Waits, TimeOutOnTheRealClock) {
    HANDLE event = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    const DWORD before = GetTickCount();
    EXPECT_EQ(WaitForSingleObject(event, 30), WAIT_TIMEOUT);
    // Unsigned subtraction stays right across a tick count wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
    EXPECT_GE(GetTickCount() - before, 30u);
    CloseHandle(event);
    EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
}

TEST(Priorities, KeptPerThreadOnBothScalesAndInvalidHandlesRefused) {
    HANDLE self = GetCurrentThread();
    const int original = CeGetThreadPriority(self);
    // The scales lie 248 apart, so idle, 255 on the wide scale, is 7 here and 8 is refused. Wide
    // priority 0 reads as time critical, not as -248.
    EXPECT_EQ(GetThreadPriority(self), original - 248);

    ASSERT_TRUE(CeSetThreadPriority(self, 0));
    EXPECT_EQ(CeGetThreadPriority(self), 0);
    EXPECT_EQ(GetThreadPriority(self), THREAD_PRIORITY_TIME_CRITICAL);
    ASSERT_TRUE(SetThreadPriority(self, THREAD_PRIORITY_IDLE));
    EXPECT_EQ(CeGetThreadPriority(self), 255);
    EXPECT_FALSE(CeSetThreadPriority(self, 256));
    EXPECT_FALSE(SetThreadPriority(self, 8));

    // Another thread keeps its own value; the record outlives the thread for its handle.
    std::atomic<int> seen{0};
    HANDLE other = CreateThread(
        nullptr, 0,
        [](void* out) -> DWORD {
            static_cast<std::atomic<int>*>(out)->store(CeGetThreadPriority(GetCurrentThread()));
            return 0;
        },
        &seen, 0, nullptr);
    WaitForSingleObject(other, INFINITE);
    EXPECT_EQ(seen.load(), 248 + THREAD_PRIORITY_NORMAL);
    EXPECT_TRUE(CeSetThreadPriority(other, 2));
    EXPECT_EQ(CeGetThreadPriority(other), 2);
    EXPECT_EQ(CeGetThreadPriority(self), 255);
    CloseHandle(other);

    HANDLE bogus = reinterpret_cast<HANDLE>(uintptr_t{0x1234});
    EXPECT_EQ(CeGetThreadPriority(bogus), THREAD_PRIORITY_ERROR_RETURN);
    EXPECT_EQ(GetThreadPriority(bogus), THREAD_PRIORITY_ERROR_RETURN);
    EXPECT_FALSE(SetThreadPriority(bogus, 3));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    // Tests share this thread, so a changed priority would carry over into later ones.
    CeSetThreadPriority(self, original);
}

TEST(LastError, IsPerThread) {
    SetLastError(5);
    // A new thread starts at 0 despite the 5 set here, and its own 6 must not come back.
    std::thread([] {
        EXPECT_EQ(GetLastError(), 0u);
        SetLastError(6);
    }).join();
    EXPECT_EQ(GetLastError(), 5u);
}

}  // namespace
