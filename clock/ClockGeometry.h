#pragma once
// Where the analog clock's hands point: dial values in minute units (0 at twelve, 60 a turn).
#include "platform/kernel/Types.h"

struct HandAngle {
    float degrees;  // counter-clockwise from three o'clock, 0..360
    float radians;
    float cosTheta;
    float sinTheta;
};

HandAngle ValueToAngle(int value);

struct DialPoint {
    short x;
    short y;
    friend bool operator==(const DialPoint&, const DialPoint&) = default;
};

// The point at `radius` along `angle` from the centre (y grows downward), truncated.
DialPoint PointAtRadius(float cx, float cy, const HandAngle& angle, double radius);

// The hour hand's dial value: five units an hour, one more every twelve minutes.
int HourHandValue(int hour, int minute);

// Near three and nine o'clock the hand runs across rows, so its body lines spread vertically.
bool BodySpreadsVertically(int value);

// The four ends of a hand's body lines around its base point.
void BodyLineEnds(DialPoint base, int value, DialPoint ends[4]);

// Radii of the hands, in pixels from the centre.
constexpr double kHandBase = 5;
constexpr double kMinuteTip = 39, kMinuteBody = 35;
constexpr double kHourTip = 28, kHourBody = 24;
constexpr double kSecondTip = 35;

struct DialLine {
    DialPoint from;
    DialPoint to;
};

// The anti-aliased lines of one hand, in the order they are drawn.
struct HandLines {
    int count = 0;
    DialLine lines[5];
};

// An hour or minute hand: tip to base, then the body from radius `body` to the four ends.
HandLines PointedHand(float cx, float cy, int value, double tip, double body);
// The second hand: two lines side by side, the second one pixel to the right.
HandLines SecondHand(float cx, float cy, int value);
// Every pixel that drawing the lines may touch: the box of their ends (the second pixel of each
// anti-aliased pair stays inside it too).
RECT HandBounds(const HandLines& hand);
