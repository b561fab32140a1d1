/*
 * Holds the arithmetic behind a timer row: where its characters sit, how a value becomes text, how
 * elapsed seconds move it and how a tap edits it. The functions keep no state of their own and
 * work on the TimerState or numbers passed in. One numbering of the eight cells ties them
 * together: bit i of a returned mask, rectangle i and character i of the text mean the same place.
 * A tap goes through HitTest, which only classifies the point, and then ApplyTap, which edits the
 * field. ApplyElapsed steps the value and compares the texts before and after to find the cells to
 * repaint.
 */
#include "timers/TimerMath.h"

#include <cwchar>

namespace {

constexpr int kSpacing = 10;

struct CellEdges {
    int left, right;
};
// The left edges come to 10, 32, 44, 56, 78, 90, 102 and 124. Spacing is taken off the left edge
// only, so cells overlap and widen to the right; OnPaint centres each character, which therefore
// moves left by half of what is subtracted.
constexpr CellEdges kCellEdges[kDigitCells] = {
    {10, 38},
    {32, 60},
    {54 - kSpacing, 82},
    {2 * (38 - kSpacing), 104},
    {2 * (49 - kSpacing), 126},
    {3 * (40 - kSpacing), 148},
    {142 - 4 * kSpacing, 170},
    {4 * (41 - kSpacing), 192},
};

// Values up to 9 get a leading 0, and one above 99 takes three characters, which pushes later
// fields out of their cells.
void AppendField(std::wstring& text, int value) {
    wchar_t buffer[16];
    std::swprintf(buffer, 16, value <= 9 ? L"0%d" : L"%d", value);
    text += buffer;
}

// Tap zones along x: each is (last x of the zone, what it edits).
struct Zone {
    int lastX;  // inclusive upper bound
    TapField field;
    bool tens;
};
// Must stay in ascending order, because HitTest takes the first zone whose lastX is not below x.
// The bounds come to 10, 37, 59, 66, 93, 115, 122, 149 and 171, so x = 100 falls in the ones of
// the minutes.
constexpr Zone kZones[] = {
    {10, TapField::None, false},
    {37, TapField::Hours, true},
    {59, TapField::Hours, false},
    {76 - kSpacing, TapField::None, false},
    {103 - kSpacing, TapField::Minutes, true},
    {125 - kSpacing, TapField::Minutes, false},
    {2 * (71 - kSpacing), TapField::None, false},
    {2 * (85 - kSpacing) - 1, TapField::Seconds, true},
    {2 * (96 - kSpacing) - 1, TapField::Seconds, false},
};

// Returns a reference so that ApplyTap edits the timer in place. None would fall to the seconds
// here, so the caller must rule it out first.
int& FieldOf(TimerState& timer, TapField field) {
    switch (field) {
        case TapField::Hours:
            return timer.nHrs;
        case TapField::Minutes:
            return timer.nMin;
        default:
            return timer.nSecs;
    }
}

// The time since zero of a value that counted down past it.
void TimeSinceZero(TimerState& timer) {
    // Only the hours are negative after the borrows in ApplyElapsed. For -1:59:57 the sum is -3600
    // + 3540 + 57 = -3, so 3 seconds have passed since zero.
    const int past = -(timer.nHrs * 3600 + timer.nMin * 60 + timer.nSecs);
    timer.nHrs = past / 3600;
    timer.nMin = past / 60 % 60;
    timer.nSecs = past % 60;
}

int TensCell(TapField field) {
    return field == TapField::Hours     ? kHoursTens
           : field == TapField::Minutes ? kMinutesTens
                                        : kSecondsTens;
}

}  // namespace

// OnPreset indexes this table with the command id less the timer's first preset id, so the order
// must match the menu's commands.
const Preset kPresets[kPresetCount] = {
    {0, 0, 15, L"00:00:15"}, {0, 0, 20, L"00:00:20"}, {0, 0, 30, L"00:00:30"},
    {0, 1, 0, L"00:01:00"},  {0, 1, 30, L"00:01:30"}, {0, 2, 0, L"00:02:00"},
    {0, 3, 0, L"00:03:00"},  {0, 5, 0, L"00:05:00"},  {0, 10, 0, L"00:10:00"},
    {0, 15, 0, L"00:15:00"}, {0, 20, 0, L"00:20:00"}, {0, 30, 0, L"00:30:00"},
    {0, 45, 0, L"00:45:00"}, {1, 0, 0, L"01:00:00"},  {1, 30, 0, L"01:30:00"},
    {2, 0, 0, L"02:00:00"},
};

void SetDigitCells(TimerState& timer, int rowTop) {
    for (int i = 0; i < kDigitCells; ++i)
        timer.rcDigits[i] =
            RECT{kCellEdges[i].left, rowTop, kCellEdges[i].right, rowTop + kRowHeight};
}

std::wstring FormatTimerText(int hrs, int min, int secs) {
    std::wstring text;
    AppendField(text, hrs);
    text += L':';
    AppendField(text, min);
    text += L':';
    AppendField(text, secs);
    return text;
}

// From 00:01:00 to 00:00:59 characters 4, 6 and 7 differ, which gives the mask 0xD0. The colons
// are not compared.
unsigned ChangedCells(int oldHrs, int oldMin, int oldSecs, int hrs, int min, int secs) {
    const std::wstring before = FormatTimerText(oldHrs, oldMin, oldSecs);
    const std::wstring after = FormatTimerText(hrs, min, secs);
    unsigned mask = 0;
    for (int cell : kValueCells) {
        const wchar_t a = cell < static_cast<int>(before.size()) ? before[cell] : 0;
        const wchar_t b = cell < static_cast<int>(after.size()) ? after[cell] : 0;
        // A different length means a field gained or lost a character and the rest shifted, so the
        // six value cells are then marked together.
        if (a != b || before.size() != after.size()) mask |= 1u << cell;
    }
    return mask;
}

TickOutcome ApplyElapsed(TimerState& timer, int64_t elapsed, bool countUpMode) {
    TickOutcome outcome;
    const int oldHrs = timer.nHrs, oldMin = timer.nMin, oldSecs = timer.nSecs;
    const int h = static_cast<int>(elapsed / 3600);
    const int m = static_cast<int>((elapsed / 60) % 60);
    const int s = static_cast<int>(elapsed % 60);
    // Counting up starts from zero and then sticks through bCountingUp; a timer with time left
    // still counts down first.
    if (countUpMode && (timer.bCountingUp || timer.ShowsZero())) {
        timer.bCountingUp = true;
        timer.nHrs += h;
        timer.nMin += m;
        timer.nSecs += s;
        // One carry per field is enough: two values of at most 59 plus a carry make at most 119.
        // Seconds go first because they can push the minutes over.
        if (timer.nSecs > 59) {
            timer.nSecs -= 60;
            timer.nMin += 1;
        }
        if (timer.nMin > 59) {
            timer.nMin -= 60;
            timer.nHrs += 1;
        }
        outcome.countUpLimit = timer.nHrs > 59;
    } else {
        timer.nHrs -= h;
        timer.nMin -= m;
        timer.nSecs -= s;
        if (timer.nSecs < 0) {
            timer.nSecs += 60;
            timer.nMin -= 1;
        }
        if (timer.nMin < 0) {
            timer.nMin += 60;
            timer.nHrs -= 1;
        }
        // Decided before the block below, which replaces the negative hours that show zero was
        // passed.
        outcome.completed = timer.nHrs <= -1 || timer.ShowsZero();
        if (timer.nHrs < 0) {
            if (countUpMode) {
                TimeSinceZero(timer);
            } else {
                timer.nHrs = timer.nMin = timer.nSecs = 0;
            }
        }
    }
    timer.nSnapSecs = timer.nSecs;
    timer.nSnapMin = timer.nMin;
    timer.nSnapHrs = timer.nHrs;
    outcome.changedCells =
        ChangedCells(oldHrs, oldMin, oldSecs, timer.nHrs, timer.nMin, timer.nSecs);
    return outcome;
}

void RememberStartValue(TimerState& timer) {
    timer.nStartHrs = timer.nHrs;
    timer.nStartMin = timer.nMin;
    timer.nStartSecs = timer.nSecs;
}

void RestoreStartValue(TimerState& timer) {
    timer.nHrs = timer.nStartHrs;
    timer.nMin = timer.nStartMin;
    timer.nSecs = timer.nStartSecs;
}

// The row's top line itself misses. For the row at 1, y from 2 to 19 is the upper half, which
// raises, and 20 to 39 the lower, which lowers. Past the last zone the field stays None.
TapTarget HitTest(int rowTop, int x, int y) {
    TapTarget target;
    if (rowTop < y && y < rowTop + 19)
        target.upper = true;
    else if (!(rowTop + 19 <= y && y < rowTop + kRowHeight))
        return target;
    for (const Zone& zone : kZones) {
        if (x <= zone.lastX) {
            target.field = zone.field;
            target.tens = zone.tens;
            return target;
        }
    }
    return target;
}

unsigned ApplyTap(TimerState& timer, const TapTarget& target) {
    if (target.field == TapField::None) return 0;
    int& value = FieldOf(timer, target.field);
    const int tensCell = TensCell(target.field);
    if (target.tens) {
        // The limits stop a change instead of wrapping or carrying: 49 becomes 59, while 50 stays
        // 50.
        if (target.upper && value < 50) value += 10;
        if (!target.upper && value > 9) value -= 10;
        return 1u << tensCell;
    }
    if (target.upper && value < 59) value += 1;
    if (!target.upper && value > 0) value -= 1;
    // A step of one can change the tens digit too, as from 9 to 10, so both cells are returned.
    return (1u << tensCell) | (1u << (tensCell + 1));
}
