// Which keys stand for the device's soft keys and a bubble's keys.
#include "platform/shell/DeviceKeys.h"

#include <gtest/gtest.h>

#include "platform/kernel/KeyCodes.h"

namespace {

using shell::DeviceKey;

TEST(DeviceKeysTest, TheKeyboardsSoftKeysAndTheBubblesKeys) {
    const struct {
        unsigned vk;
        bool ctrl, shift, bubble;
        DeviceKey key;
    } cases[] = {
        {VK_F10, false, false, false, DeviceKey::LeftSoftKey},
        {VK_F10, true, false, false, DeviceKey::None},
        {VK_APPS, false, false, false, DeviceKey::LeftSoftKey},
        {VK_TAB, true, false, false, DeviceKey::RightSoftKey},
        {VK_NEXT, true, false, false, DeviceKey::RightSoftKey},
        {VK_TAB, true, true, false, DeviceKey::PreviousScreen},
        {VK_PRIOR, true, false, false, DeviceKey::PreviousScreen},
        {VK_TAB, false, false, false, DeviceKey::None},  // moves the focus, as ever
        {VK_NEXT, false, false, false, DeviceKey::None},
        {VK_APP1, false, false, false, DeviceKey::None},  // the application buttons stay theirs
        {VK_RETURN, false, false, false, DeviceKey::None},
        // A bubble takes every key but the modifiers and the application buttons.
        {VK_RETURN, false, false, true, DeviceKey::BubbleFirst},
        {VK_ESCAPE, false, false, true, DeviceKey::BubbleSecond},
        {VK_SPACE, false, false, true, DeviceKey::Swallow},
        {VK_F10, false, false, true, DeviceKey::Swallow},
        {VK_CONTROL, true, false, true, DeviceKey::None},
        {VK_APP6, false, false, true, DeviceKey::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shell::DeviceKeyFor(c.vk, c.ctrl, c.shift, c.bubble), c.key)
            << c.vk << " ctrl " << c.ctrl << " shift " << c.shift << " bubble " << c.bubble;
    }
}

}  // namespace
