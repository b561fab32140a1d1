// The shell's hooks, the wait cursor and the system metrics.
#include "platform/user/Screen.h"
#include "platform/user/ShellHooks.h"
#include "platform/user/User.h"

namespace {

// Kept apart from g_cursor so that SetCursor can tell when the wait state really changes.
bool g_waitCursorShown = false;
HCURSOR g_cursor = nullptr;

// The handle is just the id in pointer form; there is no object behind it to free.
HCURSOR CursorHandle(int id) {
    return reinterpret_cast<HCURSOR>(static_cast<uintptr_t>(id));
}

}  // namespace

namespace user {

ShellHooks& Hooks() {
    static ShellHooks hooks;
    return hooks;
}

bool WaitCursorShown() {
    return g_waitCursorShown;
}

}  // namespace user

namespace user::detail {

// Does not call waitCursorChanged, so the shell gets no notice of this reset.
void ResetCursor() {
    g_waitCursorShown = false;
    g_cursor = nullptr;
}

}  // namespace user::detail

HCURSOR LoadCursor(HINSTANCE, int id) {
    return (id == IDC_ARROW || id == IDC_WAIT) ? CursorHandle(id) : nullptr;
}

// A stylus device draws no arrow; only whether the wait cursor shows matters.
HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR old = g_cursor;
    g_cursor = cursor;
    bool wait = cursor == CursorHandle(IDC_WAIT);
    if (wait != g_waitCursorShown) {
        // Stored before the hook runs, so a hook that asks WaitCursorShown sees the new state.
        // Going from the arrow to nullptr calls no hook, since neither is the wait cursor.
        g_waitCursorShown = wait;
        if (auto& hook = user::Hooks().waitCursorChanged) hook(wait);
    }
    return old;
}

int GetSystemMetrics(int index) {
    struct Metric {
        int index;
        int value;
    };
    static constexpr Metric kFixed[] = {
        {SM_CXVSCROLL, 13}, {SM_CYHSCROLL, 13}, {SM_CXICON, 32},     {SM_CYICON, 32},
        {SM_CXSMICON, 16},  {SM_CYSMICON, 16},  {SM_CXDOUBLECLK, 8}, {SM_CYDOUBLECLK, 8},
        {SM_CXEDGE, 2},     {SM_CYEDGE, 2},
    };
    // Read live rather than from the table, so the answer follows SetScreenSize.
    if (index == SM_CXSCREEN) return user::ScreenWidth();
    if (index == SM_CYSCREEN) return user::ScreenHeight();
    for (const auto& m : kFixed) {
        if (m.index == index) return m.value;
    }
    // An index that is not listed gives 0, with no other sign of failure.
    return 0;
}

// In milliseconds.
UINT GetDoubleClickTime() {
    return 500;
}
