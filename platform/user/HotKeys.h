#pragma once
#include <optional>

#include "platform/user/User.h"

namespace user::detail {

struct HotKey {
    HWND wnd;
    int id;
    UINT modifiers;
    UINT vk;
};

// The hot key held for a key, if any (the device's keys carry no modifiers of their own).
std::optional<HotKey> HotKeyFor(UINT vk);
void ResetHotKeys();

}  // namespace user::detail
