/*
 * Converts between millisecond counts and calendar fields with integer arithmetic alone. Both
 * directions pass through a day number relative to 1970-01-01, and the time of day is what remains
 * within that day. Field checks come before the conversion to milliseconds, the year check after
 * the one from them.
 */
#include "platform/kernel/CivilTime.h"

namespace kernel {
namespace {

constexpr int64_t kMsPerDay = 86400000;

// Rounds down where C++ division truncates toward zero: -1 ms falls in day -1 with 86399999 ms
// left, not in day 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

bool IsLeap(int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

unsigned DaysInMonth(int64_t year, unsigned month) {
    static constexpr unsigned kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

}  // namespace

// Eras of 400 years repeat exactly, so the date is mapped into one era with March as the
// first month (leap day last).
int64_t DaysFromCivil(int64_t year, unsigned month, unsigned day) {
    // January and February belong to the previous March-based year.
    year -= month <= 2;
    const int64_t era = FloorDiv(year, 400);
    const int64_t yearOfEra = year - era * 400;
    // (153 * m + 2) / 5 is the number of days before month m counted from March: 31 for April (1),
    // 61 for May (2).
    const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era has 146097 days, and 1970-01-01 is day 719468 counted from 0000-03-01.
    return era * 146097 + dayOfEra - 719468;
}

bool MillisecondsToSystemTime(int64_t ms, SYSTEMTIME* st) {
    const int64_t days = FloorDiv(ms, kMsPerDay);
    const int64_t msOfDay = ms - days * kMsPerDay;

    const int64_t z = days + 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t dayOfEra = z - era * 146097;
    // Takes the leap days out before dividing by 365. The last term keeps day 146096, the leap day
    // that ends an era, in year 399 instead of 400.
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    const unsigned day = static_cast<unsigned>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const unsigned month = static_cast<unsigned>(mp < 10 ? mp + 3 : mp - 9);
    const int64_t year = yearOfEra + era * 400 + (month <= 2);
    // Tested before the first write, so a failure leaves *st as it was.
    if (year < 0 || year > 65535) return false;

    st->wYear = static_cast<WORD>(year);
    st->wMonth = static_cast<WORD>(month);
    st->wDay = static_cast<WORD>(day);
    st->wDayOfWeek = static_cast<WORD>(((days % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
    st->wHour = static_cast<WORD>(msOfDay / 3600000);
    st->wMinute = static_cast<WORD>(msOfDay / 60000 % 60);
    st->wSecond = static_cast<WORD>(msOfDay / 1000 % 60);
    st->wMilliseconds = static_cast<WORD>(msOfDay % 1000);
    return true;
}

bool SystemTimeToMilliseconds(const SYSTEMTIME& st, int64_t* ms) {
    // The month is checked first because DaysInMonth uses it as a table index.
    if (st.wMonth < 1 || st.wMonth > 12 || st.wDay < 1 ||
        st.wDay > DaysInMonth(st.wYear, st.wMonth) || st.wHour > 23 || st.wMinute > 59 ||
        st.wSecond > 59 || st.wMilliseconds > 999) {
        return false;
    }
    const int64_t days = DaysFromCivil(st.wYear, st.wMonth, st.wDay);
    *ms = days * kMsPerDay + st.wHour * 3600000LL + st.wMinute * 60000LL + st.wSecond * 1000LL +
          st.wMilliseconds;
    return true;
}

}  // namespace kernel
