#pragma once
#include <cstdint>

#include "platform/kernel/Types.h"

constexpr int kStopwatchCount = 3;

// One stopwatch's reading and its timing bookkeeping.
struct StopwatchState {
    int nHrs = 0;
    int nMin = 0;
    int nSecs = 0;
    int nTenthSecs = 0;  // milliseconds, 0..999
    bool bRunning = false;
    HANDLE hStopEvent = nullptr;
    int nLapCount = 0;
    DWORD dwLapRefTick = 0;
    DWORD dwTickRef = 0;
    DWORD dwCorrectionMs = 0;
    int64_t tLastWall = 0;
    int nStartHrs = 0;
    int nStartMin = 0;
    int nStartSecs = 0;
    int64_t tStartWall = 0;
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
