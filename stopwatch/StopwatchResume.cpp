/*
 * Adds the wall-clock time since Start to the stored reading, ending the run at the cap.
 */
#include "stopwatch/StopwatchResume.h"

#include <algorithm>

ResumedReading ResumeReading(int64_t readingMs, int64_t startedAtMs, int64_t nowMs) {
    const int64_t reading = readingMs + std::max<int64_t>(0, nowMs - startedAtMs);
    if (reading >= kStopwatchCapMs) return {kStopwatchCapMs, false};
    return {reading, true};
}
