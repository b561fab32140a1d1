#pragma once
#include "platform/user/User.h"

namespace user::controls {

constexpr int kMessageBoxIconSize = 24;

// Draws the glyph of an MB_ICON... kind with its top-left corner at (x, y); nothing for none.
void DrawMessageBoxIcon(HDC dc, int x, int y, UINT iconKind);
bool HasMessageBoxIcon(UINT iconKind);

}  // namespace user::controls
