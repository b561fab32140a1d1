#pragma once
// Message boxes: a modal topmost window built in code, centred on the screen, with the text as
// given, an optional icon glyph and a row of buttons.
#include <string>

#include "platform/user/User.h"

namespace user::controls {

LRESULT MessageBoxProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
// The text a box shows (what a reader of the screen would read); empty for other windows.
std::wstring MessageBoxText(HWND box);

}  // namespace user::controls
