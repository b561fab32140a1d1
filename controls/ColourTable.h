#pragma once
// The colours the colour popup offers, in cell order (row by row, eight to a row), and the value
// that stands for a screen's default colour.
#include "platform/kernel/Types.h"

constexpr COLORREF kAutomaticColour = 0xFF000000;

struct ColourTableEntry {
    const wchar_t* name;  // kept with the colour; the popup shows colours only
    COLORREF colour;
};

inline constexpr int kColourTableSize = 40;
extern const ColourTableEntry kColourTable[kColourTableSize];

// The first cell with `colour`, or -1.
int FindColourCell(COLORREF colour);
