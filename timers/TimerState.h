#pragma once
#include <cstdint>

#include "platform/kernel/Types.h"

constexpr int kAlarmFileChars = 256;
constexpr int kSoundFolderChars = 1024;
constexpr int kTimerCount = 3;
constexpr int kStoppedSnapshot = 9999;
constexpr int kDigitCells = 8;

// One countdown timer: the value shown, its alarm, its tick and its controls.
struct TimerState {
    int nSecs = 0;
    int nMin = 1;
    int nHrs = 0;
    HANDLE hNotification = nullptr;
    bool bCountingUp = false;
    int nSnapSecs = kStoppedSnapshot;
    int nSnapMin = kStoppedSnapshot;
    int nSnapHrs = kStoppedSnapshot;
    wchar_t szAlarmFile[kAlarmFileChars] = L" ";
    int64_t tLast = 0;
    RECT rcDigits[kDigitCells] = {};
    wchar_t szSoundFolder[kSoundFolderChars] = L"";
    int nStartId = 0;
    int nAlarmCheckId = 0;
    int nSetId = 0;
    int nAlarmButtonId = 0;
    int32_t bAlarmSet = 0;
    int nTickId = 0;
    UINT_PTR nRunningTick = 0;
    int nNumber = 0;
    // The value of the last Start: what a repeat restarts from when no set value is stored.
    int nStartSecs = 0;
    int nStartMin = 1;
    int nStartHrs = 0;
    // Idle, showing what a Stop or a completion left rather than its set value.
    bool bHeld = false;

    bool Running() const { return nRunningTick != 0; }
    bool ShowsZero() const { return nHrs == 0 && nMin == 0 && nSecs == 0; }
    int64_t ShownSeconds() const { return int64_t{nHrs} * 3600 + nMin * 60 + nSecs; }
};

// The three timers in number order; created by the timers screen's initialisation, freed at Exit.
extern TimerState* g_aTimers[kTimerCount];
// The sequence position: the timer whose Start and Set buttons the sequence keeps enabled.
extern int g_nSeqPos;
// The sequence asks whether to start its timer at `g_nSeqPos`, and waits for the answer.
extern bool g_bNextTimerQuestion;
