/*
 * Adds measuring, moving, resizing and hit testing to RECT. Changes are made in place on the
 * inherited edges.
 */
#pragma once
// A rectangle with the toolkit's helpers. Half-open: right and bottom lie outside.
#include <utility>

#include "platform/kernel/Rect.h"
#include "platform/toolkit/CPoint.h"
#include "platform/toolkit/CSize.h"

class CRect : public RECT {
  public:
    CRect() = default;
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& rc) : RECT(rc) {}  // NOLINT

    // Negative while left and right are swapped; NormalizeRect restores the order.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    BOOL PtInRect(POINT pt) const { return ::PtInRect(this, pt); }

    void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
    // Moves both opposite edges outwards: InflateRect(2, 3) makes the rectangle 4 wider and 6
    // taller.
    void InflateRect(int dx, int dy) { InflateRect(dx, dy, dx, dy); }
    void InflateRect(int l, int t, int r, int b) {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void NormalizeRect() {
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
    }
};
