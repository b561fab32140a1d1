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

// The start of a run: the start offset, both wall-clock references and both tick references.
void BeginRun(StopwatchState& sw, uint32_t tick, int64_t wall);

struct StopwatchStep {
    bool capped = false;                // reached 23:59:59.999: the stopwatch must stop
    std::optional<wchar_t> tenthsText;  // the tenths field's new character, when it changes
};
// One update at tick count `now` and wall clock `wall` (whole seconds).
StopwatchStep UpdateStopwatchValues(StopwatchState& sw, uint32_t now, int64_t wall);

// Time-outs of a timing thread's waits, in turn: four updates take 387 ms.
constexpr DWORD kUpdateCycleMs[4] = {97, 96, 97, 97};
// The time-out of a timing thread's next wait, `sinceStart` ms after its stopwatch's Start: the
// next point of the cycle counted from that Start (97, 193, 290, 387, 484, ... ms). Counting
// from the Start rather than from the end of each wait keeps the thread's time spent posting
// out of the cycle; a thread held up past a point waits for the next one.
DWORD NextUpdateWaitMs(uint32_t sinceStart);

// What a tap at client (x, y) does to a stopped stopwatch in `row`: the changed value and the
// cells to repaint (0 when the tap is outside the row's digits).
unsigned ApplyStopwatchTap(StopwatchState& sw, int row, int x, int y);

// Counts a lap at tick count `tick` and returns its length.
LapTime TakeLap(StopwatchState& sw, uint32_t tick);
// "(T2) Lap 3 - 00:01:05.007"
std::wstring FormatLapEntry(int stopwatch, int lapNumber, const LapTime& lap);
// The pace-lap beep's interval for a lap: the whole lap, but never under a second, so that two
// quick presses do not restart the sound without a pause.
DWORD PaceIntervalMs(const LapTime& lap);
constexpr DWORD kShortestPaceMs = 1000;
