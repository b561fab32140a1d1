#pragma once
#include "platform/user/Messages.h"

// The screen message: always posted; wParam carries the action code, lParam its argument.
constexpr UINT WM_SCREENMSG = WM_USER + 100;

enum ScreenCode : WPARAM {
    kScreenStopwatch1 = 1,
    kScreenStopwatch2 = 2,
    kScreenStopwatch3 = 3,
    kScreenClockThread = 4,
    kScreenShown = 10,
    kScreenClockEnd = 11,
    kScreenClockStartup = 12,
    kScreenClockSettingsBefore = 13,
    kScreenClockSettingsAfter = 14,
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

// Posted by the single-instance listener when the program is started again.
constexpr UINT WM_ACTIVATEINSTANCE = WM_USER + 101;
// The window that receives WM_ACTIVATEINSTANCE (the main window while it exists).
void SetActivationTarget(HWND wnd);
