#include "clock/ClockGeometry.h"

#include <gtest/gtest.h>

namespace {

TEST(ClockGeometryTest, DialValuesBecomeAnglesFromThreeOClock) {
    struct Case {
        int value;
        float degrees;
    } cases[] = {{0, 90}, {15, 0}, {30, 270}, {32, 258}, {45, 180}, {59, 96}, {-1, 96}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ValueToAngle(c.value).degrees, c.degrees) << c.value;
    // The dial's pi is 3.1415926535, so straight up is not exactly a cosine of zero.
    const HandAngle up = ValueToAngle(0);
    EXPECT_FLOAT_EQ(up.radians, static_cast<float>(90 * 3.1415926535 / 180));
    EXPECT_FLOAT_EQ(up.sinTheta, 1.0f);
    EXPECT_NEAR(up.cosTheta, 0.0f, 1e-6f);
}

TEST(ClockGeometryTest, HandsAtThreeAndHalfPastSix) {
    // 3:00: minute hand straight up (the single-precision angle lies a hair past 90 degrees, so
    // its x truncates to 49), hour hand to the right.
    EXPECT_EQ(PointAtRadius(50, 50, ValueToAngle(0), 39), (DialPoint{49, 11}));
    EXPECT_EQ(HourHandValue(3, 0), 15);
    EXPECT_EQ(PointAtRadius(50, 50, ValueToAngle(15), 28), (DialPoint{78, 50}));
    // 6:30: hour value 32, minute hand straight down.
    EXPECT_EQ(HourHandValue(6, 30), 32);
    EXPECT_EQ(PointAtRadius(50, 50, ValueToAngle(30), 39), (DialPoint{50, 89}));
    // Twelve o'clock counts 60 and points as 0 does.
    EXPECT_EQ(HourHandValue(12, 35), 62);
    EXPECT_EQ(HourHandValue(0, 35), 2);
    EXPECT_EQ(HourHandValue(23, 59), 59);
    EXPECT_EQ(PointAtRadius(50, 50, ValueToAngle(62), 28),
              PointAtRadius(50, 50, ValueToAngle(2), 28));
}

TEST(ClockGeometryTest, BodyLinesSpreadAcrossTheHand) {
    const DialPoint base{50, 45};
    DialPoint ends[4];
    for (int v : {10, 15, 20, 40, 50}) {
        BodyLineEnds(base, v, ends);
        EXPECT_EQ(ends[0], (DialPoint{50, 43})) << v;
        EXPECT_EQ(ends[3], (DialPoint{50, 47})) << v;
    }
    for (int v : {9, 21, 0, 30, 39, 51}) {
        BodyLineEnds(base, v, ends);
        EXPECT_EQ(ends[0], (DialPoint{48, 45})) << v;
        EXPECT_EQ(ends[1], (DialPoint{49, 45})) << v;
        EXPECT_EQ(ends[2], (DialPoint{51, 45})) << v;
        EXPECT_EQ(ends[3], (DialPoint{52, 45})) << v;
    }
}

}  // namespace
