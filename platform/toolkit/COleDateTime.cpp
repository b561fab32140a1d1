/*
 * Converts calendar fields to an automation date and back, and accepts a date only if the round
 * trip returns the same fields. Both constructors here go through SetDateTime; reading goes
 * through Read, which gives -1 for an invalid value.
 */
#include "platform/toolkit/COleDateTime.h"

namespace {

bool Fields(const COleDateTime& value, SYSTEMTIME* st) {
    return value.m_status == COleDateTime::valid && VariantTimeToSystemTime(value.m_dt, st);
}

template <typename Field>
int Read(const COleDateTime& value, Field field) {
    SYSTEMTIME st;
    return Fields(value, &st) ? static_cast<int>(field(st)) : -1;
}

}  // namespace

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second) {
    SetDateTime(year, month, day, hour, minute, second);
}

COleDateTime::COleDateTime(const SYSTEMTIME& st) {
    SetDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second) {
    // Set first so that each early return leaves the value invalid; m_dt then still holds its
    // earlier date.
    m_status = invalid;
    const int fields[] = {year, month, day, hour, minute, second};
    // Must come before the casts to WORD, which would wrap: month 65537 would turn into 1.
    for (int f : fields)
        if (f < 0 || f > 0xFFFF) return 1;
    SYSTEMTIME st;
    st.wYear = static_cast<WORD>(year);
    st.wMonth = static_cast<WORD>(month);
    st.wDay = static_cast<WORD>(day);
    st.wHour = static_cast<WORD>(hour);
    st.wMinute = static_cast<WORD>(minute);
    st.wSecond = static_cast<WORD>(second);
    DATE date = 0;
    SYSTEMTIME back;
    if (!SystemTimeToVariantTime(&st, &date) || !VariantTimeToSystemTime(date, &back)) return 1;
    // If the conversion rolls 31 April over to 1 May, month 5 differs from 4 and the date is
    // refused.
    if (back.wYear != st.wYear || back.wMonth != st.wMonth || back.wDay != st.wDay ||
        back.wHour != st.wHour || back.wMinute != st.wMinute || back.wSecond != st.wSecond)
        return 1;
    m_dt = date;
    m_status = valid;
    return 0;
}

int COleDateTime::GetDayOfWeek() const {
    // wDayOfWeek counts from Sunday = 0, so Wednesday, 3, gives 4.
    return Read(*this, [](const SYSTEMTIME& st) { return st.wDayOfWeek + 1; });
}
