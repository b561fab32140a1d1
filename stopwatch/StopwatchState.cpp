#include "stopwatch/StopwatchState.h"
#include "app/ProcessValues.h"

StopwatchState g_aStopwatches[kStopwatchCount];
LapTime g_LapTime;

// Each run of the application starts from these.
static const bool kProcessValuesKept = process_values::Keep(g_aStopwatches, g_LapTime);

bool AnyStopwatchRunning() {
    for (const StopwatchState& sw : g_aStopwatches)
        if (sw.bRunning) return true;
    return false;
}
