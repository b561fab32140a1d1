/*
 * Does the palette's arithmetic on plain numbers. LayOut turns caption sizes, picker position and
 * screen size into a Layout, and that object's Cell and HitTest share its margin, gridTop and
 * cellSide, so what is drawn and what is hit agree. NextCell works on cell indexes alone and needs
 * only to know which boxes exist.
 */
#include "controls/ColourPopupLayout.h"

#include <algorithm>

#include "platform/kernel/KeyCodes.h"

namespace colour_popup {
namespace {

bool Inside(const RECT& rc, POINT p) {
    return p.x >= rc.left && p.x < rc.right && p.y >= rc.top && p.y < rc.bottom;
}

constexpr int kLast = kCells - 1;

// Where a move that runs off the grid lands: the boxes in the given order of preference, else
// the colour cell at the far end.
int Beyond(bool firstIsCancel, bool hasAuto, bool hasCancel, int fallback) {
    // A forward move off the grid prefers Cancel, a backward one Automatic.
    if (firstIsCancel) {
        if (hasCancel) return kCancelCell;
        if (hasAuto) return kAutoCell;
    } else {
        if (hasAuto) return kAutoCell;
        if (hasCancel) return kCancelCell;
    }
    return fallback;
}

}  // namespace

int CellSide(int margin) {
    constexpr int kSide = 18;
    // What remains inside the margins must be at least 5 pixels: a margin of 5 leaves 6 and keeps
    // 18, while 6 would leave 4, so the side becomes 19.
    return kSide - 2 * margin - 2 < 5 ? 2 * margin + 7 : kSide;
}

RECT Layout::Cell(int index) const {
    // Index 10 is row 1, column 2; with margin 2 and side 18 its left edge is 38. The index must
    // be a colour cell, 0 to 39.
    const int row = index / kColumns;
    const int column = index % kColumns;
    const int left = margin + column * cellSide;
    const int top = gridTop + row * cellSide;
    return RECT{left, top, left + cellSide, top + cellSide};
}

int Layout::HitTest(POINT client) const {
    if (hasCancel && Inside(cancelBox, client)) return kCancelCell;
    if (hasAuto && Inside(autoBox, client)) return kAutoCell;
    const int x = client.x - margin;
    const int y = client.y - gridTop;
    // Tested before dividing, because -1 / 18 is 0 and a point in the margin would count as the
    // first row or column.
    if (x < 0 || y < 0) return kNoCell;
    const int row = y / cellSide;
    const int column = x / cellSide;
    if (row >= kRows || column >= kColumns) return kNoCell;
    return row * kColumns + column;
}

Layout LayOut(const LayoutInput& in) {
    Layout out;
    const int m = in.margin;
    const int s = in.cellSide;
    out.margin = m;
    out.cellSide = s;
    out.hasAuto = in.hasAuto;
    out.hasCancel = in.hasCancel;
    // Both boxes share one size, so adding the Cancel box cannot widen the window after autoBox
    // was set.
    const int boxWidth = static_cast<int>(std::max(in.autoCaption.cx, in.cancelCaption.cx)) + 2 * m;
    const int boxHeight =
        static_cast<int>(std::max(in.autoCaption.cy, in.cancelCaption.cy)) + 4 * m + 2;

    // With margin 2, side 18 and boxes 24 high, the height starts at 94; Automatic raises it to
    // 124, where the Cancel box begins, and Cancel to 154.
    int width = 2 * m + kColumns * s;
    int height = 2 * m + kRows * s;
    if (in.hasAuto) {
        width = std::max(width, boxWidth);
        out.autoBox = RECT{m, m, width - m, boxHeight + 2 * m};
        height += 2 * m + boxHeight + m;
    }
    if (in.hasCancel) {
        width = std::max(width, boxWidth);
        out.cancelBox = RECT{m, height, width - m, height + m + boxHeight};
        height += 2 * m + boxHeight + m;
    }
    out.gridTop = m + (in.hasAuto ? boxHeight + 2 * m : 0);

    int left = in.origin.x;
    int top = in.origin.y;
    // The left edge is corrected last, so a window wider than the screen starts at 0. Opening
    // above also skips the picker's height, as the origin is its bottom: origin 300, height 154
    // and picker 20 give top 126 and bottom 280.
    if (left + width > in.screenWidth) left = in.screenWidth - width;
    if (left < 0) left = 0;
    // Not enough room below the picker: open above it instead.
    if (top + height > in.screenHeight) top -= height + in.pickerHeight;
    out.window = RECT{left, top, left + width, top + height};
    return out;
}

int NextCell(UINT key, int current, bool hasAuto, bool hasCancel) {
    const bool none = current == kNoCell;
    switch (key) {
        case VK_DOWN:
        case VK_RIGHT:
            if (none) return Beyond(true, hasAuto, hasCancel, 0);
            if (current == kAutoCell) return 0;
            // With both boxes, moving right runs in a ring: 39, Cancel, Automatic, 0.
            if (current == kCancelCell) return hasAuto ? kAutoCell : 0;
            // Down from 35 would be 43, past the last cell, so it leaves the grid.
            if (key == VK_DOWN && current + kColumns <= kLast) return current + kColumns;
            if (key == VK_RIGHT && current < kLast) return current + 1;
            return Beyond(true, hasAuto, hasCancel, 0);
        case VK_UP:
        case VK_LEFT:
            if (none) return Beyond(false, hasAuto, hasCancel, kLast);
            if (current == kAutoCell) return hasCancel ? kCancelCell : kLast;
            if (current == kCancelCell) return kLast;
            // Up from the first row leaves the grid the same way, to Automatic if that box exists.
            if (key == VK_UP && current >= kColumns) return current - kColumns;
            if (key == VK_LEFT && current > 0) return current - 1;
            return Beyond(false, hasAuto, hasCancel, kLast);
        default:
            return current;
    }
}

}  // namespace colour_popup
