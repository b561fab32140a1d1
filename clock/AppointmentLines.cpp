#include "clock/AppointmentLines.h"

#include <cwchar>
#include <tuple>

namespace {

auto Day(const SYSTEMTIME& t) {
    return std::make_tuple(t.wYear, t.wMonth, t.wDay);
}
auto Minute(const SYSTEMTIME& t) {
    return std::make_tuple(t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute);
}

bool HighSurrogate(wchar_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

}  // namespace

std::wstring AppointmentLine(const SYSTEMTIME& start, const SYSTEMTIME& now, bool marked,
                             const std::wstring& subject) {
    wchar_t day[16];
    if (Day(start) == Day(now)) {
        std::swprintf(day, 16, L"Today");
    } else {
        std::swprintf(day, 16, L"%d/%d", start.wMonth, start.wDay);
    }
    const int hour = start.wHour > 12 ? start.wHour - 12 : (start.wHour == 0 ? 12 : start.wHour);
    wchar_t prefix[48];
    std::swprintf(prefix, 48, L"%ls %02d:%02d%ls %ls", day, hour, start.wMinute,
                  start.wHour <= 11 ? L"a" : L"p", marked ? L"*" : L"");
    std::wstring line = prefix;
    if (line.size() + subject.size() <= CAppointmentLines::kMaxLine) return line + subject;
    // Cut between characters, never between the halves of a surrogate pair, and say so.
    size_t keep = CAppointmentLines::kMaxLine - line.size() - 1;
    if (keep > 0 && HighSurrogate(subject[keep - 1])) --keep;
    return line + subject.substr(0, keep) + L"\u2026";
}

CAppointmentLines::CAppointmentLines(const AppointmentOptions& options)
    : m_options(options), m_remaining(options.numAppts - 1) {}

bool CAppointmentLines::Add(const SYSTEMTIME& start, const SYSTEMTIME& now, long minutes,
                            const std::wstring& subject) {
    // Occurrences of earlier days that a series still yields take no line and do not count.
    if (Day(start) < Day(now)) return true;
    // The marks are decided among listed lines only, so that "*" stands on the first upcoming
    // appointment of its kind and not on whatever follows one that is left out.
    if ((minutes == 0 && !m_options.inclZeroLen) || subject.empty()) return true;
    const bool upcoming = Minute(start) >= Minute(now);
    const int index = static_cast<int>(m_lines.size());
    if (minutes > 0 && !m_nonZeroFound && upcoming) {
        m_nonZeroFound = true;
        m_firstNonZero = index;
    } else if (minutes == 0 && !m_zeroLenFound && upcoming) {
        m_zeroLenFound = true;
        m_firstZeroLen = index;
    }
    const bool marked =
        (index == m_firstZeroLen && m_zeroLenFound) || (index == m_firstNonZero && m_nonZeroFound);
    m_lines.push_back(AppointmentLine(start, now, marked, subject));
    if (m_remaining <= 0) return false;
    --m_remaining;
    return true;
}

int CAppointmentLines::Selection() const {
    if (m_options.firstNonZero) return m_firstNonZero;
    return m_options.inclZeroLen ? m_firstZeroLen : m_firstNonZero;
}
