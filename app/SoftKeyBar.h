#pragma once
#include "platform/kernel/Types.h"

// Gives `wnd` the soft-key bar of menu-bar resource `barId`; false, after telling the user,
// when the bar cannot be made.
bool CreateSoftKeyBar(HWND wnd, int barId);
