#pragma once
// A stopwatch that ran when the program ended other than by Exit: its reading at the next start,
// as if the program had run on. Pure arithmetic over what was stored and the wall clock.
#include <cstdint>

// 23:59:59.999, where a stopwatch stops by itself.
constexpr int64_t kStopwatchCapMs = 24LL * 3600 * 1000 - 1;

struct ResumedReading {
    int64_t readingMs = 0;
    bool running = false;  // false: it reached the cap meanwhile and stopped there
};

// `readingMs`: the reading stored at Start; `startedAtMs`, `nowMs`: the wall clock at Start and
// now. A clock set back to before the Start adds nothing.
ResumedReading ResumeReading(int64_t readingMs, int64_t startedAtMs, int64_t nowMs);
