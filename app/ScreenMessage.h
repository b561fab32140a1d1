#pragma once
#include "platform/user/Messages.h"

// The screen message: always posted; wParam carries the action code, lParam its argument. A
// code means what its receiver makes of it: 1 is stopwatch 1's update on the timers and the
// stopwatch screens, and the relayed clock tick on the clock screen.
constexpr UINT WM_SCREENMSG = WM_USER + 100;

enum ScreenCode : WPARAM {
    kScreenStopwatch1 = 1,
    kScreenStopwatch2 = 2,
    kScreenStopwatch3 = 3,
    kScreenClockThread = 4,
    kScreenAppointmentsRead = 5,  // the appointment reader has an answer
    kScreenClockRefresh = 1,      // to the clock screen: the clock thread's tick, relayed
    kScreenShown = 10,
    kScreenClockEnd = 11,
    kScreenClockStartup = 12,
    kScreenClockSettingsBefore = 13,
    kScreenClockSettingsAfter = 14,
    kScreenClockAppointments = 15,  // to the clock screen: the reader's answer, relayed
    kScreenTimersBar = 100,
    kScreenShowClock = 101,
    kScreenShowStopwatch = 102,
    kScreenSequenceButtons = 201,
    kScreenAllStartButtons = 202,
    kScreenTakeHotKeys = 204,
    kScreenRelayClockBefore = 205,
    kScreenRelayClockAfter = 206,
    kScreenWriteLapFile = 220,
};

// Stopwatch n's update (n = 1..3) carries the stopwatch's number as its code.
constexpr ScreenCode StopwatchUpdateCode(int n) {
    return static_cast<ScreenCode>(kScreenStopwatch1 + static_cast<WPARAM>(n) - 1);
}
constexpr int StopwatchOfCode(WPARAM code) {
    return static_cast<int>(code - kScreenStopwatch1) + 1;
}
static_assert(StopwatchUpdateCode(2) == kScreenStopwatch2 &&
              StopwatchUpdateCode(3) == kScreenStopwatch3);

// Posted by the single-instance listener when the program is started again.
constexpr UINT WM_ACTIVATEINSTANCE = WM_USER + 101;
// Posted by the timers screen to itself: a sequence resumed at start asks about its next timer
// once the screen is up (wParam: that timer's number).
constexpr UINT WM_ASKNEXTTIMER = WM_USER + 102;
// The window that receives WM_ACTIVATEINSTANCE (the main window while it exists).
void SetActivationTarget(HWND wnd);
