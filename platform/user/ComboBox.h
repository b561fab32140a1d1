#pragma once
// The "COMBOBOX" class as a drop-down list: a closed box showing the selection and an arrow; a tap
// drops a list below it (a topmost popup list box) until an item is chosen or the tap goes
// elsewhere. CBS_DROPDOWN boxes behave the same; their field shows the selection.
#include "platform/user/User.h"

namespace user::controls {

LRESULT ComboBoxProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

}  // namespace user::controls
