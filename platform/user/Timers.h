#pragma once
// Window timers. They are generated, not queued: a timer that is due when the queue runs empty
// becomes one WM_TIMER however late it is, so a busy or sleeping program never finds a pile.
#include <optional>

#include "platform/user/PostQueue.h"

namespace user::detail {

bool TakeDueTimer(MSG* out, const MessageFilter& filter, bool remove);
// Tick count at which the next timer falls due; nullopt when no timer runs.
std::optional<uint32_t> NextTimerDeadline();
// A timer may come late by up to a quarter of its interval (at most kTimerSlackMs) so that it
// shares a wake-up that comes anyway. `due` is the next timer's deadline, `latest` the last
// moment by which every timer that falls due by then has to have fired.
struct TimerWindow {
    uint32_t due;
    uint32_t latest;
};
constexpr uint32_t kTimerSlackMs = 25;
// The worker deadline (tick count) that the window thread's coming wake waits for on behalf of
// the timers, if any. A timer fired at such a wake counts its next interval from that deadline,
// kTimerEarlyMs short, so that it meets the same worker's next post within its slack: the
// timers' 100 ms tick then keeps to the stopwatches' 96.75 ms grid instead of drifting past it.
void SetTimersWaitForWorker(std::optional<uint32_t> workerDeadline);
constexpr uint32_t kTimerEarlyMs = 4;
std::optional<TimerWindow> NextTimerWindow();
void ResetTimers();

}  // namespace user::detail
