#pragma once
// Which running alarm timer holds the program's scheduled start: rules over the three timer
// records, without a window. The timers screen registers and removes what they decide.
//
// A timer takes part while it counts down. A timer counting up has passed its alarm, and one that
// is stopped has none to come: neither competes for the wake-up nor counts as an alarm timer.
#include <array>

#include "timers/TimerState.h"

using TimerRecords = std::array<TimerState*, kTimerCount>;

// Running and counting down.
bool TakesPartInWakeups(const TimerState& timer);

// A snapshot: remaining time as of the last start or tick, ordered by hours, minutes, seconds.
// Stopped timers and timers counting up sort after every timer that counts down.
struct RemainingTime {
    int hrs = kStoppedSnapshot;
    int min = kStoppedSnapshot;
    int secs = kStoppedSnapshot;
    bool operator==(const RemainingTime&) const = default;
};
RemainingTime SnapshotOf(const TimerState& timer);
bool SnapshotLess(const TimerState& a, const TimerState& b);

// The snapshot of the earliest of all three timers (whatever the rows shown): the smaller of
// timers 1 and 2 (timer 1 on a tie), then of that and timer 3 (timer 3 on a tie).
RemainingTime EarliestRunningTimer(const TimerRecords& timers);

// Timers other than `timer`, among the first `rows`, that take part and have their alarm on.
int CountOtherAlarmTimers(const TimerRecords& timers, int rows, const TimerState& timer);

// What Start registers for the timer it started (its snapshot already taken).
struct StartWakeup {
    enum class Kind {
        None,      // the wake-ups in place stay; this timer relies on the device being awake
        Own,       // a wake-up for the timer's own value
        Earliest,  // cancel the scheduled starts, then a wake-up for `at`: this timer is first
    };
    Kind kind = Kind::None;
    RemainingTime at;
};
StartWakeup WakeupOnStart(const TimerRecords& timers, int rows, const TimerState& started);

// After a timer stopped or completed: the alarm timer among the first `rows` that completes
// first and so holds the wake-up, or null when no alarm timer takes part.
TimerState* EarliestAlarmTimer(const TimerRecords& timers, int rows);
