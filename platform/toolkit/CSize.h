/*
 * Adds by-value sum, difference and equality to SIZE without fields of its own, so a plain SIZE
 * converts to it implicitly.
 */
#pragma once
#include "platform/kernel/Types.h"

class CSize : public SIZE {
  public:
    CSize() = default;
    CSize(int cx_, int cy_) : SIZE{cx_, cy_} {}
    CSize(SIZE s) : SIZE(s) {}  // NOLINT
    CSize operator+(SIZE o) const { return CSize(cx + o.cx, cy + o.cy); }
    CSize operator-(SIZE o) const { return CSize(cx - o.cx, cy - o.cy); }
    friend bool operator==(const CSize& a, const CSize& b) { return a.cx == b.cx && a.cy == b.cy; }
};
