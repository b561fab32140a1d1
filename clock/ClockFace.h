#pragma once
// The clock screen's rules, apart from the window: the hour shown, the digits that changed,
// the time text, the layouts and their font sizes.
#include <string>

#include "platform/kernel/Types.h"

constexpr int kClockDigitCells = 5;  // hour tens, hour units, colon, minute tens, minute units
constexpr int kColonShift = 15;

// Without the 24-hour setting 0 shows as 12 and 13..23 as 1..11.
int DisplayHour(int hour, bool twentyFourHour);

// Cells whose digit differs between two readings (bit i = cell i); the colon never changes.
unsigned ChangedDigitCells(int prevHour, int prevMinute, int hour, int minute);

// "09:05": hour and minute, two digits each.
std::wstring ClockTimeText(int hour, int minute);

// The digital layout when only the digital clock is chosen; the analog one otherwise.
bool DigitalLayout(bool digital, bool analog);

// The digit cells at top `top` (0, or 28 below the appointments box).
void DigitCells(int top, RECT cells[kClockDigitCells]);
RECT DateRect(bool digitalLayout);
// Screens at least this high show the layout as it stands; lower ones fit it into their room.
constexpr int kLayoutScreenHeight = 320;
// `rc` fitted into the room above `roomBottom`: its bottom no lower than the room's, its top
// moved up (not above 0) so that text `textHeight` high ends inside the room.
RECT FitIntoRoom(RECT rc, int textHeight, int roomBottom);
// Where the analog layout draws its digital time.
constexpr RECT kAnalogTimeArea = {35, 3, 200, 200};

int TimePoints(bool digitalLayout, bool showAppointments);
int DatePoints(bool digitalLayout);
// Font height for `points` at `pixelsPerInch`: negative, truncated toward zero.
LONG FontHeight(int pixelsPerInch, int points);
// The date pattern of a layout: the day name above month and day, or all on one line.
const wchar_t* DatePattern(bool digitalLayout);
