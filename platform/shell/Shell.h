#pragma once
// The device shell: navigation bar, soft-key bars, notification bubble, wait cursor, rotation.
#include <string>
#include <vector>

#include "platform/shell/DoneButton.h"
#include "platform/shell/MenuBar.h"
#include "platform/shell/Notification.h"

namespace shell {

// Creates the navigation bar and installs the shell's hooks into the window system. Call on the
// window thread after user::InitWindowSystem(); calling it again (after a shutdown) starts afresh.
void InitShell();

// Swaps the screen's width and height (Ctrl+R).
void RotateScreen();

// The small hourglass at the screen centre.
void ShowWaitCursor(bool show);
bool WaitCursorVisible();

// What the navigation bar shows now.
struct NavigationBarState {
    HWND window = nullptr;
    std::wstring title;
    std::wstring time;  // "H:MM"
    DoneKind doneButton = DoneKind::None;
    RECT doneButtonRect{};  // screen pixels
    std::vector<int> ledsOn;
};
NavigationBarState NavigationBar();

// True for the shell's own windows (bars, bubbles, overlays).
bool IsShellWindow(HWND wnd);

inline constexpr int kBarHeight = 26;

}  // namespace shell
