#pragma once
// The automation date: days since 30 December 1899 as a double, the fraction being the time of
// day. Before that day the integer part counts back and the fraction still runs forward
// (-1.25 is 29 December 1899, 06:00). Years 100 to 9999; times are whole seconds.
#include "platform/kernel/HResult.h"
#include "platform/kernel/Types.h"

using DATE = double;

struct UDATE {
    SYSTEMTIME st;
    WORD wDayOfYear;  // 1 = 1 January
};

// Milliseconds and the day of the week are ignored. FALSE for a field out of range.
BOOL SystemTimeToVariantTime(const SYSTEMTIME* st, DATE* date);
// Rounded to the nearest second; milliseconds are 0. FALSE outside years 100..9999.
BOOL VariantTimeToSystemTime(DATE date, SYSTEMTIME* st);
// The broken-down fields with the day of the year. S_OK or E_INVALIDARG.
HRESULT VarUdateFromDate(DATE date, ULONG flags, UDATE* udate);
