#pragma once
// Local dates and times as instants of the wall clock, for the waiter's timer.
#include "platform/kernel/Types.h"

namespace waiter {

// Seconds since 1970 of a local time in the current time zone; -1 when it does not exist.
int64_t LocalTimeToEpochSeconds(const SYSTEMTIME& local);

}  // namespace waiter
