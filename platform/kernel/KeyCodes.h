#pragma once
// The handheld's key codes, as the hosts deliver them and key messages carry them. Window-free,
// so that keyboard rules can be written and tested without a window.
#include "platform/kernel/Types.h"

enum : UINT {
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_DELETE = 0x2E,
    VK_APPS = 0x5D,  // the Menu key
    VK_F1 = 0x70,
    VK_F10 = 0x79,
    VK_APP1 = 0xC1,  // application buttons 1..6 are 0xC1..0xC6
    VK_APP6 = 0xC6,
};
