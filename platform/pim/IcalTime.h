#pragma once
// Our wall times and libical's, both ways; the zone travels beside the time, not in it.
#include "platform/pim/CalendarEvent.h"
#include "platform/pim/IcalFunctions.h"

namespace pim {

inline icaltimetype IcalTimeOf(const WallTime& w) {
    icaltimetype t{};
    t.year = w.year;
    t.month = w.month;
    t.day = w.day;
    t.hour = w.isDate ? 0 : w.hour;
    t.minute = w.isDate ? 0 : w.minute;
    t.second = w.isDate ? 0 : w.second;
    t.is_date = w.isDate ? 1 : 0;
    return t;
}

inline WallTime WallTimeOf(const icaltimetype& t) {
    return {t.year, t.month, t.day, t.hour, t.minute, t.second, t.is_date != 0};
}

}  // namespace pim
