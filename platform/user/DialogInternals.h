#pragma once
#include "platform/user/User.h"

namespace user::detail {

// Dialog units to pixels: a 145 x 162 template fills 240 x 268.
int DialogUnitsToPixelsX(int du);
int DialogUnitsToPixelsY(int du);
bool IsDialogWindow(HWND wnd);
// The push button that answers DLGC_DEFPUSHBUTTON, or nullptr.
HWND FindDefaultButton(HWND dialog);
// Focuses a control as keyboard navigation does (an edit gets its text selected).
void FocusDialogControl(HWND control);

}  // namespace user::detail
