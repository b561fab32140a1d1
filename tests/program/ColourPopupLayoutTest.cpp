// The colour popup's geometry and key moves, without a window.
#include <gtest/gtest.h>

#include "controls/ColourPopupLayout.h"
#include "platform/user/Messages.h"

using namespace colour_popup;

namespace {

// Describes a popup with both boxes, whose flags are left at their defaults. `origin` is where the
// popup's top left corner should go; `pickerHeight` matters when it has to open above instead.
LayoutInput Both(POINT origin, int pickerHeight = 20) {
    LayoutInput in;
    in.autoCaption = SIZE{50, 13};
    in.cancelCaption = SIZE{34, 13};
    in.origin = origin;
    in.pickerHeight = pickerHeight;
    return in;
}

}  // namespace

TEST(ColourPopupKeys, MovesFollowTheTableWithAndWithoutTheBoxes) {
    constexpr int A = kAutoCell, C = kCancelCell, N = kNoCell;
    struct Case {
        UINT key;
        int from;
        bool hasAuto, hasCancel;
        int to;
    };
    // The grid has 40 cells, numbered 0 to 39 in five rows of eight. Up and down move by 8, so 3
    // leads to 11, while 35 would lead to 43 and leaves the grid for Cancel. Left and right move
    // by 1. Auto, grid and Cancel form a ring; with no boxes, going down from 35 lands on 0 and
    // not on the top of its column.
    const Case cases[] = {
        // Both boxes.
        {VK_DOWN, A, true, true, 0},
        {VK_DOWN, C, true, true, A},
        {VK_DOWN, 3, true, true, 11},
        {VK_DOWN, 35, true, true, C},
        {VK_UP, A, true, true, C},
        {VK_UP, C, true, true, 39},
        {VK_UP, 11, true, true, 3},
        {VK_UP, 3, true, true, A},
        {VK_RIGHT, A, true, true, 0},
        {VK_RIGHT, C, true, true, A},
        {VK_RIGHT, 7, true, true, 8},
        {VK_RIGHT, 39, true, true, C},
        {VK_LEFT, A, true, true, C},
        {VK_LEFT, C, true, true, 39},
        {VK_LEFT, 8, true, true, 7},
        {VK_LEFT, 0, true, true, A},
        {VK_DOWN, N, true, true, C},
        {VK_RIGHT, N, true, true, C},
        {VK_UP, N, true, true, A},
        {VK_LEFT, N, true, true, A},
        // One box or none: off the grid wraps to the other box or the far end.
        {VK_DOWN, 35, true, false, A},
        {VK_DOWN, 35, false, false, 0},
        {VK_UP, 3, false, true, C},
        {VK_UP, 3, false, false, 39},
        {VK_UP, A, true, false, 39},
        {VK_DOWN, C, false, true, 0},
        {VK_RIGHT, 39, false, false, 0},
        {VK_LEFT, 0, false, false, 39},
        // Other keys leave the highlight.
        {VK_TAB, 5, true, true, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextCell(c.key, c.from, c.hasAuto, c.hasCancel), c.to)
            << "key " << c.key << " from " << c.from << " auto " << c.hasAuto << " cancel "
            << c.hasCancel;
}

TEST(ColourPopupLayout, BothBoxesFrameTheGridAndHitsFindCellsAndBoxes) {
    const Layout l = LayOut(Both(POINT{40, 60}));
    // 8 x 18 cells and 2-pixel margins; each box adds its caption height plus margins.
    const int box = 13 + 4 * 2 + 2;
    // The width is 4 + 144 = 148. A box is 23 high, so the height is 4 + 90 + 2 * 29 = 152.
    EXPECT_EQ(l.window.right - l.window.left, 2 * 2 + 8 * 18);
    EXPECT_EQ(l.window.bottom - l.window.top, 2 * 2 + 5 * 18 + 2 * (3 * 2 + box));
    EXPECT_EQ(l.window.left, 40);
    EXPECT_EQ(l.window.top, 60);
    EXPECT_EQ(l.autoBox.top, 2);
    // One box and its margins come before the grid, which puts it at 2 + 23 + 4 = 29.
    EXPECT_EQ(l.gridTop, 2 + box + 2 * 2);
    EXPECT_GE(l.cancelBox.top, l.Cell(39).bottom);

    auto centre = [](RECT rc) { return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}; };
    EXPECT_EQ(l.HitTest(centre(l.autoBox)), kAutoCell);
    EXPECT_EQ(l.HitTest(centre(l.cancelBox)), kCancelCell);
    for (int cell : {0, 7, 8, 26, 39}) EXPECT_EQ(l.HitTest(centre(l.Cell(cell))), cell);
    // A point just past the end of the first row must not count as cell 8, which begins the second
    // row.
    EXPECT_EQ(l.HitTest(POINT{l.Cell(7).right + 1, centre(l.Cell(7)).y}), kNoCell);
    EXPECT_EQ(l.HitTest(POINT{0, 0}), kNoCell);
}

TEST(ColourPopupLayout, StaysOnTheScreenAndOpensAboveWhenTheBottomIsNear) {
    // Starting at 200, a width of 148 would end at 348, so the window is moved left until its
    // right edge is at 240.
    const Layout right = LayOut(Both(POINT{200, 40}));
    EXPECT_EQ(right.window.right, 240);
    const Layout above = LayOut(Both(POINT{10, 280}, 20));
    const int height = above.window.bottom - above.window.top;
    // The window is 152 high, so its top goes to 280 - 152 - 20 = 108. Taking off the picker's
    // height as well keeps the popup from covering the picker.
    EXPECT_EQ(above.window.top, 280 - height - 20);
    EXPECT_EQ(above.window.bottom, 260);  // the picker's top

    LayoutInput wide = Both(POINT{0, 0});
    wide.autoCaption.cx = 200;  // a caption wider than the grid widens the window
    // The caption's 200 and a margin of 2 on each side replace the grid's 148.
    EXPECT_EQ(LayOut(wide).window.right, 204);
    LayoutInput none = Both(POINT{0, 0});
    // Without boxes their space goes too: the grid starts right after the margin and the height
    // falls to 94.
    none.hasAuto = none.hasCancel = false;
    const Layout bare = LayOut(none);
    EXPECT_EQ(bare.gridTop, 2);
    EXPECT_EQ(bare.window.bottom, 2 * 2 + 5 * 18);
    EXPECT_EQ(CellSide(2), 18);
    EXPECT_EQ(CellSide(6), 19);
}
