#include "platform/pim/CalendarTime.h"

#include "platform/kernel/Clock.h"

namespace pim {

int64_t LocalWallOfUtc(int64_t utcSeconds) {
    return utcSeconds + kernel::CurrentClock().LocalOffsetSeconds(utcSeconds * 1000);
}

int64_t UtcOfLocalWall(int64_t wallSeconds) {
    // The offset depends on the instant we are looking for; a second look settles it, also
    // next to a daylight-saving change (a wall time that does not exist moves forward).
    kernel::Clock& clock = kernel::CurrentClock();
    const int64_t guess = wallSeconds - clock.LocalOffsetSeconds(wallSeconds * 1000);
    return wallSeconds - clock.LocalOffsetSeconds(guess * 1000);
}

}  // namespace pim
