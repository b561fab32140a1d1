#include "stopwatch/StopwatchState.h"

StopwatchState g_aStopwatches[kStopwatchCount];
LapTime g_LapTime;

bool AnyStopwatchRunning() {
    for (const StopwatchState& sw : g_aStopwatches)
        if (sw.bRunning) return true;
    return false;
}
