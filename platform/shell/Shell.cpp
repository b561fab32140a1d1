// Start-up of the shell and the hooks through which the window system reports changes.
#include "platform/shell/Shell.h"

#include <memory>
#include <thread>

#include "platform/shell/Accessibility.h"
#include "platform/shell/DeviceKeys.h"
#include "platform/shell/NavigationBar.h"
#include "platform/shell/ShellInternal.h"
#include "platform/user/Screen.h"
#include "platform/user/ShellHooks.h"
#if __has_include("platform/kernel/Led.h")
#include "platform/kernel/Led.h"
#define VORLIX_SHELL_HAS_LED 1
#endif

namespace shell {
namespace {

// Null until InitShell runs. Users of the bar test for that, so calls made earlier do nothing.
std::unique_ptr<NavigationBarWindow>& NavBar() {
    static std::unique_ptr<NavigationBarWindow> bar;
    return bar;
}

std::thread::id& WindowThread() {
    static std::thread::id id;
    return id;
}

// Ctrl+R is handled here and reported as taken; for all other keys TakeDeviceKey decides.
bool TakeKey(unsigned vk, bool ctrl, bool shift) {
    if (ctrl && (vk == 'R' || vk == 'r')) {
        RotateScreen();
        return true;
    }
    return TakeDeviceKey(vk, ctrl, shift);
}

void OnTopLevelChanged(HWND wnd) {
    // Changes to the shell's own windows are ignored, since the updates below act on those very
    // windows and could otherwise lead back here. A null window still refreshes the bars.
    if (wnd != nullptr && IsShellWindow(wnd)) return;
    internal::UpdateSoftKeyBars();
    internal::RefreshNavigationBar();
}

void OnForegroundChanged(HWND wnd) {
    OnTopLevelChanged(wnd);
    // Runs even when OnTopLevelChanged returned early, so bubbles and the hourglass are raised
    // after every foreground change.
    internal::RaiseOverlays();
}

#ifdef VORLIX_SHELL_HAS_LED
void OnLed(int led, bool on) {
    if (std::this_thread::get_id() == WindowThread()) {
        // The program blinks the LED while it sleeps on the window thread; show each state now.
        internal::SetLedIndicator(led, on);
        user::PaintPending();
    } else if (NavBar()) {
        // Other threads only post, so the bar's LED set is changed on the window thread when it
        // handles the message.
        PostMessage(NavBar()->Handle(), NavigationBarWindow::kLedMessage, static_cast<WPARAM>(led),
                    on);
    }
}
#endif

}  // namespace

void internal::RefreshNavigationBar() {
    if (NavBar()) NavBar()->Refresh();
}

void internal::SetLedIndicator(int led, bool on) {
    if (NavBar()) NavBar()->SetLed(led, on);
}

void internal::RaiseOverlays() {
    RaiseBubbles();
    RaiseWaitCursor();
}

bool IsShellWindow(HWND wnd) {
    return ShellWindow::FromHandle(wnd) != nullptr;
}

NavigationBarState NavigationBar() {
    NavigationBarState state;
    // Before InitShell the result is the default state: null window, empty texts, no Done button.
    if (!NavBar()) return state;
    state.window = NavBar()->Handle();
    state.title = NavBar()->Title();
    state.time = NavBar()->TimeText();
    state.doneButton = NavBar()->Done();
    state.doneButtonRect = NavBar()->DoneRectOnScreen();
    state.ledsOn.assign(NavBar()->LedsOn().begin(), NavBar()->LedsOn().end());
    return state;
}

void RotateScreen() {
    // Both sizes are read before the call, so 240 by 320 becomes 320 by 240.
    user::SetScreenSize(user::ScreenHeight(), user::ScreenWidth());
}

void InitShell() {
    // Recorded before the LED listener is installed, because OnLed compares against it to choose
    // between drawing at once and posting.
    WindowThread() = std::this_thread::get_id();
    // Windows left from an earlier start go first. The old navigation bar goes in the assignment
    // below, after the new one has been built.
    internal::DestroyWaitCursor();
    internal::DestroyBubbles();
    internal::DestroySoftKeyBars();
    NavBar() = std::make_unique<NavigationBarWindow>();
    // The navigation bar above and the soft-key bar below; dialogs fit between them.
    user::ReserveScreenEdges(kBarHeight, kBarHeight);

    user::ShellHooks& hooks = user::Hooks();
    hooks.foregroundChanged = OnForegroundChanged;
    hooks.topLevelChanged = OnTopLevelChanged;
    hooks.windowDestroyed = [](HWND wnd) { internal::ForgetDoneButton(wnd); };
    hooks.keyFilter = TakeKey;
    hooks.waitCursorChanged = ShowWaitCursor;
    // The hook reports later changes only, so the present state is applied once by hand.
    ShowWaitCursor(user::WaitCursorShown());
    StartAccessibility();
#ifdef VORLIX_SHELL_HAS_LED
    kernel::led::SetListener(OnLed);
#endif
}

}  // namespace shell
