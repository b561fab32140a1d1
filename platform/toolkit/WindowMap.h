#pragma once
// HWND -> CWnd* for the window objects bound to their windows.
#include "platform/kernel/Types.h"

class CWnd;

namespace toolkit {

CWnd* PermanentWindow(HWND wnd);
void AddPermanentWindow(HWND wnd, CWnd* object);
void RemovePermanentWindow(HWND wnd);
CWnd* TemporaryWindow(HWND wnd);

}  // namespace toolkit
