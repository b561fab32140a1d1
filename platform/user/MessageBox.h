#pragma once
// Message boxes: a modal topmost window built in code, centred on the screen, with the text as
// given, an optional icon glyph and a row of buttons.
#include "platform/user/User.h"

namespace user::controls {

LRESULT MessageBoxProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

}  // namespace user::controls
