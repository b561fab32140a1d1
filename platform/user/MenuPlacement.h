#pragma once
// Where a popup menu goes on the screen: aligned to the point as asked, then flipped or moved so
// that it stays whole on the screen.
#include "platform/kernel/Types.h"

namespace user::controls {

RECT PlacePopupMenu(SIZE size, POINT at, UINT flags, SIZE screen);
// A submenu opens beside its parent menu, level with the item that opened it.
RECT PlaceSubmenu(SIZE size, const RECT& parentMenu, const RECT& item, SIZE screen);

}  // namespace user::controls
