/*
 * Turns a reading of the clock and the chosen layout into the text, rectangles and font sizes for
 * the clock screen, keeping no state: the caller holds the previous reading and passes it in.
 */
#include "clock/ClockFace.h"

#include <algorithm>
#include <cwchar>

int DisplayHour(int hour, bool twentyFourHour) {
    if (twentyFourHour) return hour;
    if (hour > 12) return hour - 12;
    return hour == 0 ? 12 : hour;
}

// 09:59 to 10:00 sets bits 0, 1, 3 and 4, which gives 27.
unsigned ChangedDigitCells(int prevHour, int prevMinute, int hour, int minute) {
    unsigned cells = 0;
    if (prevHour / 10 != hour / 10) cells |= 1u << 0;
    if (prevHour % 10 != hour % 10) cells |= 1u << 1;
    if (prevMinute / 10 != minute / 10) cells |= 1u << 3;
    if (prevMinute % 10 != minute % 10) cells |= 1u << 4;
    return cells;
}

std::wstring ClockTimeText(int hour, int minute) {
    wchar_t text[16];
    std::swprintf(text, 16, L"%02d:%02d", hour, minute);
    return text;
}

bool DigitalLayout(bool digital, bool analog) {
    return digital && !analog;
}

void DigitCells(int top, RECT cells[kClockDigitCells]) {
    // Each character is centred in its own cell; the cells overlap, and the colon and minutes
    // are pulled left by the colon shift while keeping their right edges.
    static constexpr LONG kLeft[kClockDigitCells] = {0, 49, 98 - kColonShift, 147 - 2 * kColonShift,
                                                     2 * (98 - kColonShift)};
    static constexpr LONG kRight[kClockDigitCells] = {59, 108, 157, 206, 255};
    for (int i = 0; i < kClockDigitCells; ++i) cells[i] = {kLeft[i], top, kRight[i], 99};
}

RECT DateRect(bool digitalLayout) {
    return digitalLayout ? RECT{0, 96, 230, 266} : RECT{5, 146, 230, 316};
}

// With `rc` from 96 to 266, text 80 high and a room ending at 150, the bottom becomes 150 and, as
// 96 + 80 passes it, the top moves up to 70.
RECT FitIntoRoom(RECT rc, int textHeight, int roomBottom) {
    if (rc.bottom > roomBottom) rc.bottom = roomBottom;
    if (rc.top + textHeight > roomBottom) rc.top = std::max(0, roomBottom - textHeight);
    return rc;
}

int TimePoints(bool digitalLayout, bool showAppointments) {
    if (!digitalLayout) return 20;
    return showAppointments ? 48 : 66;
}

int DatePoints(bool digitalLayout) {
    return digitalLayout ? 28 : 20;
}

// 28 points at 96 pixels an inch give -37.3, cut to -37; a negative height asks for the character
// height without internal leading.
LONG FontHeight(int pixelsPerInch, int points) {
    return static_cast<LONG>(pixelsPerInch * points * (-1.0 / 72));
}

const wchar_t* DatePattern(bool digitalLayout) {
    return digitalLayout ? L"ddd\nMMM dd" : L"ddd MMM dd";
}
