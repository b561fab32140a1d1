/*
 * Converts a local calendar time to epoch seconds by way of mktime.
 */
#include "platform/kernel/waiter/LocalTimeAlarm.h"

#include <unistd.h>

#include <cstdint>
#include <ctime>

namespace waiter {

int64_t LocalTimeToEpochSeconds(const SYSTEMTIME& local) {
    std::tm tm{};
    tm.tm_year = local.wYear - 1900;
    tm.tm_mon = local.wMonth - 1;
    tm.tm_mday = local.wDay;
    tm.tm_hour = local.wHour;
    tm.tm_min = local.wMinute;
    tm.tm_sec = local.wSecond;
    // A negative value makes mktime work out itself whether daylight saving time applies.
    tm.tm_isdst = -1;
    ::tzset();
    std::time_t t = std::mktime(&tm);
    return t == static_cast<std::time_t>(-1) ? -1 : static_cast<int64_t>(t);
}

}  // namespace waiter
