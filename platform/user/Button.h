#pragma once
// The "BUTTON" class: push, default push, check box, radio button, group box, owner draw.
#include "platform/user/User.h"

namespace user::controls {

LRESULT ButtonProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

// What a button face shows; the painter needs nothing else.
struct ButtonLook {
    DWORD style = 0;
    WPARAM check = BST_UNCHECKED;
    bool pressed = false;
    bool focused = false;
    bool enabled = true;
    HFONT font = nullptr;
};

void PaintButton(HWND wnd, HDC dc, const ButtonLook& look);

}  // namespace user::controls
