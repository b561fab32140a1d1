/*
 * Checks the rectangle arithmetic of CRect, its half-open containment rule and its conversion to a
 * writable RECT pointer, all on literal coordinates.
 */
#include "platform/toolkit/CRect.h"

#include <gtest/gtest.h>

namespace {

TEST(CRect, GeometryHelpers) {
    CRect rc(10, 20, 50, 80);
    EXPECT_EQ(40, rc.Width());
    EXPECT_EQ(60, rc.Height());
    EXPECT_EQ(CPoint(30, 50), rc.CenterPoint());
    EXPECT_EQ(CPoint(10, 20), rc.TopLeft());
    EXPECT_EQ(CPoint(50, 80), rc.BottomRight());

    rc.OffsetRect(5, -5);
    EXPECT_EQ(CRect(15, 15, 55, 75), rc);
    rc.InflateRect(1, 2);
    EXPECT_EQ(CRect(14, 13, 56, 77), rc);
    // The four arguments move left, top, right and bottom inwards, starting from the previous
    // result, so right is 56 - 3 = 53 and bottom is 77 - 4 = 73.
    rc.DeflateRect(1, 2, 3, 4);
    EXPECT_EQ(CRect(15, 15, 53, 73), rc);
}

TEST(CRect, HalfOpenAndEmpty) {
    CRect rc(0, 0, 10, 10);
    EXPECT_TRUE(rc.PtInRect(CPoint(0, 0)));
    EXPECT_TRUE(rc.PtInRect(CPoint(9, 9)));
    EXPECT_FALSE(rc.PtInRect(CPoint(10, 5)));
    EXPECT_FALSE(rc.PtInRect(CPoint(5, 10)));
    EXPECT_FALSE(rc.IsRectEmpty());
    // Zero and negative widths both count as empty.
    EXPECT_TRUE(CRect(5, 5, 5, 9).IsRectEmpty());
    EXPECT_TRUE(CRect(5, 5, 4, 9).IsRectEmpty());

    RECT* raw = rc;  // passes where the system wants a RECT*
    raw->right = 3;
    EXPECT_EQ(3, rc.Width());
    EXPECT_EQ(CRect(1, 1, 3, 3), CRect(0, 0, 3, 3) & CRect(1, 1, 5, 5));
}

}  // namespace
