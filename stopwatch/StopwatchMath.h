#pragma once
// Stopwatch arithmetic without a window: the ten-a-second update with its catch-up and drift
// rules, the cap, the tap editor, the digit cells, the lap arithmetic and the lap entry text.
// The stopwatch screen binds these to its controls.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/kernel/Types.h"
#include "stopwatch/StopwatchState.h"

// Cells of a row, left to right: hours tens and ones, ":", minutes, ":", seconds, ".".
constexpr int kStopwatchCells = 9;
constexpr int kStopwatchRowTops[kStopwatchCount] = {0, 65, 130};
constexpr int kStopwatchRowHeight = 39;
// The six cells that hold digits, tens and ones of hours, minutes and seconds.
constexpr int kStopwatchDigitCells[6] = {0, 1, 3, 4, 6, 7};

RECT StopwatchCell(int row, int cell);
RECT TenthsFieldRect(int row);

// "hh:mm:ss.fff", each field with a leading zero.
std::wstring FormatStopwatchText(int hrs, int min, int secs, int ms);
// Bit i set for each digit cell i whose digit differs between the old and the current values.
unsigned ChangedStopwatchDigits(int oldHrs, int oldMin, int oldSecs, int hrs, int min, int secs);

// The start of a run at tick count `tick` and wall clock `wallMs`: the reading shown becomes the
// start offset, and both clocks' references are taken.
void BeginRun(StopwatchState& sw, uint32_t tick, int64_t wallMs);

struct StopwatchStep {
    bool capped = false;                // reached 23:59:59.999: the stopwatch must stop
    std::optional<wchar_t> tenthsText;  // the tenths field's new character, when it changes
};
// The reading at tick count `now` and wall clock `wallMs`: the start offset and the time since
// Start by the tick count, with what the tick count missed while the machine slept (seen as
// the wall clock moving a second or more further than the tick count). Never ahead of the
// time passed and never backwards; a clock set back changes nothing.
StopwatchStep UpdateStopwatchValues(StopwatchState& sw, uint32_t now, int64_t wallMs);
// The tick count missed at least this much before it is caught up from the wall clock.
constexpr int64_t kCatchUpMs = 1000;

// Time-outs of a timing thread's waits, in turn: four updates take 387 ms.
constexpr DWORD kUpdateCycleMs[4] = {97, 96, 97, 97};
// The time-out of a timing thread's next wait at tick count `tick`: the next point of the
// cycle counted from tick 0 (97, 193, 290, 387, 484, ...). Every timing thread waits for the
// same points, so the running stopwatches' updates come together and wake the program once; a
// thread held up past a point waits for the next one.
DWORD NextUpdateWaitMs(uint32_t tick);

// What a tap at client (x, y) does to a stopped stopwatch in `row`: the changed value and the
// cells to repaint (0 when the tap is outside the row's digits).
unsigned ApplyStopwatchTap(StopwatchState& sw, int row, int x, int y);

// Counts a lap at tick count `tick` (wall clock `wallMs`) and returns its length; a sleep not
// yet caught up by an update is caught up first.
LapTime TakeLap(StopwatchState& sw, uint32_t tick, int64_t wallMs);
// "(T2) Lap 3 - 00:01:05.007"
std::wstring FormatLapEntry(int stopwatch, int lapNumber, const LapTime& lap);
// The pace-lap beep's interval for a lap: the whole lap, but never under a second, so that two
// quick presses do not restart the sound without a pause.
DWORD PaceIntervalMs(const LapTime& lap);
constexpr DWORD kShortestPaceMs = 1000;
