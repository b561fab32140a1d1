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
// The clock thread's wait at wall clock `wallMs` and tick count `tick`: until just past the
// wall clock's next second, so that the screen's seconds and minutes turn with the wall clock's,
// not up to a second late; or until the stopwatches' update point that follows within
// kClockToleranceMs, so that a running stopwatch and the clock wake the program together. While
// the screen is out of sight nobody sees it turn: always until the update point after the second.
DWORD ClockWaitMs(int64_t wallMs, uint32_t tick, bool screenShown);
// By the clock screen at each tick and when it is shown (the window thread); the thread's next
// wait follows it.
void SetClockScreenShown(bool shown);
// The tick reads the time this long after the second turned: the tick count and the wall clock
// do not turn their milliseconds at the same instant.
constexpr DWORD kPastTheSecondMs = 2;
// The screen still turns within 50 ms of the wall clock.
constexpr DWORD kClockToleranceMs = 40;
