#pragma once
// How the window system tells the device shell about changes it draws (the navigation bar shows
// the front window's title; soft-key bars follow their owners).
#include <functional>

#include "platform/kernel/Types.h"

namespace user {

struct ShellHooks {
    std::function<void(HWND)> foregroundChanged;            // the front top-level window changed
    std::function<void(HWND)> topLevelChanged;              // a top-level window was shown, hidden,
                                                            // moved, retitled or destroyed
    std::function<void(HWND)> windowDestroyed;              // any window, before its handle dies
    // A key going down, with the modifiers held: true when the shell took it.
    std::function<bool(unsigned vk, bool ctrl, bool shift)> keyFilter;
    std::function<void(bool shown)> waitCursorChanged;      // the wait cursor came or went
    std::function<void()> beforeWait;                       // the window thread is about to sleep
    std::function<void()> windowSystemEnding;               // before the windows are destroyed
};

ShellHooks& Hooks();

// True while the program shows the wait cursor (SetCursor with IDC_WAIT); the shell draws it.
bool WaitCursorShown();

}  // namespace user
