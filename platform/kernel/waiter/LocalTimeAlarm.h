#pragma once
// Sleeping until a local date and time on a timerfd.
#include "platform/kernel/Types.h"

namespace waiter {

// Seconds since 1970 of a local time in the current time zone; -1 when it does not exist.
int64_t LocalTimeToEpochSeconds(const SYSTEMTIME& local);

// Blocks until the wall clock reaches `local`; true then. A change of the wall clock (or of the
// time zone) moves the start with it: the time is re-computed and the timer re-armed. Uses the
// alarm clock that wakes a suspended machine when the process may (CAP_WAKE_ALARM).
bool SleepUntilLocalTime(const SYSTEMTIME& local);

}  // namespace waiter
