#pragma once
// A running stopwatch's timing thread: it keeps no time, it only posts the stopwatch's update
// code to the main window about ten times a second until its stop event is signalled.
#include "platform/kernel/Types.h"
#include "stopwatch/StopwatchState.h"

// Starts stopwatch n's thread (1..3) with a new stop event of the stopwatch's name, at
// `priority` on both priority scales; the updates go to `mainWindow` at the points of the update
// cycle that every timing thread shares. Sets `hStopEvent` and `hThread`; false (and both null)
// when the event or the thread cannot be made.
bool StartTimingThread(StopwatchState& sw, int n, HWND mainWindow, int priority);
// Signals the stop event and waits for the thread to end, so that a quick Stop and Start never
// hands the new run's event, which has the same name, to the old thread. Both handles go.
void StopTimingThread(StopwatchState& sw);
