#pragma once
// The clock thread: wakes once a second and posts the screen message (code 4) to the main
// window, which passes it on to the clock screen as its tick.
#include <cstdint>

#include "platform/kernel/Types.h"

extern HANDLE g_hClockEvent;

// Creates the event "ClockThread" and starts the thread at the highest priority; false when
// either fails.
bool StartClockThread(HWND mainWindow);
// Ends the thread and waits for it (at the screen's end, so no post outlives the windows).
void StopClockThread();
// The clock thread's wait at wall clock `wallMs`: until just past the wall clock's next second,
// so that the screen's seconds and minutes turn with the wall clock's, not up to a second late.
DWORD ClockWaitMs(int64_t wallMs);
// The tick reads the time this long after the second turned: the tick count and the wall clock
// do not turn their milliseconds at the same instant.
constexpr DWORD kPastTheSecondMs = 2;
