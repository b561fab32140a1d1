#include "platform/shell/DeviceKeys.h"

#include "platform/kernel/KeyCodes.h"
#include "platform/shell/Bubble.h"
#include "platform/shell/ShellInternal.h"
#include "platform/shell/SoftKeyBar.h"

namespace shell {
namespace {

enum class Ctrl { Up, Down, Either };

constexpr struct {
    unsigned vk;
    Ctrl ctrl;
    bool shift;
    DeviceKey key;
} kSoftKeys[] = {
    {VK_F10, Ctrl::Up, false, DeviceKey::LeftSoftKey},
    {VK_APPS, Ctrl::Either, false, DeviceKey::LeftSoftKey},
    {VK_TAB, Ctrl::Down, false, DeviceKey::RightSoftKey},
    {VK_NEXT, Ctrl::Down, false, DeviceKey::RightSoftKey},
    {VK_TAB, Ctrl::Down, true, DeviceKey::PreviousScreen},
    {VK_PRIOR, Ctrl::Down, false, DeviceKey::PreviousScreen},
};

bool Matches(Ctrl rule, bool ctrl) {
    return rule == Ctrl::Either || (rule == Ctrl::Down) == ctrl;
}

}  // namespace

DeviceKey DeviceKeyFor(unsigned vk, bool ctrl, bool shift, bool bubbleShown) {
    if (bubbleShown) {
        // No key reaches the window under a bubble; the application buttons are not the window's.
        if (vk == VK_RETURN) return DeviceKey::BubbleFirst;
        if (vk == VK_ESCAPE) return DeviceKey::BubbleSecond;
        const bool modifier = vk == VK_SHIFT || vk == VK_CONTROL;
        return modifier || (vk >= VK_APP1 && vk <= VK_APP6) ? DeviceKey::None : DeviceKey::Swallow;
    }
    for (const auto& rule : kSoftKeys) {
        if (rule.vk == vk && Matches(rule.ctrl, ctrl) && rule.shift == shift) return rule.key;
    }
    return DeviceKey::None;
}

bool TakeDeviceKey(unsigned vk, bool ctrl, bool shift) {
    BubbleWindow* bubble = internal::FrontBubble();
    const DeviceKey key = DeviceKeyFor(vk, ctrl, shift, bubble != nullptr);
    switch (key) {
        case DeviceKey::None:
            return false;
        case DeviceKey::BubbleFirst:
        case DeviceKey::BubbleSecond:
            bubble->PressKey(key == DeviceKey::BubbleFirst ? 0 : 1);  // deletes the bubble
            return true;
        case DeviceKey::Swallow:
            return true;
        case DeviceKey::LeftSoftKey:
        case DeviceKey::RightSoftKey:
            // The key that opened a menu closes it again.
            if (key == DeviceKey::LeftSoftKey && EndMenu()) return true;
            // Taken even where the bar has no such key (an empty bar): the key means the soft key.
            if (SoftKeyBarWindow* bar = internal::ShownSoftKeyBar())
                bar->PressKey(key == DeviceKey::LeftSoftKey ? 0 : 1);
            return true;
        case DeviceKey::PreviousScreen:
            // Only a screen's own bar has an owner that answers; under a dialog nothing moves.
            if (SoftKeyBarWindow* bar = internal::ShownSoftKeyBar();
                bar && IsWindowEnabled(bar->Owner()))
                PostMessage(bar->Owner(), WM_SYSCOMMAND, SC_PREVWINDOW, 0);
            return true;
    }
    return false;
}

}  // namespace shell
