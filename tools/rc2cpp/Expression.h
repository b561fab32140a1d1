#pragma once
#include <cstdint>

#include "tools/rc2cpp/Cursor.h"

namespace rc2cpp {

// A style expression of a script: bits to set and, from "NOT name", bits to take away from the
// defaults. Applied left to right, so "NOT WS_VISIBLE | WS_VISIBLE" keeps the bit.
struct StyleBits {
    uint32_t set = 0;
    uint32_t clear = 0;
    uint32_t ApplyTo(uint32_t defaults) const { return (defaults & ~clear) | set; }
};

// Expressions over numbers and names: | & + - ~ NOT and parentheses.
StyleBits ParseStyle(Cursor& cursor);
int64_t ParseNumber(Cursor& cursor, const char* what);
// A coordinate, size or id that must fit a 16-bit signed field.
int ParseShort(Cursor& cursor, const char* what);

}  // namespace rc2cpp
