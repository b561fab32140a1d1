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
