#pragma once
// Every setting lives in a process-wide value named after its registry value, and moves between
// memory and the registry key Software\Vorlix in numbered groups.
#include "platform/kernel/Types.h"

// Clock flags (group 7) and clock options (group 21)
extern bool b24HourClk;
extern bool bClkStartup;
extern int iNumAppts;
extern int iRefreshTime;
extern bool bClkFirstNonZeroAppt;
extern bool bClkInclZeroLenAppts;
extern bool bClkRecurringAppts;
extern bool bClkShowNextAppt;
extern bool bClkAnalogClock;
extern bool bClkDigitalClock;
extern bool bClkFaceSilver;
extern bool bClkShow2ndHand;

// Alarm options (group 10) and timer modes (groups 11..15)
extern bool bRepeatAlarm;
extern bool bVibrateAlarm;
extern int iLedNum;
extern bool bCountUp;
extern bool bSequentialTimers;
extern bool bSequentialTimersPopup;
extern bool bUseNotifications;
extern bool bRepeatTimers;
extern bool bNormalTimers;

// Stopwatch options (groups 16..19)
extern bool bBeepOnLastLap;
extern bool bHWBtn3;
extern bool bHWBtn4;
extern int timer_thread_priority;

// Colours, one channel each; not part of any group.
extern int TimerRColor, TimerGColor, TimerBColor;
extern int StopwatchRColor, StopwatchGColor, StopwatchBColor;
extern int ClockRColor, ClockGColor, ClockBColor;

constexpr int kFirstGroup = 1;
constexpr int kLastGroup = 21;

void LoadSettings(int group);
// A new start of the application tells a settings file that cannot be saved again.
void ResetSettingsReports();
void SaveSettings(int group);
// The timers screen's start: colour defaults, then the nine colour values.
void LoadColours();
// The three screens' background colours.
enum class ScreenColour { Timers = 0, Stopwatches = 1, Clock = 2 };
// The colour a screen has when its values are absent.
COLORREF DefaultColour(ScreenColour screen);
// A colour picked in a settings dialog, into memory and at once into the key (red, green, blue);
// "Automatic" stands for the screen's default colour. Returns the colour now in force.
COLORREF StorePickedColour(ScreenColour screen, COLORREF picked);
COLORREF TimerColour();
COLORREF StopwatchColour();
COLORREF ClockColour();
