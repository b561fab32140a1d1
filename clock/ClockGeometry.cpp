/*
 * Turns dial values into the pixel lines of the clock's hands and into the boxes that enclose
 * them. ValueToAngle gives the direction, PointAtRadius finds pixels along it, and PointedHand and
 * SecondHand join these into lines that HandBounds can measure. The functions keep no state, so
 * equal arguments give equal lines.
 */
#include "clock/ClockGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

// The dial's own value of pi; the hands are placed with exactly this one.
constexpr double kPi = 3.1415926535;

}  // namespace

// Six degrees a unit, clockwise from the top: 0 gives 90, 15 gives 0, and 20 gives -30, which
// becomes 330.
HandAngle ValueToAngle(int value) {
    HandAngle a{};
    a.degrees = static_cast<float>(90.0 - 6.0 * value);
    // One added turn is enough for the values of a full dial: 59 gives -264 and then 96.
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

// 14:30 gives 5 * 2 + 30 / 12 = 12. Noon gives 60 rather than 0, which ValueToAngle turns into the
// same 90 degrees.
int HourHandValue(int hour, int minute) {
    if (hour > 12) hour -= 12;
    if (hour > 12) hour -= 12;
    return 5 * hour + minute / 12;
}

bool BodySpreadsVertically(int value) {
    return (value >= 10 && value <= 20) || (value >= 40 && value <= 50);
}

// Offset 0 is left out because the tip line already ends on the base. For a base of (100, 50) and
// value 15 the ends lie at y 48, 49, 51 and 52, all with x 100.
void BodyLineEnds(DialPoint base, int value, DialPoint ends[4]) {
    static constexpr short kOffsets[4] = {-2, -1, 1, 2};
    const bool vertical = BodySpreadsVertically(value);
    for (int i = 0; i < 4; ++i) {
        ends[i] = vertical ? DialPoint{base.x, static_cast<short>(base.y + kOffsets[i])}
                           : DialPoint{static_cast<short>(base.x + kOffsets[i]), base.y};
    }
}

// One tip line and four body lines fill HandLines exactly; another line would need a larger array.
HandLines PointedHand(float cx, float cy, int value, double tip, double body) {
    const HandAngle angle = ValueToAngle(value);
    const DialPoint base = PointAtRadius(cx, cy, angle, kHandBase);
    const DialPoint from = PointAtRadius(cx, cy, angle, body);
    HandLines hand;
    hand.lines[hand.count++] = {PointAtRadius(cx, cy, angle, tip), base};
    DialPoint ends[4];
    BodyLineEnds(base, value, ends);
    for (const DialPoint& to : ends) hand.lines[hand.count++] = {from, to};
    return hand;
}

HandLines SecondHand(float cx, float cy, int value) {
    const HandAngle angle = ValueToAngle(value);
    const DialPoint tip = PointAtRadius(cx, cy, angle, kSecondTip);
    const DialPoint base = PointAtRadius(cx, cy, angle, kHandBase);
    HandLines hand;
    hand.lines[hand.count++] = {tip, base};
    hand.lines[hand.count++] = {{static_cast<short>(tip.x + 1), tip.y},
                                {static_cast<short>(base.x + 1), base.y}};
    return hand;
}

RECT HandBounds(const HandLines& hand) {
    if (hand.count == 0) return RECT{};
    const DialPoint first = hand.lines[0].from;
    // Right and bottom lie one past the last pixel, as RECT expects: a line from (10, 20) to (10,
    // 50) gives {10, 20, 11, 51}, never an empty width.
    RECT box{first.x, first.y, first.x + 1, first.y + 1};
    for (int i = 0; i < hand.count; ++i) {
        for (const DialPoint& p : {hand.lines[i].from, hand.lines[i].to}) {
            box.left = std::min<LONG>(box.left, p.x);
            box.top = std::min<LONG>(box.top, p.y);
            box.right = std::max<LONG>(box.right, p.x + 1);
            box.bottom = std::max<LONG>(box.bottom, p.y + 1);
        }
    }
    return box;
}
