#pragma once
// One open level of a popup menu: its window and the rows of its items.
#include <vector>

#include "platform/user/Menu.h"

namespace user::controls {

struct MenuLevel {
    HMENU menu = nullptr;
    HWND wnd = nullptr;
    RECT screenRect{};
    std::vector<RECT> rows;  // client rectangles, one per item
    int hot = -1;            // highlighted item
};

// Lays out the items of `menu` into `rows` and returns the size of the popup.
SIZE MeasureMenu(HMENU menu, std::vector<RECT>& rows);
void PaintMenuLevel(HDC dc, const MenuLevel& level);
// The window procedure of popup menu windows; they paint the level the tracker gives them.
LRESULT PopupMenuProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
// The open level shown in `wnd`, nullptr when no menu is tracked there.
const MenuLevel* OpenLevelOf(HWND wnd);
// Text as shown: '&' marks vanish ("&&" is one '&'); what follows a tab is shown right-aligned.
std::wstring MenuLabel(const std::wstring& text, std::wstring* accelerator);

}  // namespace user::controls
