/*
 * Rectangle arithmetic on half-open rectangles, where right and bottom lie just outside, plus a
 * scaling helper. Intersection and union rely on IsRectEmpty to decide which inputs and results
 * count.
 */
#include "platform/kernel/Rect.h"

#include <algorithm>
#include <cstdint>

BOOL SetRect(RECT* rc, int left, int top, int right, int bottom) {
    if (!rc) return FALSE;
    *rc = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(RECT* rc) {
    return SetRect(rc, 0, 0, 0, 0);
}

BOOL CopyRect(RECT* dst, const RECT* src) {
    if (!dst || !src) return FALSE;
    *dst = *src;
    return TRUE;
}

BOOL IsRectEmpty(const RECT* rc) {
    // Null, zero size and reversed edges all count as empty.
    return !rc || rc->right <= rc->left || rc->bottom <= rc->top;
}

BOOL EqualRect(const RECT* a, const RECT* b) {
    // Compares coordinates only, so two empty rectangles at different places are unequal; a null
    // on either side gives FALSE.
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right &&
           a->bottom == b->bottom;
}

BOOL PtInRect(const RECT* rc, POINT pt) {
    return rc && pt.x >= rc->left && pt.x < rc->right && pt.y >= rc->top && pt.y < rc->bottom;
}

BOOL OffsetRect(RECT* rc, int dx, int dy) {
    if (!rc) return FALSE;
    rc->left += dx;
    rc->right += dx;
    rc->top += dy;
    rc->bottom += dy;
    return TRUE;
}

// Negative amounts shrink: 0..8 with dx -5 becomes 5..3, which counts as empty.
BOOL InflateRect(RECT* rc, int dx, int dy) {
    if (!rc) return FALSE;
    rc->left -= dx;
    rc->right += dx;
    rc->top -= dy;
    rc->bottom += dy;
    return TRUE;
}

BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b) {
    // Built in a local first, so `dst` may be one of the inputs. Rectangles that only touch, 0..10
    // and 10..20, give 10..10 and hence no intersection.
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&r)) {
        *dst = RECT{};
        return FALSE;
    }
    *dst = r;
    return TRUE;
}

BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b) {
    // An empty input is left out; otherwise an all-zero rectangle would stretch the union to the
    // origin.
    if (IsRectEmpty(a)) {
        *dst = IsRectEmpty(b) ? RECT{} : *b;
    } else if (IsRectEmpty(b)) {
        *dst = *a;
    } else {
        *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top),
                    std::max(a->right, b->right), std::max(a->bottom, b->bottom)};
    }
    return !IsRectEmpty(dst);
}

int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) return -1;
    // The product of two ints fits in 64 bits. Half the divisor is then added away from zero
    // before the truncating division: 5 * 1 / 2 gives (5 + 1) / 2 = 3, and -5 gives -3.
    const int64_t p = static_cast<int64_t>(number) * numerator;
    // Rounds half away from zero, as the handheld's MulDiv does.
    const int64_t half = (denominator > 0 ? denominator : -denominator) / 2;
    const int64_t q = (p >= 0) == (denominator > 0) ? (p + (p >= 0 ? half : -half)) / denominator
                                                    : (p + (p >= 0 ? half : -half)) / denominator;
    return static_cast<int>(q);
}
