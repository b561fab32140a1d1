#pragma once
// What the analog clock's picture shows at one moment, and which parts of it change between two
// moments. Two readings that are equal give the same pixels.
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/kernel/Types.h"

struct AnalogReading {
    // False for the reading before the first paint: everything counts as changed.
    bool shown = false;
    // The dial: the background, the face, the date window and its digits.
    UINT faceId = 0;
    UINT dateId = 0;
    SIZE client{};
    COLORREF background = 0;
    bool showDate = true;
    LOGFONT dateFont{};
    int day = 0;
    // The hands, as dial values; the face's centre places them.
    float cx = 0;
    float cy = 0;
    int minute = 0;
    int hour = 0;  // the hour hand's dial value
    bool showSecondHand = true;
    int second = 0;
};

// Same background, face and date window.
bool SameDial(const AnalogReading& a, const AnalogReading& b);
// Same dial, minute hand and hour hand: all but the second hand.
bool SameStill(const AnalogReading& a, const AnalogReading& b);

// The rectangles of the client area (possibly reaching outside it) whose pixels may differ
// between the pictures of `before` and `after`; none when the pictures are the same.
std::vector<RECT> ChangedAreas(const AnalogReading& before, const AnalogReading& after);
