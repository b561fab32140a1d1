#pragma once
// The "STATIC" class: text labels (left, centred, right; word-wrapped) and icons.
#include "platform/user/User.h"

namespace user::controls {

LRESULT StaticProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

}  // namespace user::controls
