#pragma once
// Instants on the user's calendar. Times written with a zone (or in UTC) are fixed instants;
// floating times and all-day dates are the wall time of whatever zone the user is in, so they
// become instants only against the program's clock.
#include <cstdint>

namespace pim {

struct Moment {
    int64_t seconds = 0;  // since 1970: UTC, or the wall time when floating
    bool floating = false;
};

// UTC seconds of a local wall time, and back, with the offset of the program's clock.
int64_t UtcOfLocalWall(int64_t wallSeconds);
int64_t LocalWallOfUtc(int64_t utcSeconds);

inline int64_t UtcOf(const Moment& m) {
    return m.floating ? UtcOfLocalWall(m.seconds) : m.seconds;
}

}  // namespace pim
