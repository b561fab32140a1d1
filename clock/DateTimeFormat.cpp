/*
 * Turns a pattern into text in one pass. Format counts the length of each run of the same letter;
 * the first different character ends the run, and AppendToken writes it as a number or a locale
 * name. Other characters gather in a literal buffer that is flushed before the token that follows
 * them, which keeps the output in pattern order. Format clears the buffers and counters at its
 * start, so one object can be used repeatedly, and it shows the date last accepted by SetDateTime.
 */
#include "clock/DateTimeFormat.h"

#include <cwchar>
#include <string>

#include "platform/kernel/LocaleInfo.h"

namespace {

// A letter's position here is its value in Letter and its index into m_nCount, so this string, the
// enum and kLetterCount have to change together.
constexpr wchar_t kLetters[] = L"dMywqghHmst";
enum Letter {
    kDay,
    kMonth,
    kYear,
    kWeek,
    kQuarter,
    kEra,
    kHour12,
    kHour24,
    kMinute,
    kSecond,
    kAmPm
};
constexpr const wchar_t* kUnknown = L"???";

int LetterIndex(wchar_t ch) {
    const wchar_t* p = std::wcschr(kLetters, ch);
    // wcschr also finds the terminating zero, so a zero character is ruled out separately.
    return ch != 0 && p ? static_cast<int>(p - kLetters) : -1;
}

// A locale name into `buffer`, cut to it when longer.
void LocaleName(LCTYPE type, wchar_t* buffer, int chars) {
    if (GetLocaleInfo(LOCALE_USER_DEFAULT, type, buffer, chars) > 0) return;
    buffer[0] = 0;
    // A size of 0 asks for the length needed, terminator included. If that would fit, or the query
    // fails too, length was not the problem and the name stays empty.
    const int needed = GetLocaleInfo(LOCALE_USER_DEFAULT, type, nullptr, 0);
    if (needed <= chars) return;
    std::wstring whole(static_cast<size_t>(needed), L'\0');
    if (GetLocaleInfo(LOCALE_USER_DEFAULT, type, whole.data(), needed) == 0) return;
    std::wmemcpy(buffer, whole.data(), static_cast<size_t>(chars - 1));
    buffer[chars - 1] = 0;
}

// Names of the locale items, indexed Sunday first (the platform's items start with Monday).
LCTYPE DayName(int dayOfWeek, bool abbreviated) {
    const LCTYPE first = abbreviated ? LOCALE_SABBREVDAYNAME1 : LOCALE_SDAYNAME1;
    // Sunday, 0, becomes 6, the seventh item; Monday, 1, becomes 0, the first.
    return first + static_cast<LCTYPE>((dayOfWeek + 6) % 7);
}

LCTYPE MonthName(int month, bool abbreviated) {
    return (abbreviated ? LOCALE_SABBREVMONTHNAME1 : LOCALE_SMONTHNAME1) +
           static_cast<LCTYPE>(month - 1);
}

}  // namespace

// The broken-down value; every field -1 when the date cannot be converted.
struct CDateTimeFormat::Fields {
    bool ok = false;
    int year = -1, month = -1, day = -1, dayOfWeek = -1, hour = -1, minute = -1, second = -1;
    int week = -1;

    explicit Fields(const COleDateTime& value) {
        SYSTEMTIME st;
        UDATE udate;
        if (!VariantTimeToSystemTime(value.m_dt, &st) ||
            VarUdateFromDate(value.m_dt, 0, &udate) != S_OK)
            return;
        ok = true;
        year = st.wYear;
        month = st.wMonth;
        day = st.wDay;
        dayOfWeek = st.wDayOfWeek;
        hour = st.wHour;
        minute = st.wMinute;
        second = st.wSecond;
        const int firstWeekday = COleDateTime(year, 1, 1, 0, 0, 0).GetDayOfWeek() - 1;
        week = (udate.wDayOfYear + firstWeekday + 1) / 7 + 1;
    }
};

CDateTimeFormat::CDateTimeFormat() {
    m_szResult[0] = 0;
    m_szLiteral[0] = 0;
}

void CDateTimeFormat::SetDateTime(const COleDateTime& value) {
    if (value.GetStatus() == COleDateTime::valid) m_dt = value;
}

// Text beyond 255 characters is dropped, which leaves room for the terminator.
void CDateTimeFormat::Append(const wchar_t* text) {
    while (*text && m_nResultLength < kResultChars - 1) m_szResult[m_nResultLength++] = *text++;
    m_szResult[m_nResultLength] = 0;
}

void CDateTimeFormat::FlushLiteral() {
    if (m_nLiteralLength == 0) return;
    m_szLiteral[m_nLiteralLength] = 0;
    Append(m_szLiteral);
    m_nLiteralLength = 0;
    m_szLiteral[0] = 0;
}

void CDateTimeFormat::AddLiteral(wchar_t ch) {
    // A long literal run goes out in pieces, in order, rather than being cut.
    if (m_nLiteralLength == kLiteralChars - 1) FlushLiteral();
    m_szLiteral[m_nLiteralLength++] = ch;
}

void CDateTimeFormat::AppendToken(int letter, int length, const Fields& f) {
    wchar_t text[128] = {};
    auto number = [&](const wchar_t* format, int value) {
        std::swprintf(text, 128, format, f.ok ? value : -1);
    };
    auto numeric = [&](int value) {
        if (length == 1)
            number(L"%d", value);
        else if (length == 2)
            number(L"%02d", value);
        else
            std::wcscpy(text, kUnknown);
    };
    // Day names are fetched into 128 characters, month names into 127.
    auto named = [&](int value, LCTYPE abbreviated, LCTYPE full, int chars) {
        if (length <= 2)
            numeric(value);
        else if (!f.ok || length > 4)
            std::wcscpy(text, kUnknown);
        else
            LocaleName(length == 3 ? abbreviated : full, text, chars);
    };
    switch (letter) {
        case kDay:
            named(f.day, DayName(f.dayOfWeek, true), DayName(f.dayOfWeek, false), 128);
            break;
        case kMonth:
            named(f.month, MonthName(f.month, true), MonthName(f.month, false), 127);
            break;
        case kYear:
            // For 2024 a run of one or four gives 2024 and a run of two gives 24; three is not a
            // form.
            if (length == 1)
                number(L"%d", f.year);
            else if (length == 2)
                number(L"%02d", f.ok ? f.year % 100 : -1);
            else if (length == 4)
                number(L"%04d", f.year);
            else
                std::wcscpy(text, kUnknown);
            break;
        case kQuarter:
            // May gives (5 - 1) / 3 + 1 = 2.
            if (length == 1)
                number(L"%d", (f.month - 1) / 3 + 1);
            else
                std::wcscpy(text, kUnknown);
            break;
        case kWeek:
            numeric(f.week);
            break;
        case kEra:
            break;
        case kHour12:
            numeric(f.hour > 12 ? f.hour - 12 : f.hour);
            break;
        case kHour24:
            numeric(f.hour);
            break;
        case kMinute:
            numeric(f.minute);
            break;
        case kSecond:
            numeric(f.second);
            break;
        case kAmPm:
            if (length == 1 || length == 2) {
                LocaleName(f.hour > 11 ? LOCALE_S2359 : LOCALE_S1159, text, 127);
                // A run of one keeps just the first character of the locale's text, such as A from
                // AM.
                if (length == 1 && text[0]) text[1] = 0;
            } else {
                std::wcscpy(text, kUnknown);
            }
            break;
    }
    Append(text);
}

void CDateTimeFormat::Format(LPCTSTR pattern) {
    m_nResultLength = 0;
    m_szResult[0] = 0;
    m_nLiteralLength = 0;
    m_szLiteral[0] = 0;
    ResetCounters();
    const Fields fields(m_dt);
    int open = -1;
    bool quoted = false;
    for (const wchar_t* p = pattern ? pattern : L""; *p; ++p) {
        const wchar_t ch = *p;
        // An opening quote ends a run like any other character, so no run is open inside quoted
        // text.
        if (open >= 0 && ch != kLetters[open]) {
            FlushLiteral();
            AppendToken(open, m_nCount[open], fields);
            ResetCounters();
            open = -1;
        }
        // Inside quotes letters are plain text: on the 5th the pattern d 'd' gives "5 d".
        if (quoted) {
            if (ch == L'\'') {
                FlushLiteral();
                quoted = false;
            } else {
                AddLiteral(ch);
            }
            continue;
        }
        const int letter = LetterIndex(ch);
        if (ch == L'\'') {
            quoted = true;
        } else if (letter >= 0) {
            ++m_nCount[letter];
            open = letter;
        } else {
            AddLiteral(ch);
        }
    }
    FlushLiteral();
    // A literal still held while a run is open stood before that run in the pattern, so it has to
    // go out first.
    if (open >= 0) AppendToken(open, m_nCount[open], fields);
    ResetCounters();
    // Text after the last token, or of a quote never closed, is written too (flushed above).
}
