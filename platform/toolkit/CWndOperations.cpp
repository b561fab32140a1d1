// The thin wrappers of CWnd over the window system.

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Font.h"
#include "platform/host/Host.h"
#include "platform/toolkit/CFont.h"
#include "platform/toolkit/CWnd.h"
#include "platform/user/Screen.h"

LRESULT CWnd::SendMessage(UINT message, WPARAM wp, LPARAM lp) const {
    return ::SendMessage(m_hWnd, message, wp, lp);
}

// Unlike SendMessage, this returns before the message is handled, so whatever lp points to must
// outlive the call, and the result tells only whether the message was queued.
BOOL CWnd::PostMessage(UINT message, WPARAM wp, LPARAM lp) const {
    return ::PostMessage(m_hWnd, message, wp, lp);
}

// The result may be a temporary wrapper, so callers must not keep it beyond the handler that asked
// for it; the same goes for the other methods here that return FromHandle.
CWnd* CWnd::GetDlgItem(int id) const {
    return FromHandle(::GetDlgItem(m_hWnd, id));
}
int CWnd::GetDlgCtrlID() const {
    return ::GetDlgCtrlID(m_hWnd);
}
BOOL CWnd::ShowWindow(int cmd) {
    return ::ShowWindow(m_hWnd, cmd);
}
BOOL CWnd::EnableWindow(BOOL enable) {
    return ::EnableWindow(m_hWnd, enable);
}
BOOL CWnd::IsWindowEnabled() const {
    return ::IsWindowEnabled(m_hWnd);
}
BOOL CWnd::IsWindowVisible() const {
    return ::IsWindowVisible(m_hWnd);
}
void CWnd::SetWindowText(LPCTSTR text) {
    ::SetWindowText(m_hWnd, text);
}

void CWnd::GetWindowText(CString& text) const {
    // The length leaves out the terminator, so the copy is given one character more: a text of 5
    // characters needs a size of 6.
    int length = ::GetWindowTextLength(m_hWnd);
    ::GetWindowText(m_hWnd, text.GetBuffer(length), length + 1);
    // Sets the string's length from the terminator, as the copied text can be shorter than the
    // length reported.
    text.ReleaseBuffer();
}

int CWnd::GetWindowText(LPTSTR buffer, int bufferChars) const {
    return ::GetWindowText(m_hWnd, buffer, bufferChars);
}

DWORD CWnd::GetStyle() const {
    return static_cast<DWORD>(GetWindowLong(m_hWnd, GWL_STYLE));
}

namespace {

// Clears the bits of remove, then sets those of add, so a bit in both ends up set: old 5, remove 4
// and add 2 give 3. FALSE means that the value was already right and the window was left alone.
BOOL ModifyLong(HWND wnd, int index, DWORD remove, DWORD add, UINT swpFlags) {
    DWORD old = static_cast<DWORD>(GetWindowLong(wnd, index));
    DWORD changed = (old & ~remove) | add;
    if (changed == old) return FALSE;
    SetWindowLong(wnd, index, static_cast<intptr_t>(changed));
    // Flags such as SWP_FRAMECHANGED make the window take up the new style; its size, position,
    // order and activation stay as they are.
    if (swpFlags) {
        ::SetWindowPos(wnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swpFlags);
    }
    return TRUE;
}

}  // namespace

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT swpFlags) {
    return ModifyLong(m_hWnd, GWL_STYLE, remove, add, swpFlags);
}

void CWnd::SetFont(CFont* font, BOOL redraw) {
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? static_cast<HFONT>(*font) : nullptr),
                redraw);
}

CFont* CWnd::GetFont() const {
    return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
}

// The device has no window icons on screen; the icon is kept for whoever asks for it. The main
// window's large icon is also the desktop's icon of the host window.
HICON CWnd::SetIcon(HICON icon, BOOL big) {
    HICON old = m_icons[big ? 1 : 0];
    m_icons[big ? 1 : 0] = icon;
    host::Host* h = host::CurrentHost();
    // An icon set before the window exists is only stored. The WS_CHILD test is needed besides the
    // owner test, because a child has no owner either and would otherwise replace the host's icon.
    if (big && icon && h && m_hWnd && !(GetWindowLong(m_hWnd, GWL_STYLE) & WS_CHILD) &&
        !::GetWindow(m_hWnd, GW_OWNER)) {
        h->SetIcon(icon->Pixels());
    }
    return old;
}

void CWnd::Invalidate(BOOL erase) {
    ::InvalidateRect(m_hWnd, nullptr, erase);
}
void CWnd::InvalidateRect(const RECT* rc, BOOL erase) {
    ::InvalidateRect(m_hWnd, rc, erase);
}
void CWnd::UpdateWindow() {
    ::UpdateWindow(m_hWnd);
}

void CWnd::GetClientRect(RECT* rc) const {
    ::GetClientRect(m_hWnd, rc);
}
void CWnd::GetWindowRect(RECT* rc) const {
    ::GetWindowRect(m_hWnd, rc);
}
void CWnd::ClientToScreen(POINT* pt) const {
    ::ClientToScreen(m_hWnd, pt);
}
void CWnd::ScreenToClient(POINT* pt) const {
    ::ScreenToClient(m_hWnd, pt);
}

void CWnd::ScreenToClient(RECT* rc) const {
    // The screen's origin in client coordinates is the offset for the whole rectangle: with the
    // client area at (100, 50) it is (-100, -50), and a left edge of 110 becomes 10.
    POINT origin{};
    ::ScreenToClient(m_hWnd, &origin);
    ::OffsetRect(rc, origin.x, origin.y);
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
    ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

void CWnd::MoveWindow(const RECT* rc, BOOL repaint) {
    MoveWindow(rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top, repaint);
}

// A null insertAfter means the top of the order; pass SWP_NOZORDER to keep the window's place.
BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
    return ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : nullptr, x, y, cx, cy, flags);
}

// Works in screen coordinates and centres on the alternate window, else on the parent or owner,
// else on the screen. In an area 800 wide from 0, a window 200 wide gets left 300; one wider than
// the area sticks out on both sides, as nothing is clamped.
void CWnd::CenterWindow(CWnd* alternate) {
    CRect area;
    HWND parent = ::GetParent(m_hWnd);  // the owner of a top-level window
    bool child = (GetStyle() & WS_CHILD) != 0;
    if (alternate) {
        alternate->GetWindowRect(&area);
    } else if (parent) {
        ::GetWindowRect(parent, &area);
    } else {
        area = CRect(0, 0, user::ScreenWidth(), user::ScreenHeight());
    }
    CRect mine;
    GetWindowRect(&mine);
    CPoint topLeft(area.left + (area.Width() - mine.Width()) / 2,
                   area.top + (area.Height() - mine.Height()) / 2);
    // A child is positioned relative to its parent's client area, so the screen position must be
    // converted first.
    if (child && parent) ::ScreenToClient(parent, &topLeft);
    SetWindowPos(nullptr, topLeft.x, topLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT ms, TIMERPROC proc) {
    return ::SetTimer(m_hWnd, id, ms, proc);
}

BOOL CWnd::KillTimer(UINT_PTR id) {
    return ::KillTimer(m_hWnd, id);
}
CWnd* CWnd::SetFocus() {
    return FromHandle(::SetFocus(m_hWnd));
}
CWnd* CWnd::GetFocus() {
    return FromHandle(::GetFocus());
}
CWnd* CWnd::SetActiveWindow() {
    return FromHandle(::SetActiveWindow(m_hWnd));
}
CWnd* CWnd::GetActiveWindow() {
    return FromHandle(::GetActiveWindow());
}
BOOL CWnd::SetForegroundWindow() {
    return ::SetForegroundWindow(m_hWnd);
}

BOOL CWnd::FlashWindow(BOOL invert) {
    return ::FlashWindow(m_hWnd, invert);
}
CWnd* CWnd::GetForegroundWindow() {
    return FromHandle(::GetForegroundWindow());
}
CWnd* CWnd::SetCapture() {
    return FromHandle(::SetCapture(m_hWnd));
}
CWnd* CWnd::GetCapture() {
    return FromHandle(::GetCapture());
}

CWnd* CWnd::GetParent() const {
    return FromHandle(::GetParent(m_hWnd));
}

// A child window has no owner, so its parent is returned instead.
CWnd* CWnd::GetOwner() const {
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    return FromHandle(owner ? owner : ::GetParent(m_hWnd));
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* ctl, BOOL previous) const {
    return FromHandle(::GetNextDlgTabItem(m_hWnd, ctl ? ctl->m_hWnd : nullptr, previous));
}

LRESULT CWnd::SendDlgItemMessage(int id, UINT message, WPARAM wp, LPARAM lp) const {
    return ::SendDlgItemMessage(m_hWnd, id, message, wp, lp);
}

void CWnd::SetDlgItemText(int id, LPCTSTR text) {
    ::SetDlgItemText(m_hWnd, id, text);
}

void CWnd::CheckDlgButton(int id, UINT check) {
    ::CheckDlgButton(m_hWnd, id, check);
}
UINT CWnd::IsDlgButtonChecked(int id) const {
    return ::IsDlgButtonChecked(m_hWnd, id);
}
