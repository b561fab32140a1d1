#pragma once
// The clock thread: wakes once a second and posts the screen message (code 4) to the main
// window, which passes it on to the clock screen as its tick.
#include "platform/kernel/Types.h"

extern HANDLE g_hClockEvent;

// Creates the event "ClockThread" and starts the thread at the highest priority; false when
// either fails.
bool StartClockThread(HWND mainWindow);
// Ends the thread and waits for it (at the screen's end, so no post outlives the windows).
void StopClockThread();
