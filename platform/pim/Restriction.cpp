/*
 * A recursive-descent parser reads the text once from left to right, with m_pos as the single
 * cursor that all steps share. Expression and Term call each other for parentheses, and each
 * finished term is written straight into the result. Joined [Start] terms narrow one time window,
 * while a later [AllDayEvent] term replaces an earlier one. A failure at any depth returns false
 * up to ParseRestriction, which drops the half-filled result.
 */
#include "platform/pim/Restriction.h"

#include <cwchar>
#include <cwctype>
#include <string>

#include "platform/kernel/CivilTime.h"

namespace pim {
namespace {

bool SameWord(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::towlower(a[i]) != std::towlower(b[i])) return false;
    return true;
}

class Parser {
  public:
    explicit Parser(std::wstring_view text) : m_text(text) {}

    bool Parse(Restriction* r) {
        m_result = r;
        if (!Expression()) return false;
        SkipSpace();
        // Only blanks may follow the expression; leftover text, such as a term joined by "or",
        // makes the whole restriction fail.
        return m_pos == m_text.size();
    }

  private:
    void SkipSpace() {
        while (m_pos < m_text.size() && std::iswspace(m_text[m_pos])) ++m_pos;
    }
    bool Take(wchar_t c) {
        // Blanks stay consumed even when `c` is not there; only the character itself is left for
        // the next attempt.
        SkipSpace();
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    std::wstring_view Word() {
        SkipSpace();
        const size_t begin = m_pos;
        while (m_pos < m_text.size() && std::iswalpha(m_text[m_pos])) ++m_pos;
        return m_text.substr(begin, m_pos - begin);
    }
    bool TakeWord(std::wstring_view word) {
        // Word reads a whole run of letters, so "android" is not taken as "and". On a mismatch the
        // cursor goes back, so that another word can be tried at the same place.
        const size_t saved = m_pos;
        if (SameWord(Word(), word)) return true;
        m_pos = saved;
        return false;
    }

    bool Expression() {
        do {
            if (!Term()) return false;
        } while (TakeWord(L"and"));
        return true;
    }

    bool Term() {
        if (Take(L'(')) return Expression() && Take(L')');
        if (!Take(L'[')) return false;
        SkipSpace();
        const size_t begin = m_pos;
        while (m_pos < m_text.size() && m_text[m_pos] != L']') ++m_pos;
        // The name runs right up to the bracket: blanks before it are skipped, but a blank after
        // it becomes part of the name and prevents a match.
        const std::wstring_view name = m_text.substr(begin, m_pos - begin);
        if (!Take(L']')) return false;
        const std::wstring op = Operator();
        if (SameWord(name, L"AllDayEvent")) return AllDay(op);
        if (SameWord(name, L"Start")) return Start(op);
        return false;
    }

    std::wstring Operator() {
        SkipSpace();
        std::wstring op;
        // Collects up to two of these characters in any order; AllDay and Start reject
        // combinations they do not know, such as "=<", and a missing operator.
        while (m_pos < m_text.size() && std::wcschr(L"<>=", m_text[m_pos]) && op.size() < 2)
            op += m_text[m_pos++];
        return op;
    }

    bool AllDay(const std::wstring& op) {
        bool value;
        if (TakeWord(L"true")) {
            value = true;
        } else if (TakeWord(L"false")) {
            value = false;
        } else {
            return false;
        }
        if (op == L"=") {
            m_result->allDay = value;
        } else if (op == L"<>") {
            m_result->allDay = !value;
        } else {
            return false;
        }
        return true;
    }

    bool Number(int* value) {
        SkipSpace();
        const size_t begin = m_pos;
        int n = 0;
        // Stopping at five digits keeps n at 99999 or less, so the multiplication cannot overflow
        // an int.
        while (m_pos < m_text.size() && std::iswdigit(m_text[m_pos]) && m_pos - begin < 5)
            n = n * 10 + (m_text[m_pos++] - L'0');
        *value = n;
        return m_pos > begin;
    }

    // "M/D/YYYY", "M/D/YYYY H:MM", "M/D/YYYY H:MM AM" in double quotes, as local wall seconds.
    bool Date(int64_t* wall) {
        int month, day, year, hour = 0, minute = 0;
        if (!Take(L'"') || !Number(&month) || !Take(L'/') || !Number(&day) || !Take(L'/') ||
            !Number(&year))
            return false;
        // A quote straight after the year means no time was given, and hour and minute stay 0,
        // which is midnight.
        if (!Take(L'"')) {
            if (!Number(&hour) || !Take(L':') || !Number(&minute) || minute > 59) return false;
            if (TakeWord(L"PM")) {
                if (hour < 1 || hour > 12) return false;
                // The remainder handles twelve o'clock: 12 PM gives 0 + 12 = 12, 3 PM gives 15,
                // and 12 AM below gives 0. Without AM or PM the hour is read as 0 to 23.
                hour = hour % 12 + 12;
            } else if (TakeWord(L"AM")) {
                if (hour < 1 || hour > 12) return false;
                hour %= 12;
            }
            if (hour > 23 || !Take(L'"')) return false;
        }
        SYSTEMTIME st;
        st.wYear = static_cast<WORD>(year);
        st.wMonth = static_cast<WORD>(month);
        st.wDay = static_cast<WORD>(day);
        int64_t ms = 0;
        if (year < 1 || !kernel::SystemTimeToMilliseconds(st, &ms)) return false;
        *wall = ms / 1000 + hour * 3600 + minute * 60;
        return true;
    }

    bool Start(const std::wstring& op) {
        int64_t t;
        if (!Date(&t)) return false;
        // The lower bound only ever rises and the upper only falls, so joined terms intersect
        // whatever their order. Terms that contradict each other still parse and leave a window
        // that no start fits.
        auto lower = [&](int64_t v) {
            if (!m_result->from || v > *m_result->from) m_result->from = v;
        };
        auto upper = [&](int64_t v) {
            if (!m_result->until || v < *m_result->until) m_result->until = v;
        };
        // Starts are whole seconds, so "after t" is "at or after t + 1".
        if (op == L">=") {
            lower(t);
        } else if (op == L">") {
            lower(t + 1);
        } else if (op == L"<") {
            upper(t);
        } else if (op == L"<=") {
            upper(t + 1);
        } else if (op == L"=") {
            // Equality is a window of one second: for t = 36000 it runs from 36000 up to, but not
            // including, 36001. A date without a time therefore matches only starts at midnight.
            lower(t);
            upper(t + 1);
        } else {
            return false;
        }
        return true;
    }

    std::wstring_view m_text;
    size_t m_pos = 0;
    Restriction* m_result = nullptr;
};

}  // namespace

std::optional<Restriction> ParseRestriction(std::wstring_view text) {
    Restriction r;
    // Empty text fails too, since a term has to begin with a parenthesis or a bracket.
    if (!Parser(text).Parse(&r)) return std::nullopt;
    return r;
}

}  // namespace pim
