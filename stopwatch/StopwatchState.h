#pragma once
#include <cstdint>

#include "platform/kernel/Types.h"

constexpr int kStopwatchCount = 3;

// One stopwatch's reading and its timing bookkeeping.
struct StopwatchState {
    int nHrs = 0;
    int nMin = 0;
    int nSecs = 0;
    int nTenthSecs = 0;  // milliseconds, 0..999; the screen shows the hundreds digit
    bool bRunning = false;
    HANDLE hStopEvent = nullptr;
    int nLapCount = 0;
    DWORD dwLapRefTick = 0;
    DWORD dwTickRef = 0;       // tick count at Start: the reading counts from it
    DWORD dwLastTick = 0;      // tick count at the last update or lap
    DWORD dwCorrectionMs = 0;  // what the last update's catch-up added; 0 after the others
    int64_t nMissedMs = 0;     // all the time the tick count missed since Start (a sleep)
    int64_t tLastWallMs = 0;   // wall clock (ms) at the last update or lap
    int nStartHrs = 0;
    int nStartMin = 0;
    int nStartSecs = 0;
    int nStartMs = 0;
    int64_t tStartWall = 0;    // wall clock (s) at Start
    HANDLE hThread = nullptr;  // the running timing thread, beside its stop event
};

// A lap's length; stopwatch 1's last lap is the pace-lap record that the beep repeats.
struct LapTime {
    int nHrs = 0;
    int nMin = 0;
    int nSecs = 0;
    int nMs = 0;
};

// The stopwatch records; they exist for the whole run so the settings groups always have a target.
extern StopwatchState g_aStopwatches[kStopwatchCount];
bool AnyStopwatchRunning();
// Stopwatch 1's last lap, whether or not the pace-lap alarm is on.
extern LapTime g_LapTime;
