/*
 * Shows a row of soft keys along the bottom of the screen and turns taps into commands for the
 * owner window. Stylus messages go to the key row, which tracks the press; a completed tap reaches
 * Take, which posts either the owner's WM_COMMAND or a message to this window that opens the key's
 * menu. Labels, layout and buttons share one index, so their order must stay the same.
 */
#include "platform/shell/SoftKeyBar.h"

#include "platform/shell/Shell.h"
#include "platform/shell/ShellInternal.h"
#include "platform/user/Screen.h"

namespace shell {
namespace {

// Opening a menu runs a nested loop; it waits until the stylus message that asked for it is done.
constexpr UINT kDropDownMessage = WM_APP + 0x51;

// Holds up to 127 characters and the terminator. The buffer starts zeroed, so a string that cannot
// be loaded gives an empty label.
std::wstring Label(HINSTANCE instance, int stringId) {
    wchar_t text[128] = {};
    LoadString(instance, static_cast<UINT>(stringId), text, 128);
    return text;
}

RECT BarRect() {
    const int height = user::ScreenHeight();
    // On a screen 320 high the bar runs from 294 to 320.
    return {0, height - kBarHeight, user::ScreenWidth(), height};
}

}  // namespace

// Keeps a pointer to `bar`, not a copy, so the menu-bar resource must outlive this window.
SoftKeyBarWindow::SoftKeyBarWindow(const SHMENUBARINFO& info, const res::MenuBar& bar)
    : m_owner(info.hwndParent),
      m_instance(info.hInstRes),
      m_bar(&bar),
      m_background((info.dwFlags & SHCMBF_COLORBK) ? info.clrBk : kBarColor) {
    std::vector<std::wstring> labels;
    for (const res::MenuBarButton& button : bar.buttons) {
        labels.push_back(Label(m_instance, button.stringId));
    }
    m_keys.SetLabels(std::move(labels));
    Create(L"", BarRect(), m_owner);
}

void SoftKeyBarWindow::Place() {
    MoveTo(BarRect());
}

void SoftKeyBarWindow::WindowGone() {
    // This deletes the object, so nothing may follow it here.
    internal::SoftKeyBarGone(this);
}

void SoftKeyBarWindow::OnScreenResized() {
    Place();
}

void SoftKeyBarWindow::OnPaint(HDC dc, const RECT& client) {
    std::vector<bool> dropDown;
    for (const res::MenuBarButton& button : m_bar->buttons) dropDown.push_back(button.dropDown);
    m_keys.Paint(dc, client, m_background, dropDown);
}

// Expects an index within the buttons; PressKey checks its own, and taps get theirs from the key
// row. Both outcomes are posted, so the caller finishes before the command or menu runs.
void SoftKeyBarWindow::Take(int index) {
    // A disabled owner is under a modal window; its commands must wait until that closes.
    if (!IsWindowEnabled(m_owner)) return;
    const res::MenuBarButton& button = m_bar->buttons[static_cast<size_t>(index)];
    if (button.dropDown) {
        PostMessage(Handle(), kDropDownMessage, static_cast<WPARAM>(index), 0);
    } else {
        PostMessage(m_owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(button.command), 0), 0);
    }
}

bool SoftKeyBarWindow::PressKey(int index) {
    if (index < 0 || static_cast<size_t>(index) >= m_bar->buttons.size()) return false;
    Take(index);
    return true;
}

void SoftKeyBarWindow::DropDown(int index) {
    const res::MenuBarButton& button = m_bar->buttons[static_cast<size_t>(index)];
    HMENU menu = LoadMenu(m_instance, m_bar->menuId);
    if (menu == nullptr) return;
    // The popup is part of `menu`, so destroying `menu` at the end frees both, and must wait until
    // tracking is over.
    HMENU popup = GetSubMenu(menu, button.subMenu);
    if (popup != nullptr) {
        RECT client{};
        GetClientRect(Handle(), &client);
        const RECT key = m_keys.Layout(client)[static_cast<size_t>(index)];
        const RECT me = ScreenRect();
        // Keys on the right half open their menu leftwards so it stays on screen.
        const bool rightHalf = key.left >= client.right / 2;
        const int x = me.left + (rightHalf ? key.right : key.left);
        // The menu's bottom sits on the bar's top edge, so it opens upwards. The chosen command
        // goes to the owner, not to the bar.
        TrackPopupMenuEx(popup, TPM_BOTTOMALIGN | (rightHalf ? TPM_RIGHTALIGN : TPM_LEFTALIGN), x,
                         me.top, m_owner, nullptr);
    }
    DestroyMenu(menu);
}

LRESULT SoftKeyBarWindow::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    RECT client{};
    GetClientRect(Handle(), &client);
    const POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    switch (msg) {
        case WM_LBUTTONDOWN:
        // The second press of a quick double tap arrives as a double click; treating it as a press
        // keeps that tap from being lost.
        case WM_LBUTTONDBLCLK:
            if (m_keys.Down(client, pt)) {
                // With the capture, the stylus-up message arrives even when the stylus has left
                // the bar, so the key does not stay pressed.
                SetCapture(Handle());
                InvalidateRect(Handle(), nullptr, FALSE);
            }
            return 0;
        case WM_LBUTTONUP: {
            // A stylus-up without a key pressed here is ignored and leaves the capture alone.
            if (m_keys.Pressed() < 0) return 0;
            const int taken = m_keys.Up(client, pt);
            ReleaseCapture();
            InvalidateRect(Handle(), nullptr, FALSE);
            // Negative when the stylus came up away from the pressed key: the key is redrawn
            // released and nothing is sent.
            if (taken >= 0) Take(taken);
            return 0;
        }
        case kDropDownMessage:
            DropDown(static_cast<int>(wp));
            return 0;
        default:
            return ShellWindow::OnMessage(msg, wp, lp);
    }
}

}  // namespace shell
