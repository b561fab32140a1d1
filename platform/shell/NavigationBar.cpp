/*
 * Draws the strip along the top of the screen with the front window's title, the lit LEDs, the
 * clock and the done button, and turns a tap on that button into a command for the front window.
 * Refresh compares the front window, its title and its button with what was last shown, and stores
 * and repaints only on a change; OnPaint then works from the stored values. LED and time zone
 * changes come in as window messages. The clock uses a single timer that is set anew for each
 * minute.
 */
#include "platform/shell/NavigationBar.h"

#include <atomic>
#include <cwchar>

#include "platform/host/Host.h"
#include "platform/kernel/Clock.h"
#include "platform/shell/Shell.h"
#include "platform/shell/ShellLook.h"
#include "platform/user/Screen.h"

namespace shell {
namespace {

constexpr UINT_PTR kClockTimer = 1;
// The clock's timer runs on the tick count, the minute turns on the wall clock: a little after
// the minute, so that the paint reads the new one.
constexpr UINT kPastTheMinuteMs = 2;

// Atomic so that the offset listener can read it on whatever thread it is called.
std::atomic<HWND> g_bar{nullptr};

// Only posts, so the repaint and the new timer are handled in the bar's own message processing.
void OnLocalOffsetChanged() {
    if (HWND bar = g_bar.load()) PostMessage(bar, NavigationBarWindow::kZoneMessage, 0, 0);
}
constexpr int kDoneWidth = 30;
constexpr int kClockWidth = 40;
constexpr int kLedSize = 8;

// Climbs from a child window to the first window without WS_CHILD; null stays null.
HWND TopLevelOf(HWND wnd) {
    while (wnd != nullptr && (GetWindowLong(wnd, GWL_STYLE) & WS_CHILD)) wnd = GetParent(wnd);
    return wnd;
}

std::wstring TextOf(HWND wnd) {
    if (wnd == nullptr) return {};
    // One extra place for the terminator GetWindowText writes. The resize then trims to the
    // characters really copied: "ok" needs a buffer of 3 and ends with length 2.
    std::wstring text(static_cast<size_t>(GetWindowTextLength(wnd)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowText(wnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace

NavigationBarWindow::NavigationBarWindow() {
    if (!Create(L"", {0, 0, user::ScreenWidth(), kBarHeight}, nullptr)) return;
    ShowWindow(Handle(), SW_SHOWNA);
    ScheduleClock();
    Refresh();
    // Published before the listener is registered, so the first call already finds the bar.
    g_bar.store(Handle());
    kernel::SetLocalOffsetListener(OnLocalOffsetChanged);
}

NavigationBarWindow::~NavigationBarWindow() {
    // A bar created later has taken over the global and the listener, so an older one leaves both
    // alone.
    if (g_bar.load() != Handle()) return;
    kernel::SetLocalOffsetListener(nullptr);
    g_bar.store(nullptr);
}

void NavigationBarWindow::Place() {
    MoveTo({0, 0, user::ScreenWidth(), kBarHeight});
}

void NavigationBarWindow::OnScreenResized() {
    Place();
}

void NavigationBarWindow::Refresh() {
    if (Handle() == nullptr) return;
    // Taps on shell windows never make them the front window; should one be reported, the bar
    // keeps showing the window that was in front before.
    HWND front = TopLevelOf(GetForegroundWindow());
    if (front != nullptr && IsShellWindow(front)) front = m_front;
    // The remembered window may have been destroyed since; then the bar shows no title and no
    // button.
    if (front != nullptr && !IsWindow(front)) front = nullptr;
    std::wstring title = TextOf(front);
    const DoneKind done = DoneButtonOf(front);
    if (front == m_front && title == m_title && done == m_done) return;
    // Has to run before the title is moved into m_title, since it compares the two. The host hears
    // only of real title changes, not of a new front window with the same title.
    if (title != m_title && host::CurrentHost() != nullptr) host::CurrentHost()->SetTitle(title);
    m_front = front;
    m_title = std::move(title);
    m_done = done;
    InvalidateRect(Handle(), nullptr, FALSE);
}

void NavigationBarWindow::SetLed(int led, bool on) {
    if (Handle() == nullptr) return;
    // insert and erase tell whether the set changed, so switching an LED to the state it already
    // has costs no repaint.
    const bool changed = on ? m_leds.insert(led).second : m_leds.erase(led) > 0;
    if (changed) InvalidateRect(Handle(), nullptr, FALSE);
}

std::wstring NavigationBarWindow::TimeText() const {
    SYSTEMTIME now;
    GetLocalTime(&now);
    wchar_t text[16];
    std::swprintf(text, 16, L"%d:%02d", now.wHour, now.wMinute);
    return text;
}

void NavigationBarWindow::ScheduleClock() {
    // Wake exactly when the minute turns, so the clock costs one timer a minute and never lags.
    SYSTEMTIME now;
    GetLocalTime(&now);
    const UINT intoMinute = now.wSecond * 1000u + now.wMilliseconds;
    // At 45.250 seconds into the minute this waits 60000 - 45250 + 2 = 14752 ms. Setting the same
    // timer id replaces the pending one, so a zone change does not leave two timers running.
    SetTimer(Handle(), kClockTimer, 60000u - intoMinute + kPastTheMinuteMs, nullptr);
}

RECT NavigationBarWindow::DoneRect(const RECT& client) const {
    // Empty but still at the right edge, so OnPaint can place the clock from its left side with or
    // without a button.
    if (m_done == DoneKind::None) return {client.right, client.top, client.right, client.bottom};
    return {client.right - kDoneWidth, client.top, client.right, client.bottom};
}

RECT NavigationBarWindow::DoneRectOnScreen() const {
    RECT client{};
    GetClientRect(Handle(), &client);
    RECT rc = DoneRect(client);
    const RECT me = ScreenRect();
    OffsetRect(&rc, me.left, me.top);
    return rc;
}

// Lays the strip out from right to left, and the title gets what remains. With a width of 240 and
// a button, the button starts at 210, the clock spans 170 to 208, one LED sits at 157 and the
// title ends at 153.
void NavigationBarWindow::OnPaint(HDC dc, const RECT& client) {
    FillSolid(dc, client, kBarColor);
    const RECT done = DoneRect(client);
    if (m_done != DoneKind::None) {
        RECT face = done;
        InflateRect(&face, -3, -4);
        FillSolid(dc, face, m_donePressed ? kBarPressedColor : kBarLineColor);
        DrawLabel(dc, m_done == DoneKind::Ok ? L"ok" : L"x", face,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE, kBarTextColor, 12, true);
    }
    RECT clock{done.left - kClockWidth, client.top, done.left - 2, client.bottom};
    DrawLabel(dc, TimeText(), clock, DT_RIGHT | DT_VCENTER | DT_SINGLELINE, kBarTextColor, 12,
              false);

    int x = clock.left - 2;
    for (auto it = m_leds.rbegin(); it != m_leds.rend(); ++it) {
        x -= kLedSize + 3;
        const int top = (client.bottom - kLedSize) / 2;
        // Declared before the saved DC and so destroyed after it: the DC has let go of the brush
        // by the time it is deleted.
        auto brush = MakeBrush(RGB(255, 160, 0));
        SavedDC saved(dc);
        SelectObject(dc, brush.get());
        SelectObject(dc, GetStockObject(WHITE_PEN));
        Ellipse(dc, x, top, x + kLedSize, top + kLedSize);
    }

    RECT title{client.left + 4, client.top, x - 4, client.bottom};
    DrawLabel(dc, m_title, title, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS,
              kBarTextColor, 14, true);
}

LRESULT NavigationBarWindow::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    RECT client{};
    GetClientRect(Handle(), &client);
    const POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    switch (msg) {
        case WM_TIMER:
            if (wp != kClockTimer) break;
            InvalidateRect(Handle(), nullptr, FALSE);
            // Worked out from the wall clock again each time, so a late timer does not shift the
            // following ones.
            ScheduleClock();
            return 0;
        case kLedMessage:
            SetLed(static_cast<int>(wp), lp != 0);
            return 0;
        case kZoneMessage:
            // Another zone may turn its minute at another moment (a half-hour zone).
            InvalidateRect(Handle(), nullptr, FALSE);
            ScheduleClock();
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (m_done == DoneKind::None) return 0;
            {
                const RECT done = DoneRect(client);
                m_donePressed = PtInRect(&done, pt);
            }
            if (m_donePressed) {
                // Without the capture a release outside the bar would be missed, and the button
                // would stay pressed.
                SetCapture(Handle());
                InvalidateRect(Handle(), nullptr, FALSE);
            }
            return 0;
        case WM_LBUTTONUP: {
            if (!m_donePressed) return 0;
            m_donePressed = false;
            ReleaseCapture();
            InvalidateRect(Handle(), nullptr, FALSE);
            // Measured again because Refresh may have changed the button since the press. If it is
            // gone the rectangle is empty and no point lies in it, so IDCANCEL below can only mean
            // the cancel button.
            const RECT done = DoneRect(client);
            if (PtInRect(&done, pt) && m_front != nullptr) {
                const WORD command = m_done == DoneKind::Ok ? IDOK : IDCANCEL;
                // Has the form of a click on a dialog button with that id, and is queued, so the
                // dialog handles it after this message is done.
                PostMessage(m_front, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), 0);
            }
            return 0;
        }
        default:
            break;
    }
    return ShellWindow::OnMessage(msg, wp, lp);
}

}  // namespace shell
