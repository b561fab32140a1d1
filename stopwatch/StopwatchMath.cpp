#include "stopwatch/StopwatchMath.h"

#include <algorithm>
#include <cwchar>

namespace {

struct CellEdges {
    int left, right;
};
// From the first colon on, the cells widen and overlap, which narrows the gaps around ":" and
// "." (each character is centred in its cell).
constexpr CellEdges kCellEdges[kStopwatchCells] = {
    {5, 27}, {26, 48}, {37, 69}, {48, 90}, {69, 111}, {80, 132}, {91, 153}, {112, 174}, {123, 195},
};
constexpr CellEdges kTenthsEdges = {165, 216};
constexpr int kUpperHalf = 19;

constexpr int64_t kDayMs = 24 * 3600 * 1000;

void Cap(StopwatchState& sw, StopwatchStep& step) {
    sw.nHrs = 23;
    sw.nMin = 59;
    sw.nSecs = 59;
    sw.nTenthSecs = 999;
    step.tenthsText = L'9';
    step.capped = true;
}

int64_t StartOffsetMs(const StopwatchState& sw) {
    return ((sw.nStartHrs * 60 + sw.nStartMin) * 60 + sw.nStartSecs) * int64_t{1000} + sw.nStartMs;
}

// The tick count stops while the machine sleeps; the wall clock does not. What the wall clock
// moved beyond the tick count since the last look is added to the run and to the lap in
// progress. The wall clock going back (set back by the user) moves nothing.
void CatchUp(StopwatchState& sw, uint32_t now, int64_t wallMs) {
    const uint32_t tickGap = now - sw.dwLastTick;  // wrap-safe
    const int64_t missed = (wallMs - sw.tLastWallMs) - tickGap;
    sw.dwLastTick = now;
    sw.tLastWallMs = wallMs;
    sw.dwCorrectionMs = 0;
    if (missed < kCatchUpMs) return;
    // More than a day caps the run anyway; bounded, the lap's 32-bit arithmetic holds.
    const int64_t added = std::min(missed, kDayMs);
    sw.nMissedMs += added;
    sw.dwLapRefTick -= static_cast<DWORD>(added);
    sw.dwCorrectionMs = static_cast<DWORD>(added);
}

// One row of the tap table: the x range, the field, its step and the bounds of raising and
// lowering, and the cells to repaint.
struct TapZone {
    int firstX, lastX;
    int StopwatchState::*field;
    int step;
    int raiseBelow;  // raise only while the value is below this
    int lowerAbove;  // lower only while the value is above this
    unsigned cells;
};
constexpr TapZone kTapZones[] = {
    {6, 26, &StopwatchState::nHrs, 10, 14, 9, 1u << 0},
    {27, 47, &StopwatchState::nHrs, 1, 23, 0, (1u << 1) | (1u << 0)},
    {48, 79, &StopwatchState::nMin, 10, 50, 9, 1u << 3},
    {80, 100, &StopwatchState::nMin, 1, 59, 0, (1u << 4) | (1u << 3)},
    {101, 132, &StopwatchState::nSecs, 10, 50, 9, 1u << 6},
    {133, 153, &StopwatchState::nSecs, 1, 59, 0, (1u << 7) | (1u << 6)},
};

}  // namespace

RECT StopwatchCell(int row, int cell) {
    const int top = kStopwatchRowTops[row];
    return RECT{kCellEdges[cell].left, top, kCellEdges[cell].right, top + kStopwatchRowHeight};
}

RECT TenthsFieldRect(int row) {
    const int top = kStopwatchRowTops[row];
    return RECT{kTenthsEdges.left, top, kTenthsEdges.right, top + kStopwatchRowHeight};
}

std::wstring FormatStopwatchText(int hrs, int min, int secs, int ms) {
    wchar_t buffer[48];
    std::swprintf(buffer, 48, L"%02d:%02d:%02d.%03d", hrs, min, secs, ms);
    return buffer;
}

unsigned ChangedStopwatchDigits(int oldHrs, int oldMin, int oldSecs, int hrs, int min, int secs) {
    const int before[3] = {oldHrs, oldMin, oldSecs};
    const int after[3] = {hrs, min, secs};
    unsigned cells = 0;
    for (int i = 0; i < 3; ++i) {
        if (before[i] / 10 != after[i] / 10) cells |= 1u << kStopwatchDigitCells[2 * i];
        if (before[i] % 10 != after[i] % 10) cells |= 1u << kStopwatchDigitCells[2 * i + 1];
    }
    return cells;
}

void BeginRun(StopwatchState& sw, uint32_t tick, int64_t wallMs) {
    sw.nStartHrs = sw.nHrs;
    sw.nStartMin = sw.nMin;
    sw.nStartSecs = sw.nSecs;
    sw.nStartMs = sw.nTenthSecs;
    sw.tStartWall = wallMs / 1000 - (wallMs % 1000 < 0);
    sw.tLastWallMs = wallMs;
    sw.dwLapRefTick = sw.dwTickRef = sw.dwLastTick = tick;
    sw.nMissedMs = 0;
}

StopwatchStep UpdateStopwatchValues(StopwatchState& sw, uint32_t now, int64_t wallMs) {
    StopwatchStep step;
    CatchUp(sw, now, wallMs);
    const int64_t reading = StartOffsetMs(sw) + (now - sw.dwTickRef) + sw.nMissedMs;
    const int oldTenths = sw.nTenthSecs / 100;
    if (reading >= kDayMs) {
        Cap(sw, step);
        return step;
    }
    const int64_t seconds = reading / 1000;
    sw.nTenthSecs = static_cast<int>(reading % 1000);
    sw.nSecs = static_cast<int>(seconds % 60);
    sw.nMin = static_cast<int>(seconds / 60 % 60);
    sw.nHrs = static_cast<int>(seconds / 3600);
    if (sw.nTenthSecs / 100 != oldTenths)
        step.tenthsText = static_cast<wchar_t>(L'0' + sw.nTenthSecs / 100);
    return step;
}

DWORD NextUpdateWaitMs(uint32_t tick) {
    constexpr DWORD kCycleMs = 387;
    const DWORD phase = tick % kCycleMs;
    DWORD point = 0;
    for (DWORD step : kUpdateCycleMs) {
        point += step;
        if (point > phase) return point - phase;
    }
    return kCycleMs - phase;  // not reached: the last point is the whole cycle
}

unsigned ApplyStopwatchTap(StopwatchState& sw, int row, int x, int y) {
    const int top = kStopwatchRowTops[row];
    const bool upper = y > top && y < top + kUpperHalf;
    const bool lower = y >= top + kUpperHalf && y < top + kStopwatchRowHeight;
    if (!upper && !lower) return 0;
    for (const TapZone& zone : kTapZones) {
        if (x < zone.firstX || x > zone.lastX) continue;
        int& value = sw.*zone.field;
        if (upper && value < zone.raiseBelow) value += zone.step;
        if (lower && value > zone.lowerAbove) value -= zone.step;
        return zone.cells;
    }
    return 0;
}

LapTime TakeLap(StopwatchState& sw, uint32_t tick, int64_t wallMs) {
    CatchUp(sw, tick, wallMs);
    sw.nLapCount += 1;
    const uint32_t lap = tick - sw.dwLapRefTick;  // wrap-safe
    sw.dwLapRefTick = tick;
    return LapTime{static_cast<int>((lap / 3600000) % 24), static_cast<int>((lap / 60000) % 60),
                   static_cast<int>((lap / 1000) % 60), static_cast<int>(lap % 1000)};
}

std::wstring FormatLapEntry(int stopwatch, int lapNumber, const LapTime& lap) {
    wchar_t buffer[96];
    std::swprintf(buffer, 96, L"(T%d) Lap %d - %02d:%02d:%02d.%03d", stopwatch, lapNumber, lap.nHrs,
                  lap.nMin, lap.nSecs, lap.nMs);
    return buffer;
}

DWORD PaceIntervalMs(const LapTime& lap) {
    const DWORD ms =
        static_cast<DWORD>(((lap.nHrs * 60 + lap.nMin) * 60 + lap.nSecs) * 1000 + lap.nMs);
    return ms < kShortestPaceMs ? kShortestPaceMs : ms;
}
