#pragma once
// One event of a calendar file, as read: a single appointment, or a recurring series with the
// dates it adds, the dates it cancels and the occurrences that a separate event replaces.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/pim/CalendarTime.h"

// libical's zone, only pointed to here; platform/pim/IcalLibrary.h has the rest of libical.
typedef struct _icaltimezone icaltimezone;

namespace pim {

// A date or a time of day as the file writes it, without its zone.
struct WallTime {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;
    bool isDate = false;
};

struct CalendarEvent {
    std::string subject;           // UTF-8
    WallTime start;                // as written: a date, a floating, UTC or zoned time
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
    // first start (Occurrences.cpp). Only the thread that reads the calendar searches.
    struct FirstStart {
        bool known = false;
        int64_t from = 0;
        std::optional<int64_t> start;
    };
    mutable FirstStart firstStart;
    // An instant of this event's wall time (the start, or an occurrence of it).
    Moment MomentOf(const WallTime& wall) const;
};

}  // namespace pim
