/*
 * Converts between broken-down time and a day count with a fraction, through whole seconds since
 * 1970 on the way back to fields. The year limits are checked on the fields in both directions.
 */
#include "platform/kernel/OleDate.h"

#include <cmath>

#include "platform/kernel/CivilTime.h"

namespace {

constexpr int64_t kSecondsPerDay = 86400;
// Days from 30 December 1899 to 1 January 1970.
constexpr int64_t kEpochDays = 25569;
constexpr WORD kFirstYear = 100;
constexpr WORD kLastYear = 9999;

bool YearInRange(WORD year) {
    return year >= kFirstYear && year <= kLastYear;
}

// The date as whole seconds since 1970, rounded to the nearest second.
bool DateToSeconds(DATE date, int64_t* seconds) {
    // A coarse bound that keeps the cast to an integer defined; SecondsToFields applies the exact
    // year limits.
    if (!std::isfinite(date) || date < -700000.0 || date > 3000000.0) return false;
    const double whole = std::trunc(date);
    // trunc goes toward zero, so -1.25 splits into day -1 and 0.25, which adds 21600 seconds
    // forward from that day's midnight.
    const double fraction = std::fabs(date - whole);
    *seconds = (static_cast<int64_t>(whole) - kEpochDays) * kSecondsPerDay +
               std::llround(fraction * kSecondsPerDay);
    return true;
}

bool SecondsToFields(int64_t seconds, SYSTEMTIME* st) {
    SYSTEMTIME fields;
    // Tested after rounding, since the last half second of year 9999 rounds up into the next year.
    if (!kernel::MillisecondsToSystemTime(seconds * 1000, &fields) || !YearInRange(fields.wYear))
        return false;
    *st = fields;
    return true;
}

}  // namespace

BOOL SystemTimeToVariantTime(const SYSTEMTIME* st, DATE* date) {
    if (!st || !date || !YearInRange(st->wYear)) return FALSE;
    SYSTEMTIME whole = *st;
    whole.wMilliseconds = 0;
    int64_t ms = 0;
    // Called only to validate the fields; `ms` is not used further.
    if (!kernel::SystemTimeToMilliseconds(whole, &ms)) return FALSE;
    const int64_t days = kernel::DaysFromCivil(st->wYear, st->wMonth, st->wDay) + kEpochDays;
    const double timeOfDay =
        (st->wHour * 3600 + st->wMinute * 60 + st->wSecond) / static_cast<double>(kSecondsPerDay);
    // Before the epoch day the fraction still runs forward from the (negative) day.
    *date =
        days >= 0 ? static_cast<double>(days) + timeOfDay : static_cast<double>(days) - timeOfDay;
    return TRUE;
}

BOOL VariantTimeToSystemTime(DATE date, SYSTEMTIME* st) {
    int64_t seconds = 0;
    if (!st || !DateToSeconds(date, &seconds)) return FALSE;
    return SecondsToFields(seconds, st) ? TRUE : FALSE;
}

HRESULT VarUdateFromDate(DATE date, ULONG, UDATE* udate) {
    if (!udate) return E_INVALIDARG;
    SYSTEMTIME st;
    if (!VariantTimeToSystemTime(date, &st)) return E_INVALIDARG;
    udate->st = st;
    // The first of February is 31 days after the first of January, and adding 1 gives 32.
    udate->wDayOfYear = static_cast<WORD>(kernel::DaysFromCivil(st.wYear, st.wMonth, st.wDay) -
                                          kernel::DaysFromCivil(st.wYear, 1, 1) + 1);
    return S_OK;
}
