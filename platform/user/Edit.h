#pragma once
// The "EDIT" class: a single-line field typed into from WM_CHAR, with a caret line, horizontal
// scrolling that keeps the caret visible, and a read-only multi-line display.
#include "platform/user/User.h"

namespace user::controls {

LRESULT EditProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

}  // namespace user::controls
