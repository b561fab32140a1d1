/*
 * Compares timers by the remaining time in their snapshots, so one ordering serves both the
 * decision at Start and the choice after a stop or completion. No record is changed and no state
 * is kept: the functions return a value or one of the pointers they were given. Start's decision
 * depends on the snapshot having been taken first.
 */
#include "timers/WakeupRules.h"

#include <tuple>

bool TakesPartInWakeups(const TimerState& timer) {
    return timer.Running() && !timer.bCountingUp;
}

RemainingTime SnapshotOf(const TimerState& timer) {
    // By the snapshot, not the tick: Start takes the snapshot and decides the wake-up before its
    // tick runs. A stopped timer's snapshot is already the stopped value.
    if (timer.bCountingUp) return {};
    return {timer.nSnapHrs, timer.nSnapMin, timer.nSnapSecs};
}

bool SnapshotLess(const TimerState& a, const TimerState& b) {
    const RemainingTime x = SnapshotOf(a);
    const RemainingTime y = SnapshotOf(b);
    // Hours decide first, then minutes, then seconds, so 0:59:59 sorts before 1:00:00.
    return std::tie(x.hrs, x.min, x.secs) < std::tie(y.hrs, y.min, y.secs);
}

RemainingTime EarliestRunningTimer(const TimerRecords& timers) {
    const TimerState* earliest = SnapshotLess(*timers[1], *timers[0]) ? timers[1] : timers[0];
    if (!SnapshotLess(*earliest, *timers[2])) earliest = timers[2];
    return SnapshotOf(*earliest);
}

int CountOtherAlarmTimers(const TimerRecords& timers, int rows, const TimerState& timer) {
    int count = 0;
    for (int i = 0; i < rows; ++i) {
        const TimerState* other = timers[i];
        if (other != &timer && other->bAlarmSet && TakesPartInWakeups(*other)) ++count;
    }
    return count;
}

StartWakeup WakeupOnStart(const TimerRecords& timers, int rows, const TimerState& started) {
    if (CountOtherAlarmTimers(timers, rows, started) > 0) {
        const RemainingTime earliest = EarliestRunningTimer(timers);
        // Compared by value, not by record: a started timer that ties with the earliest counts as
        // first too, even when the other record was picked.
        if (earliest == SnapshotOf(started)) return {StartWakeup::Kind::Earliest, earliest};
        return {};
    }
    if (started.bAlarmSet) return {StartWakeup::Kind::Own, {}};
    return {};
}

TimerState* EarliestAlarmTimer(const TimerRecords& timers, int rows) {
    TimerState* earliest = nullptr;
    for (int i = 0; i < rows; ++i) {
        TimerState* timer = timers[i];
        // The strict comparison keeps the timer found first on a tie, so the lower row wins.
        if (timer->bAlarmSet && TakesPartInWakeups(*timer) &&
            (!earliest || SnapshotLess(*timer, *earliest)))
            earliest = timer;
    }
    return earliest;
}
