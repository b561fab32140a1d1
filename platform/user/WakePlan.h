#pragma once
// What the window thread does when its queue has run empty: present now or a little later, and
// when to wake. Worker threads that post on the time-out of a wait (the stopwatches' timing
// threads, the clock thread) announce their next post by that wait's deadline, so the window
// thread can let a window timer or a present wait for it and spend one wake-up on both.
#include <cstdint>
#include <optional>

namespace user::detail {

// How long after a worker's deadline its post is waited for; what it posts on time-out comes
// within microseconds.
constexpr uint32_t kPostWaitMs = 2;
// A present waits for a worker's post that is due this soon, once, so that updates of running
// stopwatches that fall within one frame of a 60 Hz display reach the screen in one present.
// Every update is still shown, at most this much (and kPostWaitMs) later.
constexpr uint32_t kPresentWaitMs = 16;

struct WakeFacts {
    uint32_t now = 0;
    // The next window timer and the latest moment it may fire (Timers.h), if one runs.
    std::optional<uint32_t> timerDue;
    std::optional<uint32_t> timerLatest;
    // The earliest worker deadline in [timerDue, timerLatest].
    std::optional<uint32_t> workerForTimer;
    // The earliest worker deadline in [now, now + kPresentWaitMs].
    std::optional<uint32_t> workerSoon;
    bool presentPending = false;  // the screen has changes not yet presented
    bool presentWaited = false;   // and they already waited once
};

struct WakePlan {
    bool presentNow = false;
    std::optional<uint32_t> wakeAt;  // tick count; nullopt: until input or a post
    // The worker deadline whose post the timers wait for (wakeAt is just after it).
    std::optional<uint32_t> timerWaitsForWorker;
};

WakePlan PlanWake(const WakeFacts& facts);

}  // namespace user::detail
