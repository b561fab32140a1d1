// The stylus and the rotate chord from a desktop pointer and keys, as both window hosts feed them.
#include <gtest/gtest.h>

#include <vector>

#include "platform/host/InputTracker.h"

namespace {

using host::InputEvent;
using host::InputTracker;
using Kind = InputEvent::Kind;
using Pointer = InputTracker::Pointer;

// One pointer report as a window host passes it on, in window pixels, before the division by the
// zoom.
struct Step {
    Pointer what;
    bool stylusButton;
    int x, y;
};

// One expected event, in screen pixels.
struct Seen {
    Kind kind;
    int x, y;
};

// The tracker remembers whether the stylus is down, so motion and release count only after a press
// of the stylus button. Positions are divided by the zoom and rounded down: at zoom 2, 21 gives 10
// and -3 gives -2. Rounding towards zero would turn -1 into 0 and put a drag outside the window
// back on the screen's edge.
TEST(InputTrackerTest, OnlyTheFirstButtonMovesTheStylus) {
    const struct {
        const char* what;
        int zoom;
        std::vector<Step> steps;
        std::vector<Seen> seen;
    } cases[] = {
        {"a tap with a drag, in screen pixels",
         2,
         {{Pointer::Press, true, 21, 40},
          {Pointer::Motion, true, 30, 41},
          {Pointer::Release, true, 33, 43}},
         {{Kind::StylusDown, 10, 20}, {Kind::StylusMove, 15, 20}, {Kind::StylusUp, 16, 21}}},
        {"motion with the stylus up is a hover", 1, {{Pointer::Motion, true, 5, 5}}, {}},
        {"other buttons neither press nor lift",
         1,
         {{Pointer::Press, false, 1, 1},
          {Pointer::Motion, true, 2, 2},
          {Pointer::Press, true, 3, 3},
          {Pointer::Release, false, 4, 4},
          {Pointer::Motion, true, 5, 5},
          {Pointer::Release, true, 6, 6}},
         {{Kind::StylusDown, 3, 3}, {Kind::StylusMove, 5, 5}, {Kind::StylusUp, 6, 6}}},
        {"a release without its press (pressed outside the window) is dropped",
         1,
         {{Pointer::Release, true, 1, 1}, {Pointer::Motion, true, 2, 2}},
         {}},
        {"a drag off the top-left edge stays off the screen",
         2,
         {{Pointer::Press, true, 0, 0}, {Pointer::Motion, true, -1, -3}},
         {{Kind::StylusDown, 0, 0}, {Kind::StylusMove, -1, -2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new tracker for each case, as a stylus left down by one case would change the next.
        InputTracker tracker;
        std::vector<InputEvent> out;
        for (const Step& step : c.steps) {
            // Events are appended to out, and a step that means nothing to the stylus adds none.
            tracker.OnPointer(step.what, step.stylusButton, step.x, step.y, c.zoom, out);
        }
        // Fatal, because the loop below indexes both lists by the length of out.
        ASSERT_EQ(out.size(), c.seen.size());
        for (size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].kind, c.seen[i].kind) << i;
            EXPECT_EQ(out[i].x, c.seen[i].x) << i;
            EXPECT_EQ(out[i].y, c.seen[i].y) << i;
        }
    }
}

// The first flag says whether the chord is down, the second whether the report is a key repeat.
// Four reports give two events: the repeat and the release add nothing.
TEST(InputTrackerTest, TheRotateChordTurnsOncePerPress) {
    InputTracker tracker;
    std::vector<InputEvent> out;
    tracker.OnRotateChord(true, false, out);
    tracker.OnRotateChord(true, true, out);  // held: the desktop repeats it
    tracker.OnRotateChord(false, false, out);
    tracker.OnRotateChord(true, false, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].kind, Kind::Rotate);
    EXPECT_EQ(out[1].kind, Kind::Rotate);
}

}  // namespace
