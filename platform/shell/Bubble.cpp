/*
 * Shows one notification as a shell window along the bottom of the screen, with a title bar, a
 * body and two soft keys. The constructor copies the texts and commands out of the notification
 * record, and painting, Info and input then work from the members. A tap goes through OnMessage to
 * the key row's Down and Up and ends in Take, which posts the key's command and removes the
 * notification. The duration timer removes it without posting anything. Both removals delete the
 * object, so no member may be touched after them.
 */
#include "platform/shell/Bubble.h"

#include <cstring>

#include "platform/shell/DesktopNotices.h"
#include "platform/shell/Shell.h"
#include "platform/shell/ShellInternal.h"
#include "platform/user/Screen.h"

namespace shell {
namespace {

constexpr UINT_PTR kDurationTimer = 1;
constexpr int kTitleHeight = 20;
constexpr int kBodyHeight = 96;
constexpr COLORREF kBodyColor = RGB(255, 255, 231);
constexpr COLORREF kBodyTextColor = RGB(0, 0, 0);
constexpr COLORREF kFrameColor = RGB(0, 40, 120);

// A record may leave a text null, and building a std::wstring from a null pointer is undefined, so
// null becomes empty.
std::wstring Text(LPCTSTR text) {
    return text ? text : L"";
}

// Covers the soft-key bar's strip as well as the bubble's own height. On a screen 320 high with a
// bar of 26, the top is 320 - 26 - 96 - 20 = 178.
RECT BubbleRect() {
    const int height = user::ScreenHeight();
    return {0, height - kBarHeight - kBodyHeight - kTitleHeight, user::ScreenWidth(), height};
}

}  // namespace

BubbleWindow::BubbleWindow(const SHNOTIFICATIONDATA& data)
    : m_clsid(data.clsid),
      m_id(data.dwID),
      m_title(Text(data.pszTitle)),
      m_body(Text(data.pszHTML)),
      m_icon(data.hicon),
      m_sink(data.hwndSink),
      m_commands{data.rgskn[0].skc, data.rgskn[1].skc} {
    m_keys.SetLabels({Text(data.rgskn[0].pszTitle), Text(data.rgskn[1].pszTitle)});
    // When creation fails the handle stays null, which is what Valid reports; no timer is started.
    if (!Create(m_title.c_str(), BubbleRect(), nullptr)) return;
    // The duration counts seconds and SetTimer wants milliseconds: 5 becomes 5000. With zero or
    // less there is no timer, and the bubble waits for a key or an outside removal.
    if (data.csDuration > 0) SetTimer(Handle(), kDurationTimer, data.csDuration * 1000u, nullptr);
    // SW_SHOWNA shows the bubble without activating it, so the window in front keeps its
    // activation.
    ShowWindow(Handle(), SW_SHOWNA);
}

bool BubbleWindow::Matches(const CLSID& clsid, DWORD id) const {
    return id == m_id && std::memcmp(&clsid, &m_clsid, sizeof clsid) == 0;
}

ShownBubble BubbleWindow::Info() const {
    ShownBubble info;
    info.window = Handle();
    info.clsid = m_clsid;
    info.id = m_id;
    info.title = m_title;
    info.body = m_body;
    RECT client{};
    GetClientRect(Handle(), &client);
    const RECT me = ScreenRect();
    // The layout is in client coordinates, and the loop adds the window's screen origin: a key at
    // y 116 in a bubble whose top is at 178 is reported at 294.
    const std::vector<RECT> keys = m_keys.Layout(KeyRow(client));
    for (size_t i = 0; i < 2; ++i) {
        info.softKeys[i] = m_keys.Labels()[i];
        info.softKeyRects[i] = keys[i];
        OffsetRect(&info.softKeyRects[i], me.left, me.top);
    }
    return info;
}

void BubbleWindow::OnScreenResized() {
    MoveTo(BubbleRect());
}

void BubbleWindow::WindowGone() {
    internal::BubbleGone(this);
}

// Painting, hit testing and Info all take the row from here, so a key is tapped exactly where it
// is drawn.
RECT BubbleWindow::KeyRow(const RECT& client) const {
    return {client.left, client.bottom - kBarHeight, client.right, client.bottom};
}

void BubbleWindow::OnPaint(HDC dc, const RECT& client) {
    const RECT titleBar{client.left, client.top, client.right, client.top + kTitleHeight};
    FillSolid(dc, titleBar, kFrameColor);
    int textLeft = titleBar.left + 4;
    if (m_icon != nullptr) {
        DrawIconEx(dc, textLeft, titleBar.top + 2, m_icon, 16, 16, 0, nullptr, DI_NORMAL);
        // The icon's 16 pixels and a gap of 4.
        textLeft += 20;
    }
    DrawLabel(dc, m_title, {textLeft, titleBar.top, titleBar.right - 4, titleBar.bottom},
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS, kBarTextColor, 12, true);

    const RECT keys = KeyRow(client);
    const RECT body{client.left, titleBar.bottom, client.right, keys.top};
    FillSolid(dc, body, kBodyColor);
    FillSolid(dc, {body.left, body.top, body.left + 1, body.bottom}, kFrameColor);
    FillSolid(dc, {body.right - 1, body.top, body.right, body.bottom}, kFrameColor);
    RECT text = body;
    InflateRect(&text, -6, -6);
    DrawLabel(dc, m_body, text, DT_LEFT | DT_TOP | DT_WORDBREAK, kBodyTextColor, 12, false);

    m_keys.Paint(dc, keys, kBarColor, {});
}

void BubbleWindow::Take(int key) {
    if (m_sink != nullptr) {
        // Posted, not sent: the command only joins the sink's queue, so its handler does not run
        // inside this call while the bubble is about to be deleted.
        PostMessage(m_sink, WM_COMMAND, static_cast<WPARAM>(m_commands[key].wpCmd), 0);
    }
    // The desktop's notice of the same alarm is answered too when the user dismisses it here.
    if (m_commands[key].grfFlags == SHNSKF_DISMISS) WithdrawDesktopNotice(m_id);
    // Dismiss and hide both take the bubble off the screen; nothing here keeps hidden bubbles.
    SHNotificationRemove(&m_clsid, m_id);  // deletes this
}

LRESULT BubbleWindow::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    RECT client{};
    GetClientRect(Handle(), &client);
    const POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    switch (msg) {
        case WM_TIMER:
            if (wp != kDurationTimer) break;
            SHNotificationRemove(&m_clsid, m_id);  // deletes this
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (m_keys.Down(KeyRow(client), pt)) {
                // With the capture, the button's release arrives here even when the pointer has
                // left the bubble.
                SetCapture(Handle());
                InvalidateRect(Handle(), nullptr, FALSE);
            }
            return 0;
        case WM_LBUTTONUP: {
            // A release whose press did not land on a key is ignored.
            if (m_keys.Pressed() < 0) return 0;
            const int taken = m_keys.Up(KeyRow(client), pt);
            ReleaseCapture();
            InvalidateRect(Handle(), nullptr, FALSE);
            // Comes last because it destroys the window and the object; the capture and the
            // repaint above still need the handle.
            if (taken >= 0) Take(taken);  // deletes this
            return 0;
        }
        default:
            break;
    }
    return ShellWindow::OnMessage(msg, wp, lp);
}

}  // namespace shell
