#pragma once
// The text screens paint themselves (the timers' and stopwatches' digits, the clock's time and
// date): no window holds it, so while accessibility is on every DrawText into a dialog is kept,
// by the dialog and the rectangle it was laid out in, and read back as runs of adjacent cells.
#include <string>
#include <vector>

#include "platform/kernel/Types.h"

namespace shell {

struct TextRun {
    std::wstring text;
    RECT screen{};
};

// Starts and stops keeping what is drawn (stopping forgets it).
void KeepPaintedText(bool keep);
// The runs painted into `dialog`, top to bottom and left to right: pieces on one line whose
// rectangles touch or overlap read as one.
std::vector<TextRun> PaintedRuns(HWND dialog);

}  // namespace shell
