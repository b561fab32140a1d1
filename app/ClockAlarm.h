#pragma once
#include "platform/kernel/Types.h"
#include "timers/TimerState.h"

// The clock's alarm record: its values only travel with their settings groups.
struct ClockAlarm {
    wchar_t szAlarmFile[kAlarmFileChars] = L" ";
    wchar_t szSoundFolder[kSoundFolderChars] = L"";
    int32_t bAlarmSet = 0;
};

extern ClockAlarm* g_pClockAlarm;
