/*
 * Compares two readings of the analog dial and turns their differences into rectangles to repaint.
 * ChangedAreas asks SameDial first and looks at the hands one by one only when the dial and its
 * centre agree. The hands' boxes come from the same line geometry that places the hands, so they
 * follow any change of the radii.
 */
#include "clock/AnalogReading.h"

#include "clock/ClockGeometry.h"

namespace {

HandLines MinuteHandOf(const AnalogReading& r) {
    return PointedHand(r.cx, r.cy, r.minute, kMinuteTip, kMinuteBody);
}

HandLines HourHandOf(const AnalogReading& r) {
    return PointedHand(r.cx, r.cy, r.hour, kHourTip, kHourBody);
}

}  // namespace

// A reading not yet shown equals nothing, not even another such reading, which forces a full first
// paint. Day and date font count only while the date window is visible.
bool SameDial(const AnalogReading& a, const AnalogReading& b) {
    return a.shown && b.shown && a.faceId == b.faceId && a.dateId == b.dateId &&
           a.client.cx == b.client.cx && a.client.cy == b.client.cy &&
           a.background == b.background && a.showDate == b.showDate &&
           (!a.showDate || (a.day == b.day && a.dateFont == b.dateFont));
}

bool SameStill(const AnalogReading& a, const AnalogReading& b) {
    return SameDial(a, b) && a.cx == b.cx && a.cy == b.cy && a.minute == b.minute &&
           a.hour == b.hour;
}

std::vector<RECT> ChangedAreas(const AnalogReading& before, const AnalogReading& after) {
    // The centre is not part of SameDial, yet moving it shifts every hand, so it is tested here as
    // well.
    if (!SameDial(before, after) || before.cx != after.cx || before.cy != after.cy)
        return {RECT{0, 0, after.client.cx, after.client.cy}};
    std::vector<RECT> areas;
    // A hand that moved repaints where it was and where it is; whatever lies under or over it
    // there is drawn again with it.
    if (before.minute != after.minute) {
        areas.push_back(HandBounds(MinuteHandOf(before)));
        areas.push_back(HandBounds(MinuteHandOf(after)));
    }
    if (before.hour != after.hour) {
        areas.push_back(HandBounds(HourHandOf(before)));
        areas.push_back(HandBounds(HourHandOf(after)));
    }
    // While the hand is hidden in both readings its value is ignored: going from 10 to 11 adds
    // nothing. Switching it off adds only the old box.
    const bool secondMoved = before.showSecondHand != after.showSecondHand ||
                             (after.showSecondHand && before.second != after.second);
    if (secondMoved) {
        if (before.showSecondHand)
            areas.push_back(HandBounds(SecondHand(before.cx, before.cy, before.second)));
        if (after.showSecondHand)
            areas.push_back(HandBounds(SecondHand(after.cx, after.cy, after.second)));
    }
    return areas;
}
