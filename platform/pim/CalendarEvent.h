#pragma once
// One event of a calendar file, as read: a single appointment, or a recurring series with the
// dates it adds, the dates it cancels and the occurrences that a separate event replaces.
#include <libical/ical.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/pim/CalendarTime.h"

namespace pim {

struct CalendarEvent {
    std::string subject;           // UTF-8
    icaltimetype start{};          // as written: a date, a floating, UTC or zoned time
    icaltimezone* zone = nullptr;  // the zone of a zoned start (owned by the file or libical)
    int64_t durationSeconds = 0;   // may be negative in a broken file; kept as written
    bool allDay = false;
    bool replacesOccurrence = false;      // stands for one occurrence of a series in its file
    std::vector<std::string> rules;       // RRULE texts
    std::vector<Moment> extraStarts;      // RDATE
    std::vector<Moment> cancelledStarts;  // EXDATE
    std::vector<Moment> replacedStarts;   // RECURRENCE-ID of the events that replace one

    bool Recurs() const { return !rules.empty() || !extraStarts.empty(); }

    // The first start at or after an instant, remembered for the last instant asked: the
    // searches of one day all ask the same, and finding it can mean walking a rule from its
    // first start (Occurrences.cpp). Only the window thread searches.
    struct FirstStart {
        bool known = false;
        int64_t from = 0;
        std::optional<int64_t> start;
    };
    mutable FirstStart firstStart;
    // An instant of this event's wall time (the start, or an occurrence of it).
    Moment MomentOf(const icaltimetype& wall) const;
};

}  // namespace pim
