/*
 * Refits a full-screen dialog to the current screen, keeping its top and taking the full width
 * down to the bottom of the work area. FollowScreen moves the window, then shifts each control by
 * the difference between the new fit and the remembered one.
 */
#include "platform/user/FullScreenDialog.h"

#include <algorithm>

#include "platform/user/Screen.h"
#include "platform/user/WindowTable.h"

namespace user::detail {

RECT FullScreenLayout::WindowRect(int top) {
    const RECT work = user::WorkArea();
    return RECT{0, top, user::ScreenWidth(), std::max(top, static_cast<int>(work.bottom))};
}

void FullScreenLayout::FollowScreen(HWND dialog) {
    Window* w = Find(dialog);
    if (!w) return;
    const RECT rc = WindowRect(w->rect.top);
    const VerticalFit fit = Fit(rc.bottom - rc.top);
    MoveWindow(dialog, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
    const size_t count = std::min(m_controls.size(), m_template.items.size());
    for (size_t i = 0; i < count; ++i) {
        Control& control = m_controls[i];
        const RECT fitted = fit.ItemRect(m_template.items[i]);
        if (Window* child = Find(control.wnd); child && child->parent == dialog) {
            RECT at = child->rect;
            // If the fit moves a top from 40 to 30, a control the dialog had moved to 50 goes to
            // 40.
            at.top += fitted.top - control.fitted.top;
            at.bottom += fitted.bottom - control.fitted.bottom;
            MoveWindow(control.wnd, at.left, at.top, at.right - at.left,
                       std::max(0, static_cast<int>(at.bottom - at.top)), TRUE);
        }
        control.fitted = fitted;
    }
}

}  // namespace user::detail
