/*
 * Tests the set arithmetic of a region kept as a list of rectangles: adding, subtracting,
 * intersecting and moving. Area is compared with a count worked out by hand, and Disjoint confirms
 * that no pixel is held by two rectangles, which a plain sum of areas would count twice.
 * Rectangles are half-open, so right and bottom edges lie outside.
 */
#include "platform/gdi/Region.h"

#include <gtest/gtest.h>

namespace {

// Compares each pair once. Rectangles that only share an edge do not intersect, so neighbours
// count as disjoint.
bool Disjoint(const gdi::Region& r) {
    const auto& rects = r.Rects();
    for (size_t i = 0; i < rects.size(); ++i) {
        for (size_t j = i + 1; j < rects.size(); ++j) {
            RECT overlap;
            if (IntersectRect(&overlap, &rects[i], &rects[j])) return false;
        }
    }
    return true;
}

TEST(Region, UnionOfOverlappingRectsCountsSharedPixelsOnce) {
    gdi::Region r(RECT{0, 0, 10, 10});
    r.Add(RECT{5, 5, 15, 15});
    r.Add(RECT{2, 2, 4, 4});  // already inside
    EXPECT_TRUE(Disjoint(r));
    // The two squares share the 5 x 5 block from (5, 5) to (10, 10), and the small third rect adds
    // nothing: 175 pixels.
    EXPECT_EQ(r.Area(), 100 + 100 - 25);
    const RECT b = r.Bounds();
    EXPECT_EQ(b.left, 0);
    EXPECT_EQ(b.top, 0);
    EXPECT_EQ(b.right, 15);
    EXPECT_EQ(b.bottom, 15);
    EXPECT_TRUE(r.Contains({14, 14}));
    EXPECT_FALSE(r.Contains({14, 2}));
    EXPECT_FALSE(r.Contains({15, 15}));  // right and bottom are outside
}

TEST(Region, SubtractCutsAHoleAndIntersectKeepsTheOverlap) {
    gdi::Region r(RECT{0, 0, 10, 10});
    r.Subtract(RECT{3, 3, 6, 6});
    EXPECT_TRUE(Disjoint(r));
    EXPECT_EQ(r.Area(), 100 - 9);
    EXPECT_FALSE(r.Contains({4, 4}));
    // The first rect reaches out of the hole at (2, 2) and so touches the region; the second is
    // exactly the hole and touches nothing.
    EXPECT_TRUE(r.Intersects(RECT{2, 2, 4, 4}));
    EXPECT_FALSE(r.Intersects(RECT{3, 3, 6, 6}));

    r.Intersect(RECT{0, 0, 5, 10});
    // The left five columns hold 50 pixels, of which the hole takes columns 3 and 4 in rows 3 to
    // 5, so 6 are missing.
    EXPECT_EQ(r.Area(), 50 - 6);
    r.Subtract(RECT{-5, -5, 50, 50});
    EXPECT_TRUE(r.Empty());
    const RECT empty = r.Bounds();
    EXPECT_TRUE(IsRectEmpty(&empty));
}

TEST(Region, OffsetMovesAndRegionOperationsAgree) {
    gdi::Region a(RECT{0, 0, 4, 4});
    a.Offset(10, 20);
    EXPECT_TRUE(a.Contains({10, 20}));
    EXPECT_FALSE(a.Contains({0, 0}));

    gdi::Region cells;  // the same square built from four cells
    cells.Add(RECT{10, 20, 12, 22});
    cells.Add(RECT{12, 20, 14, 22});
    cells.Add(RECT{10, 22, 12, 24});
    cells.Add(RECT{12, 22, 14, 24});
    EXPECT_TRUE(cells.SameArea(a));
    EXPECT_EQ(cells.Rects().size(), 1u);  // neighbours merge

    gdi::Region other(RECT{12, 0, 40, 40});
    cells.Intersect(other);
    // Only columns 12 and 13 of the square remain, 2 x 4 pixels. The separate pixel then makes 9,
    // and cutting column 12 over four rows leaves 5.
    EXPECT_EQ(cells.Area(), 8);
    cells.Add(gdi::Region(RECT{0, 0, 1, 1}));
    cells.Subtract(gdi::Region(RECT{12, 20, 13, 24}));
    EXPECT_EQ(cells.Area(), 5);
    EXPECT_TRUE(Disjoint(cells));
}

// A few cells are kept inside the region, more on the heap: the same answers either side of the
// move, for copies too, and after the region shrinks back.
TEST(Region, ManySeparateCellsAndCopiesOfThem) {
    gdi::Region grid;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) grid.Add(RECT{x * 4, y * 4, x * 4 + 2, y * 4 + 2});
    EXPECT_EQ(grid.Rects().size(), 25u);
    EXPECT_EQ(grid.Area(), 25 * 4);
    const gdi::Region copy = grid;
    // The third row of cells covers y = 8 and 9, so the cut at 10 removes 15 whole cells and
    // splits none. The copy taken before must not notice.
    grid.Subtract(RECT{0, 0, 20, 10});  // the first three rows of cells
    EXPECT_EQ(grid.Area(), 10 * 4);
    EXPECT_TRUE(Disjoint(grid));
    EXPECT_FALSE(grid.Contains({0, 0}));
    EXPECT_TRUE(grid.Contains({16, 16}));
    EXPECT_EQ(copy.Area(), 25 * 4);
    EXPECT_TRUE(copy.Contains({0, 0}));
    grid.Clear();
    grid.Add(RECT{1, 1, 3, 3});
    grid.Add(RECT{3, 1, 5, 3});
    EXPECT_EQ(grid.Rects().size(), 1u);
    EXPECT_EQ(grid.Area(), 8);
}

TEST(Region, EmptyRectsAddNothing) {
    gdi::Region r;
    r.Add(RECT{5, 5, 5, 10});
    // Right and bottom lie before left and top here; such an inverted rect counts as empty, like
    // the one of zero width above.
    r.Add(RECT{5, 5, 2, 2});
    EXPECT_TRUE(r.Empty());
}

}  // namespace
