#include "platform/pim/Occurrences.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "platform/pim/IcalFunctions.h"
#include "platform/pim/IcalLibrary.h"
#include "platform/pim/IcalTime.h"

namespace pim {

namespace {

constexpr int64_t kDay = 86400;

bool ByPartsEmpty(const icalrecurrencetype& r) {
    const short* const parts[] = {r.by_second,  r.by_minute,    r.by_hour,
                                  r.by_day,     r.by_month_day, r.by_year_day,
                                  r.by_week_no, r.by_month,     r.by_set_pos};
    for (const short* part : parts)
        if (part[0] != ICAL_RECURRENCE_ARRAY_MAX) return false;
    return true;
}

// Wall seconds between the starts libical looks at on a walk of a rule of this frequency.
int64_t SecondsPerStep(icalrecurrencetype_frequency freq) {
    switch (freq) {
        case ICAL_SECONDLY_RECURRENCE:
            return 1;
        case ICAL_MINUTELY_RECURRENCE:
            return 60;
        case ICAL_HOURLY_RECURRENCE:
            return 3600;
        case ICAL_MONTHLY_RECURRENCE:
            return 28 * kDay;
        case ICAL_YEARLY_RECURRENCE:
            return 365 * kDay;
        default:
            return kDay;
    }
}

// The fixed distance between the starts of a rule without BY parts, or 0 when they are not
// evenly spaced (months and years differ in length).
int64_t EvenSpacing(const icalrecurrencetype& r) {
    if (!ByPartsEmpty(r)) return 0;
    const int64_t interval = r.interval > 0 ? r.interval : 1;
    switch (r.freq) {
        case ICAL_SECONDLY_RECURRENCE:
        case ICAL_MINUTELY_RECURRENCE:
        case ICAL_HOURLY_RECURRENCE:
        case ICAL_DAILY_RECURRENCE:
            return interval * SecondsPerStep(r.freq);
        case ICAL_WEEKLY_RECURRENCE:
            return interval * 7 * kDay;
        default:
            return 0;
    }
}

}  // namespace

// One RRULE, walked in the event's own wall time so that a weekly 09:00 stays 09:00 across a
// daylight-saving change of its zone. The walk starts at the search's window: a rule without a
// count is set there, a counted rule with evenly spaced starts skips there by arithmetic (its
// count less the starts skipped), and only a counted rule with BY parts walks from its first
// start. With a budget the walk ends where the budget would: its end (UNTIL) is brought forward
// to there, since a single step of libical over a rule whose BY parts rarely or never match
// would otherwise walk on for minutes.
class Occurrences::Rule {
  public:
    Rule(const IcalFunctions& ical, const CalendarEvent& event, const std::string& text,
         int64_t fromUtc, StepBudget* budget)
        : ical(ical), m_event(event), m_budget(budget) {
        icalrecurrencetype rule = ical.icalrecurrencetype_from_string(text.c_str());
        if (rule.freq == ICAL_NO_RECURRENCE) return;
        icaltimetype start = IcalTimeOf(event.start);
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
        m_wallBefore = WallBefore(event, start, fromUtc);
        const int64_t startWall = ical.icaltime_as_timet(start);
        m_position = startWall;
        std::optional<icaltimetype> skip;
        const int64_t spacing = EvenSpacing(rule);
        if (rule.count == 0 && m_wallBefore > startWall) {
            skip = ical.icaltime_from_timet_with_zone(m_wallBefore, start.is_date, nullptr);
            // A day's expansions (BYHOUR and the like) start at its midnight.
            if (!start.is_date && SecondsPerStep(rule.freq) >= kDay)
                skip->hour = skip->minute = skip->second = 0;
            m_position = ical.icaltime_as_timet(*skip);
        } else if (rule.count > 0 && spacing > 0 && m_wallBefore > startWall &&
                   ical.icaltime_is_null_time(rule.until)) {
            const int64_t skipped = (m_wallBefore - startWall + spacing - 1) / spacing;
            if (skipped >= rule.count) return;
            rule.count -= static_cast<int>(skipped);
            m_position = startWall + skipped * spacing;
            start = ical.icaltime_from_timet_with_zone(m_position, start.is_date, nullptr);
        }
        m_secondsPerStep = SecondsPerStep(rule.freq);
        if (m_budget) {
            if (m_budget->exhausted) return;
            const int64_t last =
                m_position + static_cast<int64_t>(m_budget->left) * m_secondsPerStep;
            if (ical.icaltime_is_null_time(rule.until) ||
                ical.icaltime_as_timet(rule.until) > last) {
                rule.until = ical.icaltime_from_timet_with_zone(last, start.is_date, nullptr);
                m_endIsBudget = true;
            }
        }
        m_count = rule.count;
        m_iterator = ical.icalrecur_iterator_new(rule, start);
        if (!m_iterator) return;
        if (skip) ical.icalrecur_iterator_set_start(m_iterator, *skip);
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
            if (ical.icaltime_is_null_time(t)) {
                // Ended by the budget's end rather than its own count: the rest is not known.
                if (m_endIsBudget && (m_count == 0 || m_taken < m_count)) Spend(m_budget->left);
                Stop();
                return;
            }
            const int64_t wall = ical.icaltime_as_timet(t);
            Spend(std::max<int64_t>(1, (wall - m_position) / m_secondsPerStep));
            m_position = std::max(m_position, wall);
            if (m_budget && m_budget->exhausted) {
                Stop();
                return;
            }
            ++m_taken;
            // The walk of a counted rule up to `fromUtc` needs no instants: the local zone's
            // offset costs a look at the zone file each time.
            if (wall < m_wallBefore) continue;
            m_next = UtcOf(m_event.MomentOf(WallTimeOf(t)));
            return;
        }
    }

  private:
    void Spend(int64_t steps) {
        if (!m_budget) return;
        const auto n = static_cast<uint64_t>(steps);
        if (n >= m_budget->left) {
            m_budget->left = 0;
            m_budget->exhausted = true;
        } else {
            m_budget->left -= n;
        }
    }
    // The event's wall time a little before `fromUtc`: starts before it are before `fromUtc`
    // whatever a daylight-saving change does around it.
    int64_t WallBefore(const CalendarEvent& event, const icaltimetype& start, int64_t fromUtc) {
        constexpr int64_t kMargin = 3 * 3600;
        constexpr int64_t kEarliest = std::numeric_limits<int64_t>::min() / 2;
        if (fromUtc < kEarliest) return kEarliest;
        int64_t wall = fromUtc;
        if (start.is_date || !event.zone) {
            wall = LocalWallOfUtc(fromUtc);
        } else if (event.zone != ical.icaltimezone_get_utc_timezone()) {
            wall = ical.icaltime_as_timet(
                ical.icaltime_from_timet_with_zone(static_cast<time_t>(fromUtc), 0, event.zone));
        }
        return wall - kMargin;
    }
    void Stop() {
        ical.icalrecur_iterator_free(m_iterator);
        m_iterator = nullptr;
    }

    const IcalFunctions& ical;
    const CalendarEvent& m_event;
    StepBudget* m_budget;
    icalrecur_iterator* m_iterator = nullptr;
    int64_t m_wallBefore = 0;  // starts before this wall time are not wanted
    int64_t m_position = 0;    // wall seconds the walk has reached
    int64_t m_secondsPerStep = kDay;
    bool m_endIsBudget = false;
    int m_count = 0;  // of the walk as started (0: no count)
    int m_taken = 0;
    std::optional<int64_t> m_next;
};

Occurrences::Occurrences(const CalendarEvent& event, int64_t fromUtc, bool expand,
                         StepBudget* budget)
    : m_from(fromUtc) {
    m_own = UtcOf(event.MomentOf(event.start));
    if (!expand) return;
    for (const Moment& m : event.extraStarts) m_extra.push_back(UtcOf(m));
    std::sort(m_extra.begin(), m_extra.end(), std::greater<>());
    // Only events that libical read have rules, so the library is there.
    for (const std::string& text : event.rules)
        m_rules.push_back(
            std::make_unique<Rule>(*IcalLibrary::Process(), event, text, fromUtc, budget));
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

std::optional<int64_t> FirstStartFrom(const CalendarEvent& event, int64_t fromUtc,
                                      StepBudget* budget) {
    CalendarEvent::FirstStart& memo = event.firstStart;
    if (memo.known && memo.from == fromUtc) return memo.start;
    const std::optional<int64_t> start = Occurrences(event, fromUtc, true, budget).Next();
    if (budget && budget->exhausted) return std::nullopt;
    memo.start = start;
    memo.from = fromUtc;
    memo.known = true;
    return start;
}

}  // namespace pim
