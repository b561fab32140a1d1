#pragma once
// Every setting lives in a process-wide value named after its registry value, and moves between
// memory and the registry key Software\Vorlix in numbered groups.
#include "platform/kernel/Types.h"

// Clock flags and clock options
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

// Alarm options and timer modes
extern bool bRepeatAlarm;
extern bool bVibrateAlarm;
extern int iLedNum;
extern bool bCountUp;
extern bool bSequentialTimers;
extern bool bSequentialTimersPopup;
extern bool bUseNotifications;
extern bool bRepeatTimers;
extern bool bNormalTimers;

// Stopwatch options
extern bool bBeepOnLastLap;
extern bool bHWBtn3;
extern bool bHWBtn4;
extern int timer_thread_priority;

// Colours, one channel each; not part of any group.
extern int TimerRColor, TimerGColor, TimerBColor;
extern int StopwatchRColor, StopwatchGColor, StopwatchBColor;
extern int ClockRColor, ClockGColor, ClockBColor;

// The groups in which settings move, numbered as the store has always numbered them.
enum class SettingsGroup : int {
    Timer1 = 1,  // the timers' set values
    Timer2 = 2,
    Timer3 = 3,
    Stopwatch1 = 4,  // the stopwatches' readings
    Stopwatch2 = 5,
    Stopwatch3 = 6,
    ClockFlags = 7,
    AlarmSounds = 8,  // the timers' and the clock alarm's sound files
    AlarmFlags = 9,
    AlarmOptions = 10,
    CountUp = 11,
    SequentialTimers = 12,
    TimerOptions = 13,  // the sequence's confirmation and the notification bubble
    RepeatTimers = 14,
    NormalTimers = 15,
    PaceLapAlarm = 16,
    HardButton3 = 17,
    HardButton4 = 18,
    ThreadPriority = 19,  // the stopwatch timing threads'
    Empty = 20,           // holds no value
    ClockOptions = 21,
};
constexpr SettingsGroup kFirstGroup = SettingsGroup::Timer1;
constexpr SettingsGroup kLastGroup = SettingsGroup::ClockOptions;

// The group of timer `number` (1..3): its set value.
constexpr SettingsGroup TimerGroup(int number) {
    return static_cast<SettingsGroup>(static_cast<int>(SettingsGroup::Timer1) + number - 1);
}
static_assert(TimerGroup(3) == SettingsGroup::Timer3);

void LoadSettings(SettingsGroup group);
// A new start of the application tells a settings file that cannot be saved again.
void ResetSettingsReports();
void SaveSettings(SettingsGroup group);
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
