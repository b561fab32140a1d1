#pragma once
// The keyboard's stand-ins for the device's soft keys and for a bubble's two keys.
namespace shell {

// What a key going down does to the shell's keys; a pure rule, tested as a table.
enum class DeviceKey {
    None,
    LeftSoftKey,
    RightSoftKey,
    PreviousScreen,  // asked of the screen in front (WM_SYSCOMMAND, SC_PREVWINDOW)
    BubbleFirst,
    BubbleSecond,
    Swallow
};
DeviceKey DeviceKeyFor(unsigned vk, bool ctrl, bool shift, bool bubbleShown);

// Takes the key for the bubble in front or the soft-key bar on screen: true when taken.
bool TakeDeviceKey(unsigned vk, bool ctrl, bool shift);

}  // namespace shell
