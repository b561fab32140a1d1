#pragma once
// Where the colour popup's boxes and cells lie, how it stays on the screen, which cell a point
// hits and where the arrow keys move the highlight. No window is needed for any of it.
#include "platform/kernel/Types.h"

namespace colour_popup {

inline constexpr int kColumns = 8;
inline constexpr int kRows = 5;
inline constexpr int kCells = kColumns * kRows;
// Cell indexes beside the colours 0..39.
inline constexpr int kAutoCell = -3;
inline constexpr int kCancelCell = -2;
inline constexpr int kNoCell = -1;

// The side of a cell: 18 pixels, unless the margins leave too little colour inside.
int CellSide(int margin);

struct LayoutInput {
    int margin = 2;
    int cellSide = 18;
    SIZE autoCaption{};    // extents of the captions in the caption font
    SIZE cancelCaption{};  // a zero width means that box does not exist
    bool hasAuto = true;
    bool hasCancel = true;
    POINT origin{};  // the picker's bottom-left corner, screen pixels
    int pickerHeight = 0;
    int screenWidth = 240;
    int screenHeight = 320;
};

struct Layout {
    int margin = 0;
    int cellSide = 0;
    bool hasAuto = false;
    bool hasCancel = false;
    RECT window{};     // screen pixels
    RECT autoBox{};    // client pixels
    RECT cancelBox{};  // client pixels
    int gridTop = 0;   // client y of the first row

    RECT Cell(int index) const;
    // The cell or box under a client point; kNoCell outside them all.
    int HitTest(POINT client) const;
};

Layout LayOut(const LayoutInput& in);

// The cell the highlight moves to from `current` on an arrow key; `current` for other keys.
int NextCell(UINT key, int current, bool hasAuto, bool hasCancel);

}  // namespace colour_popup
