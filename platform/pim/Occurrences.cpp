#include "platform/pim/Occurrences.h"

#include <algorithm>
#include <functional>

namespace pim {

// One RRULE, walked in the event's own wall time so that a weekly 09:00 stays 09:00 across a
// daylight-saving change of its zone.
class Occurrences::Rule {
  public:
    Rule(const CalendarEvent& event, const std::string& text, int64_t fromUtc) : m_event(event) {
        icalrecurrencetype rule = icalrecurrencetype_from_string(text.c_str());
        if (rule.freq == ICAL_NO_RECURRENCE) return;
        icaltimetype start = event.start;
        start.zone = nullptr;
        // A UTC end is compared with wall times below: bring it into the event's wall time.
        if (!icaltime_is_null_time(rule.until) && icaltime_is_utc(rule.until) && !start.is_date &&
            event.zone != icaltimezone_get_utc_timezone()) {
            const int64_t utc = icaltime_as_timet(rule.until);
            const int64_t wall =
                event.zone ? icaltime_as_timet(icaltime_convert_to_zone(rule.until, event.zone))
                           : LocalWallOfUtc(utc);
            rule.until = icaltime_from_timet_with_zone(wall, 0, nullptr);
        }
        m_iterator = icalrecur_iterator_new(rule, start);
        if (!m_iterator) return;
        // Skip ahead to a day before `fromUtc` (any zone's offset is less); a counted rule must
        // be walked from its start to count.
        const int64_t wallFrom =
            fromUtc - 86400 - event.MomentOf(start).seconds + icaltime_as_timet(start);
        if (rule.count == 0 && wallFrom > icaltime_as_timet(start)) {
            icaltimetype skip = icaltime_from_timet_with_zone(wallFrom, start.is_date, nullptr);
            if (!start.is_date) {
                skip.hour = skip.minute = skip.second = 0;
            }
            icalrecur_iterator_set_start(m_iterator, skip);
        }
        Advance();
    }
    ~Rule() {
        if (m_iterator) icalrecur_iterator_free(m_iterator);
    }
    const std::optional<int64_t>& Peek() const { return m_next; }
    void Advance() {
        m_next.reset();
        if (!m_iterator) return;
        const icaltimetype t = icalrecur_iterator_next(m_iterator);
        if (icaltime_is_null_time(t)) return;
        m_next = UtcOf(m_event.MomentOf(t));
    }

  private:
    const CalendarEvent& m_event;
    icalrecur_iterator* m_iterator = nullptr;
    std::optional<int64_t> m_next;
};

Occurrences::Occurrences(const CalendarEvent& event, int64_t fromUtc, bool expand)
    : m_from(fromUtc) {
    m_own = UtcOf(event.MomentOf(event.start));
    if (!expand) return;
    for (const Moment& m : event.extraStarts) m_extra.push_back(UtcOf(m));
    std::sort(m_extra.begin(), m_extra.end(), std::greater<>());
    for (const std::string& text : event.rules)
        m_rules.push_back(std::make_unique<Rule>(event, text, fromUtc));
    for (const auto* list : {&event.cancelledStarts, &event.replacedStarts})
        for (const Moment& m : *list) m_skipped.push_back(UtcOf(m));
    std::sort(m_skipped.begin(), m_skipped.end());
}

Occurrences::~Occurrences() = default;

bool Occurrences::Skipped(int64_t utc) const {
    return std::binary_search(m_skipped.begin(), m_skipped.end(), utc);
}

// The smallest of the sources' next starts, taken from every source that offers it, so that a
// start given twice (by the rule and by DTSTART or RDATE) counts once.
std::optional<int64_t> Occurrences::NextCandidate() {
    std::optional<int64_t> best = m_own;
    if (!m_extra.empty() && (!best || m_extra.back() < *best)) best = m_extra.back();
    for (const auto& rule : m_rules)
        if (rule->Peek() && (!best || *rule->Peek() < *best)) best = rule->Peek();
    if (!best) return best;
    if (m_own == best) m_own.reset();
    while (!m_extra.empty() && m_extra.back() == *best) m_extra.pop_back();
    for (const auto& rule : m_rules)
        while (rule->Peek() && *rule->Peek() <= *best) rule->Advance();
    return best;
}

std::optional<int64_t> Occurrences::Next() {
    for (;;) {
        const std::optional<int64_t> candidate = NextCandidate();
        if (!candidate) return candidate;
        if (*candidate < m_from || Skipped(*candidate) || (m_last && *candidate <= *m_last))
            continue;
        m_last = candidate;
        return candidate;
    }
}

std::optional<int64_t> FirstStartFrom(const CalendarEvent& event, int64_t fromUtc) {
    CalendarEvent::FirstStart& memo = event.firstStart;
    if (!memo.known || memo.from != fromUtc) {
        memo.start = Occurrences(event, fromUtc, true).Next();
        memo.from = fromUtc;
        memo.known = true;
    }
    return memo.start;
}

}  // namespace pim
