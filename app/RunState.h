#pragma once
// What brings running timers and stopwatches back at a start after an end that was not Exit (the
// window manager's close button, a logout, a kill, a crash): values of their own under the
// settings key, written when a run starts, stops, completes or changes its mode, never per tick.
//
//   nRunState_Timer1..3     integer: 0 idle, 1 counting down, 2 counting up
//   tZeroTime_Timer1..3     8 bytes: the wall-clock second at which the timer shows 00:00:00
//   nHeldValue_Timer1..3    integer: the seconds a stopped timer shows instead of its set
//                           value (a Stop part-way, a completion), -1 for none
//   nSeqPos                 integer: the sequence position
//   bNextTimerQuestion      flag: the sequence asks whether to start its timer at nSeqPos
//   bRunning_Stopwatch1..3  flag
//   tStartTime_Stopwatch1..3  8 bytes: the wall clock at Start, in milliseconds since 1970
//
// A stopwatch's reading at Start is its settings group (the Start stores it).
#include <array>
#include <cstdint>

#include "timers/ResumeRules.h"

struct StoredTimerRuns {
    std::array<TimerRun, kTimerCount> runs{};
    int seqPos = 1;
    bool asking = false;
    bool operator==(const StoredTimerRuns&) const = default;
};

// The three timers as they run or stand now, and the sequence position and question.
void StoreTimerRuns();
StoredTimerRuns LoadTimerRuns();

struct StopwatchRun {
    bool running = false;
    int64_t startedAtMs = 0;
};
// Stopwatch n (1..3).
void StoreStopwatchRun(int n, const StopwatchRun& run);
StopwatchRun LoadStopwatchRun(int n);

// Exit: nothing is left to resume.
void ClearRuns();
// Whether any stopwatch is stored as running.
bool AnyStopwatchRunStored();
