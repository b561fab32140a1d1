/*
 * Converts dial values to angles, and angles to the pixel positions between which the analog clock
 * draws its hands; nothing is kept between calls.
 */
#include "clock/ClockGeometry.h"

#include <cmath>

namespace {

// The dial's own value of pi; the hands are placed with exactly this one.
constexpr double kPi = 3.1415926535;

}  // namespace

HandAngle ValueToAngle(int value) {
    HandAngle a{};
    a.degrees = static_cast<float>(90.0 - 6.0 * value);
    // Value 30 gives -90 and so 270; one added turn is enough for values up to 75.
    if (a.degrees < 0) a.degrees = a.degrees + 360;
    a.radians = static_cast<float>(a.degrees * kPi * (1.0 / 180.0));
    a.cosTheta = static_cast<float>(std::cos(static_cast<double>(a.radians)));
    a.sinTheta = static_cast<float>(std::sin(static_cast<double>(a.radians)));
    return a;
}

DialPoint PointAtRadius(float cx, float cy, const HandAngle& angle, double radius) {
    const double x = cx + radius * static_cast<double>(angle.cosTheta);
    const double y = cy - radius * static_cast<double>(angle.sinTheta);
    return {static_cast<short>(static_cast<int>(x)), static_cast<short>(static_cast<int>(y))};
}

// 15:30 gives 5 * 3 + 2 = 17. At twelve o'clock the result starts at 60, which ValueToAngle maps
// to the same angle as 0.
int HourHandValue(int hour, int minute) {
    if (hour > 12) hour -= 12;
    if (hour > 12) hour -= 12;
    return 5 * hour + minute / 12;
}

bool BodySpreadsVertically(int value) {
    return (value >= 10 && value <= 20) || (value >= 40 && value <= 50);
}

void BodyLineEnds(DialPoint base, int value, DialPoint ends[4]) {
    // Offset 0 is left out because DrawHand already draws a line to the base itself.
    static constexpr short kOffsets[4] = {-2, -1, 1, 2};
    const bool vertical = BodySpreadsVertically(value);
    for (int i = 0; i < 4; ++i) {
        ends[i] = vertical ? DialPoint{base.x, static_cast<short>(base.y + kOffsets[i])}
                           : DialPoint{static_cast<short>(base.x + kOffsets[i]), base.y};
    }
}
