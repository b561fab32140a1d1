/*
 * Runs a nested message pump whose exit test is read only between messages, so a change of `done`
 * takes effect once the message being handled returns; the small helpers serve the filters that
 * sit in front of dispatch.
 */
#include "platform/user/MenuModalLoop.h"

#include "platform/user/ControlPaint.h"
#include "platform/user/Screen.h"

namespace user::controls {

void RunModalLoop(const std::function<bool()>& done,
                  const std::function<bool(const MSG&)>& filter) {
    while (!done()) {
        MSG msg{};
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        // A consumed message is neither translated nor dispatched, so a key the filter takes
        // produces no WM_CHAR.
        if (filter && filter(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

bool IsStylusMessage(UINT msg) {
    return msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP || msg == WM_LBUTTONDBLCLK ||
           msg == WM_MOUSEMOVE;
}

bool IsKeyMessage(UINT msg) {
    return msg == WM_KEYDOWN || msg == WM_KEYUP || msg == WM_CHAR;
}

POINT StylusScreenPoint(const MSG& msg) {
    return ToScreen(msg.hwnd, msg.lParam);
}

ScreenTurnWatch::ScreenTurnWatch() : m_width(user::ScreenWidth()), m_height(user::ScreenHeight()) {}

bool ScreenTurnWatch::Turned() const {
    return user::ScreenWidth() != m_width || user::ScreenHeight() != m_height;
}

}  // namespace user::controls
