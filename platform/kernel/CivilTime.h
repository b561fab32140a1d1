#pragma once
// Calendar arithmetic on the proleptic Gregorian calendar, shared by the time calls.
#include <cstdint>

#include "platform/kernel/Types.h"

namespace kernel {

// Days since 1970-01-01 of a calendar date (any year, month 1..12, day 1..31).
int64_t DaysFromCivil(int64_t year, unsigned month, unsigned day);

// Milliseconds since 1970 split into calendar fields; false when the year leaves 0..65535.
bool MillisecondsToSystemTime(int64_t ms, SYSTEMTIME* st);

// A validated SYSTEMTIME (day of week ignored) as milliseconds since 1970.
bool SystemTimeToMilliseconds(const SYSTEMTIME& st, int64_t* ms);

}  // namespace kernel
