/*
 * Drives the LED and display power calls through their public functions and checks what reaches
 * the other side. For LEDs that is a listener recording each call it gets; for the display it is a
 * fake host counting wake requests. LED state and the installed host are process-wide, so each
 * test puts back what it changed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/host/Host.h"
#include "platform/kernel/DisplayPower.h"
#include "platform/kernel/Led.h"

namespace {

class LedTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kernel::led::Reset();
        kernel::led::SetListener([this](int led, bool on) { m_calls.emplace_back(led, on); });
    }
    void TearDown() override {
        // The listener holds this fixture's address, so it is taken out before the fixture dies,
        // and before the reset, which then has nobody to report to.
        kernel::led::SetListener(nullptr);
        kernel::led::Reset();
    }
    static BOOL Set(UINT led, int state) {
        NLED_SETTINGS_INFO info;
        info.LedNum = led;
        info.OffOnBlink = state;
        return NLedSetDevice(NLED_SETTINGS_INFO_ID, &info);
    }
    std::vector<std::pair<int, bool>> m_calls;
};

TEST_F(LedTest, ListenerHearsEachSwitchBetweenOnAndOff) {
    // The vibration pattern: on, on again (no news), blink (still on), off, off again.
    for (int state : {1, 1, 2, 0, 0}) EXPECT_TRUE(Set(1, state));
    // Five requests make two calls: the first 1 switches on and the first 0 switches off, while
    // the others leave the on/off state as it was.
    EXPECT_EQ(m_calls, (std::vector<std::pair<int, bool>>{{1, true}, {1, false}}));
    // Blinking straight from off also counts as on, and LED 0 changes without touching LED 1.
    EXPECT_TRUE(Set(0, 2));
    EXPECT_TRUE(kernel::led::IsOn(0));
    EXPECT_FALSE(kernel::led::IsOn(1));
}

TEST_F(LedTest, BadRequestsFailAndChangeNothing) {
    // The count itself is the first number past the last LED; 3 and -1 below lie just outside the
    // states 0 to 2.
    EXPECT_FALSE(Set(kernel::led::kLedCount, 1));
    EXPECT_FALSE(Set(0, 3));
    EXPECT_FALSE(Set(0, -1));
    NLED_SETTINGS_INFO info;
    info.OffOnBlink = 1;
    // A well-formed request under the wrong information id must fail too, as must a null one.
    EXPECT_FALSE(NLedSetDevice(NLED_COUNT_INFO_ID, &info));
    EXPECT_FALSE(NLedSetDevice(NLED_SETTINGS_INFO_ID, nullptr));
    EXPECT_TRUE(m_calls.empty());
    EXPECT_FALSE(kernel::led::IsOn(0));
}

class WakeCountingHost : public host::Host {
  public:
    void Present(const gdi::Surface&, const gdi::Region&) override {}
    void SetTitle(const std::wstring&) override {}
    std::vector<host::InputEvent> Wait(std::optional<uint32_t>) override { return {}; }
    void Wake() override {}
    void Raise() override {}
    void ScreenResized(int, int) override {}
    // The one override with an effect; the rest do nothing, and Wait returns at once without
    // events.
    void WakeDisplay() override { ++wakes; }
    int wakes = 0;
};

TEST(DisplayPowerTest, QueryAnswersOnlyForKnownEscapes) {
    const struct {
        int32_t asked;
        int expected;
    } cases[] = {{SETPOWERMANAGEMENT, 1}, {QUERYESCSUPPORT, 1}, {6148, 0}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        EXPECT_EQ(ExtEscape(nullptr, QUERYESCSUPPORT, sizeof c.asked,
                            reinterpret_cast<const char*>(&c.asked), 0, nullptr),
                  c.expected);
    }
    EXPECT_EQ(ExtEscape(nullptr, QUERYESCSUPPORT, 2, "\x03\x18", 0, nullptr), 0);  // short input
    EXPECT_EQ(ExtEscape(nullptr, 4242, 0, nullptr, 0, nullptr), 0);
}

TEST(DisplayPowerTest, PowerOnWakesTheHostDisplay) {
    WakeCountingHost fake;
    // The fake lives on this stack frame, so the previous host is kept to be reinstalled at the
    // end.
    host::Host* previous = host::CurrentHost();
    host::InstallHost(&fake);
    // Left at its defaults, which stand for power on, as the wake count of 1 confirms.
    VIDEO_POWER_MANAGEMENT on;
    ASSERT_EQ(on.Length, 12u);
    EXPECT_EQ(
        ExtEscape(nullptr, SETPOWERMANAGEMENT, sizeof on, reinterpret_cast<char*>(&on), 0, nullptr),
        1);
    EXPECT_EQ(fake.wakes, 1);

    VIDEO_POWER_MANAGEMENT off;
    off.PowerState = VideoPowerOff;
    EXPECT_EQ(ExtEscape(nullptr, SETPOWERMANAGEMENT, sizeof off, reinterpret_cast<char*>(&off), 0,
                        nullptr),
              1);
    // Two ways to disagree on size: here the buffer is whole but its Length field says 8 instead
    // of 12, and below the field is right but 4 bytes are passed. Both give -1, unlike the 0 for
    // an unknown escape.
    VIDEO_POWER_MANAGEMENT wrongLength;
    wrongLength.Length = 8;
    EXPECT_EQ(ExtEscape(nullptr, SETPOWERMANAGEMENT, sizeof wrongLength,
                        reinterpret_cast<char*>(&wrongLength), 0, nullptr),
              -1);
    EXPECT_EQ(ExtEscape(nullptr, SETPOWERMANAGEMENT, 4, reinterpret_cast<char*>(&on), 0, nullptr),
              -1);
    // Still 1: switching off succeeded without waking the display, and the refused calls did not
    // wake it either.
    EXPECT_EQ(fake.wakes, 1);
    host::InstallHost(previous);
}

}  // namespace
