#include "platform/pim/Occurrences.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "platform/pim/IcalFunctions.h"
#include "platform/pim/IcalLibrary.h"
#include "platform/pim/IcalTime.h"

namespace pim {

// One RRULE, walked in the event's own wall time so that a weekly 09:00 stays 09:00 across a
// daylight-saving change of its zone.
class Occurrences::Rule {
  public:
    Rule(const IcalFunctions& ical, const CalendarEvent& event, const std::string& text,
         int64_t fromUtc)
        : ical(ical), m_event(event) {
        icalrecurrencetype rule = ical.icalrecurrencetype_from_string(text.c_str());
        if (rule.freq == ICAL_NO_RECURRENCE) return;
        const icaltimetype start = IcalTimeOf(event.start);
        // A UTC end is compared with wall times below: bring it into the event's wall time.
        if (!ical.icaltime_is_null_time(rule.until) && ical.icaltime_is_utc(rule.until) &&
            !start.is_date && event.zone != ical.icaltimezone_get_utc_timezone()) {
            const int64_t utc = ical.icaltime_as_timet(rule.until);
            const int64_t wall =
                event.zone
                    ? ical.icaltime_as_timet(ical.icaltime_convert_to_zone(rule.until, event.zone))
                    : LocalWallOfUtc(utc);
            rule.until = ical.icaltime_from_timet_with_zone(wall, 0, nullptr);
        }
        m_iterator = ical.icalrecur_iterator_new(rule, start);
        if (!m_iterator) return;
        // Starts more than a day before `fromUtc` in wall time are before it in any zone.
        constexpr int64_t kDay = 86400;
        constexpr int64_t kEarliest = std::numeric_limits<int64_t>::min();
        m_wallBefore = fromUtc > kEarliest + kDay ? fromUtc - kDay : kEarliest;
        // Skip ahead to there; a counted rule must be walked from its start to count.
        const int64_t startSeconds = event.MomentOf(event.start).seconds;
        const int64_t startWall = ical.icaltime_as_timet(start);
        if (rule.count == 0 && m_wallBefore > startSeconds) {
            const int64_t wallFrom = m_wallBefore - startSeconds + startWall;
            icaltimetype skip =
                ical.icaltime_from_timet_with_zone(wallFrom, start.is_date, nullptr);
            if (!start.is_date) {
                skip.hour = skip.minute = skip.second = 0;
            }
            ical.icalrecur_iterator_set_start(m_iterator, skip);
        }
        Advance();
    }
    ~Rule() {
        if (m_iterator) ical.icalrecur_iterator_free(m_iterator);
    }
    const std::optional<int64_t>& Peek() const { return m_next; }
    void Advance() {
        m_next.reset();
        if (!m_iterator) return;
        for (;;) {
            const icaltimetype t = ical.icalrecur_iterator_next(m_iterator);
            if (ical.icaltime_is_null_time(t)) return;
            // The walk of a counted rule up to `fromUtc` needs no instants: the local zone's
            // offset costs a look at the zone file each time.
            if (ical.icaltime_as_timet(t) < m_wallBefore) continue;
            m_next = UtcOf(m_event.MomentOf(WallTimeOf(t)));
            return;
        }
    }

  private:
    const IcalFunctions& ical;
    const CalendarEvent& m_event;
    icalrecur_iterator* m_iterator = nullptr;
    int64_t m_wallBefore = 0;  // starts before this wall time are not wanted
    std::optional<int64_t> m_next;
};

Occurrences::Occurrences(const CalendarEvent& event, int64_t fromUtc, bool expand)
    : m_from(fromUtc) {
    m_own = UtcOf(event.MomentOf(event.start));
    if (!expand) return;
    for (const Moment& m : event.extraStarts) m_extra.push_back(UtcOf(m));
    std::sort(m_extra.begin(), m_extra.end(), std::greater<>());
    // Only events that libical read have rules, so the library is there.
    for (const std::string& text : event.rules)
        m_rules.push_back(std::make_unique<Rule>(*IcalLibrary::Process(), event, text, fromUtc));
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
