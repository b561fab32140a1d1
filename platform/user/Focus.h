#pragma once
#include "platform/user/User.h"

namespace user::detail {

// SetActiveWindow with the WM_ACTIVATE state to report (WA_ACTIVE or WA_CLICKACTIVE).
HWND ActivateWindow(HWND wnd, WORD state);

}  // namespace user::detail
