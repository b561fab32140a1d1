#pragma once
// Timer arithmetic without a window: whole-second steps, the tap editor's hit test, the digit
// text and the presets. The timers screen binds these to its controls.
#include <array>
#include <cstdint>
#include <string>

#include "timers/TimerState.h"

// Cells of a row's eight characters: hours tens and ones, colon, minutes, colon, seconds.
enum DigitCell {
    kHoursTens = 0,
    kHoursOnes = 1,
    kColon1 = 2,
    kMinutesTens = 3,
    kMinutesOnes = 4,
    kColon2 = 5,
    kSecondsTens = 6,
    kSecondsOnes = 7
};
constexpr std::array<int, 6> kValueCells = {kHoursTens,   kHoursOnes,   kMinutesTens,
                                            kMinutesOnes, kSecondsTens, kSecondsOnes};
constexpr int kRowTops[kTimerCount] = {1, 99, 194};
constexpr int kRowHeight = 39;

// Fills a row's eight digit cells for its top y.
void SetDigitCells(TimerState& timer, int rowTop);

// "hh:mm:ss", each field with a leading 0 when it is 9 or less.
std::wstring FormatTimerText(int hrs, int min, int secs);
// Bit i set when character i differs between the two values' texts.
unsigned ChangedCells(int oldHrs, int oldMin, int oldSecs, int hrs, int min, int secs);

struct TickOutcome {
    unsigned changedCells = 0;
    bool completed = false;     // reached zero (or below) counting down
    bool countUpLimit = false;  // passed 59:59:59 counting up: the timer stops
};
// Applies `elapsed` whole seconds (>= 1) to a running timer, counting up when count-up mode is
// on and the timer counts up or shows zero. A timer never shows a negative time: counting down
// past zero stops at 00:00:00, or in count-up mode shows the time since zero (a gap of the wall
// clock can pass zero within one step).
TickOutcome ApplyElapsed(TimerState& timer, int64_t elapsed, bool countUpMode);

// Start remembers the value it starts from; a repeat with no set value stored comes back to it.
void RememberStartValue(TimerState& timer);
void RestoreStartValue(TimerState& timer);

// What a tap at (x, y) does to a row whose top is `rowTop`.
enum class TapField { None, Hours, Minutes, Seconds };
struct TapTarget {
    TapField field = TapField::None;
    bool tens = false;
    bool upper = false;
};
TapTarget HitTest(int rowTop, int x, int y);
// Changes the field as the tap says, keeping it in 0..59; returns the cells to repaint.
unsigned ApplyTap(TimerState& timer, const TapTarget& target);

struct Preset {
    int hrs, min, secs;
    const wchar_t* label;
};
constexpr int kPresetCount = 16;
extern const Preset kPresets[kPresetCount];
