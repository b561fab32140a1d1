// What the user sees while the window thread sleeps: the wait cursor before the sound chooser,
// the bubble and the indicator's pulses while the alarm vibrates. Every screen presented on the
// way is recorded, since an assertion only ever sees the idle state after the sleep.
#include <vector>

#include "platform/shell/Shell.h"
#include "platform/user/Screen.h"
#include "res/resource.h"
#include "tests/program/ProgramFixture.h"

namespace {

using Frames = std::vector<host::HeadlessHost::Frame>;

bool Contains(const gdi::Surface& screen, const RECT& area, uint32_t pixel) {
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (screen.Contains(x, y) && screen.At(x, y) == pixel) return true;
    return false;
}

}  // namespace

class PaintDuringWaitsTest : public ProgramTest {
  protected:
    Frames Record(const std::function<void()>& action) {
        Session().Host().RecordFrames(true);
        action();
        Frames frames = Session().Host().RecordedFrames();
        Session().Host().RecordFrames(false);
        return frames;
    }
};

TEST_F(PaintDuringWaitsTest, TheWaitCursorIsDrawnDuringThePauseBeforeTheChooser) {
    Start();
    const uint32_t tapped = Session().Clock().TickCount();
    const Frames frames = Record([&] { TapControl(IDC_ALARM1); });
    ASSERT_NE(Session().FindWindowByTitle(L"Select File"), nullptr);
    // The hourglass's sand, in the middle of the screen, before the pause is over.
    constexpr uint32_t kSand = 0x002878;
    const RECT centre{120 - 12, 160 - 12, 120 + 12, 160 + 12};
    bool seen = false;
    for (const auto& frame : frames)
        seen = seen || (frame.tick - tapped < 500 && Contains(frame.screen, centre, kSand));
    EXPECT_TRUE(seen) << frames.size() << " frames";
}

TEST_F(PaintDuringWaitsTest, TheBubbleIsDrawnAndTheIndicatorPulsesThreeTimesWhileVibrating) {
    // A timer of one minute that stops at zero, whatever an earlier run left in memory.
    WriteRegistry(
        "\"gAlarmSet_Timer1\"=dword:00000001\n\"bUseNotifications\"=hex(4):01\n"
        "\"bVibrateAlarm\"=hex(4):01\n\"iLedNum\"=dword:00000001\n"
        "\"nHrs1\"=dword:00000000\n\"nMin1\"=dword:00000001\n\"nSecs1\"=dword:00000000\n"
        "\"bNormalTimers\"=hex(4):01\n\"bCountUp\"=hex(4):00\n\"bRepeatTimers\"=hex(4):00\n"
        "\"bSequentialTimers\"=hex(4):00\n");
    Start();
    TapControl(IDC_START1);
    Session().Advance(59000);
    const Frames frames = Record([&] { Session().Advance(2000); });
    ASSERT_EQ(Session().RunOnWindowThread([] { return shell::ShownBubbles(); }).size(), 1u);

    constexpr uint32_t kLed = 0xFFA000;
    constexpr uint32_t kBubbleBody = 0xFFFFE7;
    const RECT navigationBar{0, 0, 240, shell::kBarHeight};
    const RECT bubbleBody{0, 320 - shell::kBarHeight - 96, 240, 320 - shell::kBarHeight};
    int pulses = 0;
    bool wasOn = false;
    std::vector<uint32_t> onAt;
    for (const auto& frame : frames) {
        const bool on = Contains(frame.screen, navigationBar, kLed);
        if (on && !wasOn) {
            ++pulses;
            onAt.push_back(frame.tick);
            EXPECT_TRUE(Contains(frame.screen, bubbleBody, kBubbleBody)) << "pulse " << pulses;
        }
        wasOn = on;
    }
    EXPECT_EQ(pulses, 3);
    // On for 400 ms, off for 200 ms.
    for (size_t i = 1; i < onAt.size(); ++i) EXPECT_EQ(onAt[i] - onAt[i - 1], 600u);
    EXPECT_FALSE(wasOn);
}
