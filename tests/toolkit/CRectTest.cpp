/*
 * Checks the rectangle arithmetic of CRect and which edges count as inside, with each expected
 * rectangle written out as left, top, right and bottom.
 */
#include "platform/toolkit/CRect.h"

#include <gtest/gtest.h>

namespace {

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(CRect, GeometryHelpers) {
    CRect rc(10, 20, 50, 80);
    EXPECT_EQ(40, rc.Width());
    EXPECT_EQ(60, rc.Height());

    rc.OffsetRect(5, -5);
    EXPECT_TRUE(SameRect(CRect(15, 15, 55, 75), rc));
    rc.InflateRect(1, 2);
    EXPECT_TRUE(SameRect(CRect(14, 13, 56, 77), rc));
    rc.DeflateRect(1, 2);
    EXPECT_TRUE(SameRect(CRect(15, 15, 55, 75), rc));
    // Both pairs of edges are the wrong way round, so normalizing has to swap left with right and
    // top with bottom.
    CRect turned(10, 10, 0, 0);
    turned.NormalizeRect();
    EXPECT_TRUE(SameRect(CRect(0, 0, 10, 10), turned));
}

TEST(CRect, HalfOpen) {
    CRect rc(0, 0, 10, 10);
    EXPECT_TRUE(rc.PtInRect(POINT{0, 0}));
    EXPECT_TRUE(rc.PtInRect(POINT{9, 9}));
    EXPECT_FALSE(rc.PtInRect(POINT{10, 5}));
    EXPECT_FALSE(rc.PtInRect(POINT{5, 10}));
}

}  // namespace
