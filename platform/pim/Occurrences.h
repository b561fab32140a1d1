#pragma once
// The starts of one event from an instant on, in order: the start itself, the starts of its
// rules and its extra dates, without the cancelled and the replaced ones.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/pim/CalendarEvent.h"

namespace pim {

// What a search may spend on walking the rules of one file's events. A step is a candidate start
// that libical looks at on its walk: a second of a secondly rule, a minute of a minutely one, an
// hour, a day of a daily or weekly one, a month, a year; a walk never goes past what is left.
// Far more than real calendars need, since walks start at the search's window.
struct StepBudget {
    static constexpr uint64_t kStepsPerFile = 200000;
    uint64_t left = kStepsPerFile;
    bool exhausted = false;
};

class Occurrences {
  public:
    // Starts (UTC seconds) at or after `fromUtc`; with `expand` false only the event's own start.
    // With a budget the walks stop when it is spent, and it says so.
    Occurrences(const CalendarEvent& event, int64_t fromUtc, bool expand,
                StepBudget* budget = nullptr);
    ~Occurrences();
    Occurrences(const Occurrences&) = delete;
    Occurrences& operator=(const Occurrences&) = delete;

    // The next start, or nothing once the event has no more.
    std::optional<int64_t> Next();

  private:
    class Rule;
    std::optional<int64_t> NextCandidate();
    bool Skipped(int64_t utc) const;

    int64_t m_from;
    std::optional<int64_t> m_own;  // the event's own start, not yet handed out
    std::vector<int64_t> m_extra;  // extra starts, descending, so the next is last
    std::vector<std::unique_ptr<Rule>> m_rules;
    std::vector<int64_t> m_skipped;  // cancelled and replaced starts, sorted
    std::optional<int64_t> m_last;
};

// The first start of `event` at or after `fromUtc`, remembered in the event (unless the budget
// ran out on the way).
std::optional<int64_t> FirstStartFrom(const CalendarEvent& event, int64_t fromUtc,
                                      StepBudget* budget = nullptr);

}  // namespace pim
