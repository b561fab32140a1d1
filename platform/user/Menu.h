#pragma once
// Menus: a handle table of popup menus and their items. Submenus belong to the menu they were
// appended to and are destroyed with it.
#include <string>
#include <vector>

#include "platform/user/User.h"

BOOL IsMenu(HMENU menu);

namespace user::controls {

struct MenuEntry {
    UINT flags = MF_STRING;  // MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_DISABLED, MF_CHECKED
    UINT id = 0;
    HMENU submenu = nullptr;
    std::wstring text;

    bool Separator() const { return (flags & MF_SEPARATOR) != 0; }
    bool Popup() const { return (flags & MF_POPUP) != 0; }
    bool Selectable() const { return !Separator() && !(flags & (MF_GRAYED | MF_DISABLED)); }
};

// The items of a live menu; nullptr for a stale handle.
const std::vector<MenuEntry>* MenuEntries(HMENU menu);

}  // namespace user::controls
