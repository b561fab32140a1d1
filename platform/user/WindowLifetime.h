#pragma once
#include "platform/user/User.h"

namespace user::detail {

// CreateWindowEx with the procedure given directly (dialog items of unknown classes, the dialog
// window itself).
HWND CreateWindowWithProc(DWORD exStyle, const wchar_t* className, WNDPROC proc,
                          const wchar_t* text, DWORD style, int x, int y, int width, int height,
                          HWND parentOrOwner, int id, void* createParam);

}  // namespace user::detail
