/*
 * Set arithmetic on areas made of whole rectangles. Adding and subtracting go through two helpers:
 * AppendDifference cuts a rectangle into the parts outside another, and TryMerge glues neighbours
 * back together when Coalesce runs. The stored rectangles must never overlap, since Area sums them
 * without a check and SameArea relies on that sum.
 */
#include "platform/gdi/Region.h"

#include <algorithm>
#include <utility>

namespace gdi {

namespace {

// Appends the parts of `a` outside `b`: at most a band above, a band below and the two sides
// of the middle band.
void AppendDifference(const RECT& a, const RECT& b, RegionRects& out) {
    RECT overlap;
    if (!IntersectRect(&overlap, &a, &b)) {
        out.push_back(a);
        return;
    }
    // The bands above and below take the full width of `a` and the side pieces only the overlap's
    // rows, so the pieces never overlap. Taking {3, 3, 6, 6} from {0, 0, 10, 10} gives {0, 0, 10,
    // 3}, {0, 6, 10, 10}, {0, 3, 3, 6} and {6, 3, 10, 6}.
    if (a.top < overlap.top) out.push_back({a.left, a.top, a.right, overlap.top});
    if (overlap.bottom < a.bottom) out.push_back({a.left, overlap.bottom, a.right, a.bottom});
    if (a.left < overlap.left) out.push_back({a.left, overlap.top, overlap.left, overlap.bottom});
    if (overlap.right < a.right)
        out.push_back({overlap.right, overlap.top, a.right, overlap.bottom});
}

// Two rectangles that share a whole edge form one rectangle.
bool TryMerge(RECT& a, const RECT& b) {
    if (a.top == b.top && a.bottom == b.bottom && (a.right == b.left || b.right == a.left)) {
        a.left = std::min(a.left, b.left);
        a.right = std::max(a.right, b.right);
        return true;
    }
    if (a.left == b.left && a.right == b.right && (a.bottom == b.top || b.bottom == a.top)) {
        a.top = std::min(a.top, b.top);
        a.bottom = std::max(a.bottom, b.bottom);
        return true;
    }
    return false;
}

}  // namespace

Region::Region(const RECT& rc) {
    Add(rc);
}

void Region::Add(const RECT& rc) {
    if (IsRectEmpty(&rc)) return;
    RegionRects pieces;
    pieces.push_back(rc);
    for (const RECT& existing : m_rects) {
        RegionRects next;
        // Each existing rectangle trims what is left of the new one, so only pixels not yet
        // covered are appended; when nothing is left the region stays as it was.
        for (const RECT& piece : pieces) AppendDifference(piece, existing, next);
        pieces = std::move(next);
        if (pieces.empty()) return;
    }
    for (const RECT& piece : pieces) m_rects.push_back(piece);
    Coalesce();
}

void Region::Subtract(const RECT& rc) {
    if (IsRectEmpty(&rc)) return;
    RegionRects next;
    for (const RECT& r : m_rects) AppendDifference(r, rc, next);
    m_rects = std::move(next);
    Coalesce();
}

void Region::Intersect(const RECT& rc) {
    RegionRects next;
    for (const RECT& r : m_rects) {
        RECT overlap;
        if (IntersectRect(&overlap, &r, &rc)) next.push_back(overlap);
    }
    m_rects = std::move(next);
}

void Region::Add(const Region& other) {
    for (const RECT& r : other.m_rects) Add(r);
}

void Region::Subtract(const Region& other) {
    for (const RECT& r : other.m_rects) Subtract(r);
}

void Region::Intersect(const Region& other) {
    // Both sets are disjoint, so their pairwise overlaps are too.
    RegionRects next;
    for (const RECT& a : m_rects) {
        for (const RECT& b : other.m_rects) {
            RECT overlap;
            if (IntersectRect(&overlap, &a, &b)) next.push_back(overlap);
        }
    }
    m_rects = std::move(next);
    Coalesce();
}

void Region::Offset(int dx, int dy) {
    for (RECT& r : m_rects) OffsetRect(&r, dx, dy);
}

bool Region::Contains(POINT pt) const {
    return std::any_of(m_rects.begin(), m_rects.end(),
                       [&](const RECT& r) { return PtInRect(&r, pt); });
}

bool Region::Intersects(const RECT& rc) const {
    return std::any_of(m_rects.begin(), m_rects.end(), [&](const RECT& r) {
        RECT overlap;
        return IntersectRect(&overlap, &r, &rc) != FALSE;
    });
}

RECT Region::Bounds() const {
    RECT bounds{};
    // UnionRect ignores an empty operand, so the zeroed start does not pull the origin into the
    // bounds.
    for (const RECT& r : m_rects) UnionRect(&bounds, &bounds, &r);
    return bounds;
}

long long Region::Area() const {
    long long area = 0;
    for (const RECT& r : m_rects)
        area += static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
    return area;
}

bool Region::SameArea(const Region& other) const {
    Region common = *this;
    common.Intersect(other);
    // The overlap lies inside both regions, so it can equal both areas only when the regions are
    // the same; two areas of 100 that share 50 fail.
    return common.Area() == Area() && common.Area() == other.Area();
}

void Region::Coalesce() {
    bool merged = true;
    while (merged) {
        merged = false;
        // The search restarts after each merge because the grown rectangle may now share a whole
        // edge with one already passed over. Each merge removes a rectangle, so the loop ends.
        for (size_t i = 0; i < m_rects.size() && !merged; ++i) {
            for (size_t j = i + 1; j < m_rects.size(); ++j) {
                if (TryMerge(m_rects[i], m_rects[j])) {
                    m_rects.erase(j);
                    merged = true;
                    break;
                }
            }
        }
    }
}

}  // namespace gdi
