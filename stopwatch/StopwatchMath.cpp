#include "stopwatch/StopwatchMath.h"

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

void Cap(StopwatchState& sw, StopwatchStep& step) {
    sw.nHrs = 23;
    sw.nMin = 59;
    sw.nSecs = 59;
    sw.nTenthSecs = 999;
    step.tenthsText = L'9';
    step.capped = true;
}

void CarryUp(int& secs, int& min, int& hrs) {
    if (secs > 59) {
        secs -= 60;
        min += 1;
    }
    if (min > 59) {
        min -= 60;
        hrs += 1;
    }
}

// The wall clock's idea of the display; false when the clock was set back past the start, so
// that it has no idea to offer.
bool ExpectedValues(const StopwatchState& sw, int64_t wall, int& xH, int& xM, int& xS) {
    const int64_t d = wall - sw.tStartWall;
    xS = sw.nStartSecs + static_cast<int>(d % 60);
    xM = sw.nStartMin + static_cast<int>((d / 60) % 60);
    xH = sw.nStartHrs + static_cast<int>((d / 3600) % 24);
    CarryUp(xS, xM, xH);
    // A clock set back gives negative parts; borrow them from the next field up.
    if (xS < 0) {
        xS += 60;
        xM -= 1;
    }
    if (xM < 0) {
        xM += 60;
        xH -= 1;
    }
    return xH >= 0;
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

void BeginRun(StopwatchState& sw, uint32_t tick, int64_t wall) {
    sw.tLastWall = wall;
    sw.nStartHrs = sw.nHrs;
    sw.nStartMin = sw.nMin;
    sw.nStartSecs = sw.nSecs;
    sw.tStartWall = wall;
    sw.dwLapRefTick = sw.dwTickRef = tick;
}

StopwatchStep UpdateStopwatchValues(StopwatchState& sw, uint32_t now, int64_t wall) {
    StopwatchStep step;
    const uint32_t e = now - sw.dwTickRef;  // wrap-safe
    const int eH = static_cast<int>((e / 3600000) % 24);
    const int eM = static_cast<int>((e / 60000) % 60);
    const int eS = static_cast<int>((e / 1000) % 60);
    const int64_t gap = wall - sw.tLastWall;
    sw.tLastWall = wall;

    if (gap < 2) {
        sw.nTenthSecs += 100;
        sw.nSecs += eS;
        if (sw.nTenthSecs > 999) {
            sw.nSecs += 1;
            sw.nTenthSecs -= 1000;
        }
        sw.nMin += eM;
        sw.nHrs += eH;
        CarryUp(sw.nSecs, sw.nMin, sw.nHrs);
        sw.dwTickRef = now;
        sw.dwCorrectionMs = 0;
        step.tenthsText = static_cast<wchar_t>(L'0' + sw.nTenthSecs / 100);
    } else {
        // The machine slept (the tick count stood still) or the window thread was held up.
        sw.nHrs += static_cast<int>((gap / 3600) % 24);
        sw.nMin += static_cast<int>((gap / 60) % 60);
        sw.nSecs += static_cast<int>(gap % 60);
        sw.dwCorrectionMs = static_cast<DWORD>(gap * 1000);
        // The lap in progress spans the time the tick count missed (none when the window thread
        // was only held up). Moving its reference back keeps that time in the lap whenever it
        // is taken, not only before the next update.
        const int64_t missedMs = gap * 1000 - static_cast<int64_t>(e);
        if (missedMs > 0) sw.dwLapRefTick -= static_cast<DWORD>(missedMs);
        CarryUp(sw.nSecs, sw.nMin, sw.nHrs);
    }
    if (sw.nHrs > 23) {
        Cap(sw, step);
        return step;
    }

    int xH = 0, xM = 0, xS = 0;
    if (!ExpectedValues(sw, wall, xH, xM, xS)) {
        // The clock went back before the start: measure from the display as it stands.
        sw.nStartHrs = sw.nHrs;
        sw.nStartMin = sw.nMin;
        sw.nStartSecs = sw.nSecs;
        sw.tStartWall = wall;
        return step;
    }
    if (xH > 23) {
        Cap(sw, step);
        return step;
    }
    // The seconds are compared as a count, minutes and hours included: compared alone, a
    // display that has just passed a minute (0 against the wall clock's 59) would be pulled
    // back a second.
    const int shown = (sw.nHrs * 60 + sw.nMin) * 60 + sw.nSecs;
    const int expected = (xH * 60 + xM) * 60 + xS;
    if (shown - expected > 1 || expected - shown > 1) {
        sw.nTenthSecs = 0;
        sw.nSecs = xS;
        sw.nMin = xM;
        sw.nHrs = xH;
        step.tenthsText = L'0';
    }
    return step;
}

DWORD NextUpdateWaitMs(uint32_t sinceStart) {
    constexpr DWORD kCycleMs = 387;
    const DWORD phase = sinceStart % kCycleMs;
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

LapTime TakeLap(StopwatchState& sw, uint32_t tick) {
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
