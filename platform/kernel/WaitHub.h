#pragma once
// One lock and one condition for every kernel wait (events, threads). A wait is woken by any
// signal or clock move and then re-checks its own condition; the program has a handful of
// waiters, so a shared condition costs nothing and leaves no wake-up to be lost between a
// waitable object and a fake clock.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

namespace kernel::detail {

std::mutex& WaitMutex();
// Call with WaitMutex held after changing anything a wait looks at.
void WakeWaiters();
// With `lock` holding WaitMutex: waits until `ready` is true (returns true) or `timeoutMs`
// milliseconds of the current clock have passed (returns false). INFINITE never times out.
bool WaitUntilReady(std::unique_lock<std::mutex>& lock, uint32_t timeoutMs,
                    const std::function<bool()>& ready);

// Blocks until at least `count` threads are blocked inside WaitUntilReady (tests: a fake clock
// may be moved once the waits it should end have begun).
void AwaitBlockedWaiters(size_t count);

// Worker threads (CreateThread) tell the hub when they start and end, so that a test can wait
// for them to act on a time-out of a clock that moves only when told to.
void WorkerStarted();
void WorkerEnded();
// By CreateThread before the worker runs: from then until its first wait the worker counts as
// one that has yet to act, so that a test cannot move the clock past that wait's start.
void WorkerStarting();
void WorkerNotStarted();  // the thread could not be made after all
// After a move of such a clock: blocks until every worker whose timed wait has run out has
// acted on it and waits again (or ended), or `limitMs` of real time have passed.
void AwaitTimedWaitsSettled(uint32_t limitMs = 2000);
// Workers that time out at the same deadline (the stopwatches' timing threads, which wait for
// the points of one grid) post one after another. A post by a worker that timed out, while
// another worker that timed out at the same deadline has yet to post, leaves waking the window
// thread to that one: the last of them wakes it once for all their posts. A worker that timed
// out and waits again or ends without posting wakes it through the handler instead.
// By the poster (any thread), just before it would wake the window thread for a post: true
// when the wake is left to a peer.
bool LeaveWakeToGridPeer();
void SetOwedWakeHandler(void (*wake)());

// The earliest deadline (tick count) of a worker blocked in a timed wait, if any.
bool NextTimedDeadline(uint32_t* tick);
// The earliest end of a worker's timed wait in [from, to] of the tick count, on either clock:
// what a worker posts on its time-out is a wake-up that the window thread sees coming.
std::optional<uint32_t> TimedDeadlineWithin(uint32_t from, uint32_t to);

}  // namespace kernel::detail
