#include "clock/ClockFace.h"
#include "clock/ClockThread.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// In twelve-hour form both midnight and noon show 12, and 13 starts again at 1. The text pads both
// parts to two digits, so 13:05 becomes "01:05".
TEST(ClockFaceTest, HourShownInTwelveAndTwentyFourHourForm) {
    struct Case {
        int hour;
        bool h24;
        int shown;
    } cases[] = {{12, false, 12}, {0, false, 12}, {13, false, 1}, {23, false, 11},
                 {1, false, 1},   {0, true, 0},   {13, true, 13}, {12, true, 12}};
    for (const Case& c : cases) EXPECT_EQ(DisplayHour(c.hour, c.h24), c.shown) << c.hour << c.h24;
    EXPECT_EQ(ClockTimeText(DisplayHour(0, false), 30), L"12:30");
    EXPECT_EQ(ClockTimeText(DisplayHour(13, false), 5), L"01:05");
    EXPECT_EQ(ClockTimeText(DisplayHour(0, true), 30), L"00:30");
    EXPECT_EQ(ClockTimeText(23, 59), L"23:59");
}

TEST(ClockFaceTest, OnlyTheCellsOfChangedDigitsAreRepainted) {
    // Bit i stands for cell i counted from the left. 11:59 to 12:00 keeps the first digit, so bits
    // 1, 3 and 4 are set; 9:59 to 10:00 changes all four digits because 9 is shown as "09".
    constexpr unsigned kAll = 0b11011;  // the colon (cell 2) never changes
    struct Case {
        int prevHour, prevMinute, hour, minute;
        unsigned cells;
    } cases[] = {
        {9, 59, 10, 0, kAll},     {10, 0, 10, 1, 0b10000},
        {12, 59, 1, 0, kAll},  // twelve-hour form: 12:59 -> 01:00
        {10, 9, 10, 10, 0b11000}, {11, 59, 12, 0, 0b11010},
        {10, 1, 10, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChangedDigitCells(c.prevHour, c.prevMinute, c.hour, c.minute), c.cells)
            << c.prevHour << ":" << c.prevMinute << " -> " << c.hour << ":" << c.minute;
}

TEST(ClockFaceTest, LayoutsCellsAndFonts) {
    EXPECT_TRUE(DigitalLayout(true, false));
    EXPECT_FALSE(DigitalLayout(true, true));
    EXPECT_FALSE(DigitalLayout(false, true));
    EXPECT_FALSE(DigitalLayout(false, false));

    // Neighbouring cells overlap: the first ends at 59 while the second starts at 49.
    RECT cells[kClockDigitCells];
    DigitCells(28, cells);
    const RECT expected[] = {{0, 28, 59, 99},
                             {49, 28, 108, 99},
                             {83, 28, 157, 99},
                             {117, 28, 206, 99},
                             {166, 28, 255, 99}};
    for (int i = 0; i < kClockDigitCells; ++i) {
        EXPECT_EQ(cells[i].left, expected[i].left) << i;
        EXPECT_EQ(cells[i].top, 28);
        EXPECT_EQ(cells[i].right, expected[i].right) << i;
    }
    // Points become pixels as points * dpi / 72, so 66 at 96 dpi gives 88. The minus sign asks
    // Windows for character height instead of cell height.
    EXPECT_EQ(FontHeight(96, 66), -88);
    EXPECT_EQ(FontHeight(96, 20), -26);  // -26.67 truncated toward zero
    EXPECT_EQ(TimePoints(true, false), 66);
    EXPECT_EQ(TimePoints(true, true), 48);
    EXPECT_EQ(TimePoints(false, true), 20);
    EXPECT_EQ(DatePoints(true), 28);
}

// The date's rectangle on a screen lower than the layout: cut at the room's bottom, and moved
// up only when its text would not end inside the room.
TEST(ClockFaceTest, TheDateFitsIntoTheRoomAboveTheSoftKeyBar) {
    // In the third case the text would end at 146 + 50 = 196, below 188, so the top moves to 188 -
    // 50 = 138. In the fourth that sum gives -12, which is held at 0.
    struct Case {
        RECT rc;
        int textHeight, roomBottom;
        RECT fitted;
    } const cases[] = {
        {{0, 96, 230, 266}, 74, 268, {0, 96, 230, 266}},    // room enough: unchanged
        {{0, 96, 230, 266}, 74, 188, {0, 96, 230, 188}},    // text fits: only the bottom is cut
        {{5, 146, 230, 316}, 50, 188, {5, 138, 230, 188}},  // moved up to end at the room's bottom
        {{0, 96, 230, 266}, 200, 188, {0, 0, 230, 188}},    // never above the top
    };
    for (const Case& c : cases) {
        const RECT got = FitIntoRoom(c.rc, c.textHeight, c.roomBottom);
        EXPECT_EQ((std::array{got.left, got.top, got.right, got.bottom}),
                  (std::array{c.fitted.left, c.fitted.top, c.fitted.right, c.fitted.bottom}))
            << c.textHeight << " in " << c.roomBottom;
    }
}

}  // namespace

TEST(ClockThreadTest, WaitsUntilJustPastTheWallClocksNextSecondOrTheUpdatePointAfterIt) {
    // The stopwatches' update points are at 97, 193, 290 and 387 ms of each 387 of the tick
    // count; `phase` is where in those 387 ms the second turns (3870 = 10 x 387). Out of sight
    // the screen waits for the point after the second however far it is.
    const struct {
        int64_t wallMs;
        DWORD toSecond;
        uint32_t phase;
        DWORD wait;
        DWORD hiddenWait;
    } cases[] = {
        {1799020800000, 1002, 290, 1002, 1002},  // the second turns at a point
        {1799020800000, 1002, 289, 1003, 1003},  // one just after it
        {1799020800500, 502, 87, 512, 512},      // one 10 ms after the second
        {1799020800500, 502, 57, 542, 542},      // 40 ms after
        {1799020800500, 502, 56, 502, 543},      // 41 ms after: too late, the second itself
        {1799020800999, 3, 133, 3, 63},          // the next point 60 ms after the second
        {1799020800999, 3, 291, 3, 99},          // 96 ms after, the longest step
        {-1, 3, 133, 3, 63},                     // before 1970
    };
    for (const auto& c : cases) {
        const uint32_t tick = 3870 + c.phase - c.toSecond;
        EXPECT_EQ(ClockWaitMs(c.wallMs, tick, true), c.wait) << c.wallMs << " " << c.phase;
        EXPECT_EQ(ClockWaitMs(c.wallMs, tick, false), c.hiddenWait) << c.wallMs << " " << c.phase;
    }
}
