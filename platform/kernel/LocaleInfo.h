#pragma once
// Locale information: the day and month names and the AM/PM designators of the user's LC_TIME
// locale (LC_ALL, then LC_TIME, then LANG, as the C library decides), read through glibc.
#include "platform/kernel/Types.h"

using LCID = DWORD;
using LCTYPE = DWORD;

constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;

constexpr LCTYPE LOCALE_S1159 = 0x28;      // AM designator
constexpr LCTYPE LOCALE_S2359 = 0x29;      // PM designator
constexpr LCTYPE LOCALE_SDAYNAME1 = 0x2A;  // Monday .. LOCALE_SDAYNAME7 Sunday
constexpr LCTYPE LOCALE_SDAYNAME7 = 0x30;
constexpr LCTYPE LOCALE_SABBREVDAYNAME1 = 0x31;
constexpr LCTYPE LOCALE_SABBREVDAYNAME7 = 0x37;
constexpr LCTYPE LOCALE_SMONTHNAME1 = 0x38;        // .. LOCALE_SMONTHNAME12 = 0x43
constexpr LCTYPE LOCALE_SABBREVMONTHNAME1 = 0x44;  // .. 0x4F

// Copies the item with its terminating zero and returns the characters written; with
// `chars` 0 returns the size needed. 0 with ERROR_INSUFFICIENT_BUFFER when it does not fit,
// ERROR_INVALID_PARAMETER for an item this layer does not know.
int GetLocaleInfo(LCID locale, LCTYPE type, LPWSTR data, int chars);

namespace kernel {
// The name of the locale the items come from now ("C" when the environment names none or one
// that is not installed).
const char* TimeLocaleName();
}  // namespace kernel
