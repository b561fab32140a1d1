#include "clock/AntialiasedLine.h"

#include <gtest/gtest.h>

#include <array>

#include "clock/ClockGeometry.h"

#include "tests/gdi/Fixtures.h"

namespace {

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

using gditest::kWhite;
constexpr COLORREF kBlack = RGB(0, 0, 0);

struct Canvas {
    gditest::Screen screen;
    CDC dc;
    explicit Canvas(int size = 20) : screen(size, size) { dc.Attach(*screen); }
    ~Canvas() { dc.Detach(); }
    void Line(int x0, int y0, int x1, int y1, COLORREF c = kBlack) {
        DrawAntialiasedLine(&dc, static_cast<short>(x0), static_cast<short>(y0),
                            static_cast<short>(x1), static_cast<short>(y1), c);
    }
};

// Horizontal, vertical and exactly diagonal lines are solid: every pixel on the line has the
// line's colour and nothing beside it changes.
TEST(AntialiasedLineTest, StraightLinesAreDrawnWithoutBlending) {
    struct Case {
        int x0, y0, x1, y1, pixels;
    } cases[] = {{2, 5, 12, 5, 11}, {12, 5, 2, 5, 11},  {4, 2, 4, 15, 14},
                 {4, 15, 4, 2, 14}, {2, 2, 12, 12, 11}, {12, 2, 2, 12, 11}};
    for (const Case& c : cases) {
        Canvas canvas;
        canvas.Line(c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(canvas.screen.Count(kBlack), c.pixels) << c.x0 << "," << c.y0;
        EXPECT_EQ(canvas.screen.Count(kBlack) + canvas.screen.Count(kWhite), 400);
        EXPECT_EQ(canvas.screen.At(c.x0, c.y0), kBlack);
        EXPECT_EQ(canvas.screen.At(c.x1, c.y1), kBlack);
    }
}

// A shallow line blends each column's pair of pixels with weights that add up to one.
TEST(AntialiasedLineTest, SlopedLinesShareEachStepBetweenTwoPixels) {
    Canvas canvas;
    canvas.Line(0, 0, 10, 3);
    EXPECT_EQ(canvas.screen.At(0, 0), kBlack);
    EXPECT_EQ(canvas.screen.At(10, 3), kBlack);
    // Step 19660 of 65536: the first column's pixel keeps 76 of white, the one below 179.
    EXPECT_EQ(canvas.screen.At(1, 0), RGB(76, 76, 76));
    EXPECT_EQ(canvas.screen.At(1, 1), RGB(179, 179, 179));
    for (int x = 1; x < 10; ++x) {
        int sum = 0;
        for (int y = 0; y < 5; ++y) sum += 255 - GetRValue(canvas.screen.At(x, y));
        EXPECT_EQ(sum, 255) << "column " << x;
    }
}

// A steep line runs its pairs across columns; drawn upward it is the same line.
TEST(AntialiasedLineTest, SteepLinesAreTheSameInEitherDirection) {
    Canvas down, up;
    down.Line(3, 1, 7, 15);
    up.Line(7, 15, 3, 1);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(down.screen.At(x, y), up.screen.At(x, y)) << x << "," << y;
    for (int y = 2; y < 15; ++y) {
        int sum = 0;
        for (int x = 0; x < 20; ++x) sum += 255 - GetRValue(down.screen.At(x, y));
        EXPECT_EQ(sum, 255) << "row " << y;
    }
}

// A line lighter than the picture takes the reversed weights: the darker value stays where the
// darker line would have put its lighter one.
TEST(AntialiasedLineTest, ALightLineOnADarkPictureReversesTheWeights) {
    Canvas canvas;
    canvas.dc.FillSolidRect(0, 0, 20, 20, kBlack);
    canvas.Line(0, 0, 10, 3, kWhite);
    EXPECT_EQ(canvas.screen.At(1, 0), RGB(179, 179, 179));
    EXPECT_EQ(canvas.screen.At(1, 1), RGB(76, 76, 76));
}

// A repaint covers a moved hand by its bounds: every pixel that drawing it changes lies inside,
// at every dial value of every hand.
TEST(AntialiasedLineTest, EveryHandStaysInsideItsBounds) {
    const auto hands = [](int value) {
        return std::array{PointedHand(50, 50, value, kMinuteTip, kMinuteBody),
                          PointedHand(50, 50, value, kHourTip, kHourBody),
                          SecondHand(50, 50, value)};
    };
    for (int value = -1; value <= 62; ++value) {
        for (const HandLines& hand : hands(value)) {
            Canvas canvas(100);
            for (int i = 0; i < hand.count; ++i)
                canvas.Line(hand.lines[i].from.x, hand.lines[i].from.y, hand.lines[i].to.x,
                            hand.lines[i].to.y);
            const RECT ink = canvas.screen.Ink();
            const RECT bounds = HandBounds(hand);
            RECT both;
            UnionRect(&both, &ink, &bounds);
            ASSERT_FALSE(IsRectEmpty(&ink)) << value;
            EXPECT_TRUE(SameRect(both, bounds)) << "value " << value;
        }
    }
}

}  // namespace
