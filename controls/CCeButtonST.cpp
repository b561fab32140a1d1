/*
 * Turns a push button into an owner-drawn one with its own colours, icons, flat look and optional
 * drop-down menu. PreSubclassWindow changes the style when the window is attached. After that the
 * message handlers only keep flags for default, hover and open menu, and ask for a repaint.
 * DrawItem combines those flags with the item state Windows passes in to choose colours, border
 * and icon. Hover starts with a mouse move and is ended by a polling timer or by losing focus,
 * activation or the enabled state, all through EndHover.
 */
#include "controls/CCeButtonST.h"

#include <cwchar>

namespace {

constexpr UINT_PTR kHoverTimerId = 1;
constexpr UINT kHoverPollMs = 50;
constexpr int kCaptionChars = 256;
constexpr int kIconGap = 3;
constexpr UINT kButtonTypeBits = 0x1F;

}  // namespace

BEGIN_MESSAGE_MAP(CCeButtonST, CButton)
ON_MESSAGE(BM_SETSTYLE, OnSetStyle)
ON_WM_GETDLGCODE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
ON_WM_ENABLE()
ON_WM_KILLFOCUS()
ON_WM_CANCELMODE()
ON_WM_ACTIVATE()
ON_WM_DESTROY()
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
ON_WM_TIMER()
END_MESSAGE_MAP()

CCeButtonST::CCeButtonST()
    : m_clrInBack(GetSysColor(COLOR_BTNFACE)),
      m_clrInText(GetSysColor(COLOR_BTNTEXT)),
      m_clrOutBack(GetSysColor(COLOR_BTNFACE)),
      m_clrOutText(GetSysColor(COLOR_BTNTEXT)),
      m_clrFocusBack(RGB(250, 250, 250)),
      m_clrFocusText(GetSysColor(COLOR_BTNTEXT)) {}

// The button owns its icons and menu, so both go with it.
CCeButtonST::~CCeButtonST() {
    ReleaseIcons();
    ReleaseMenu();
}

// The type must be read before ModifyStyle, which overwrites it with BS_OWNERDRAW. Afterwards only
// m_bDefaultButton still tells that this was the default button.
void CCeButtonST::PreSubclassWindow() {
    const UINT type = GetButtonStyle() & kButtonTypeBits;
    m_nOriginalType = type;
    if (type == BS_DEFPUSHBUTTON) m_bDefaultButton = true;
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW, 0);
    CButton::PreSubclassWindow();
}

// The dialog manager moves the default frame by changing the style; the button notes it and
// stays owner-drawn.
LRESULT CCeButtonST::OnSetStyle(WPARAM style, LPARAM redraw) {
    const UINT type = static_cast<UINT>(style) & BS_TYPEMASK;
    if (type == BS_DEFPUSHBUTTON) m_bDefaultButton = true;
    if (type == BS_PUSHBUTTON) m_bDefaultButton = false;
    // This hands the message to the underlying button procedure, not back to this handler. A
    // request for BS_DEFPUSHBUTTON sets the flag above but arrives there as BS_OWNERDRAW.
    return DefWindowProc(BM_SETSTYLE, (style & ~WPARAM{BS_TYPEMASK}) | BS_OWNERDRAW, redraw);
}

// The owner-drawn type no longer tells the dialog manager whether this is the default button, so
// exactly one of the two bits is set from the flag.
UINT CCeButtonST::OnGetDlgCode() {
    UINT code = CButton::OnGetDlgCode() & ~(DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON);
    return code | (m_bDefaultButton ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

void CCeButtonST::OnLButtonDown(UINT flags, CPoint point) {
    SetState(TRUE);
    CButton::OnLButtonDown(flags, point);
}

// A fast second tap is a press of its own, not a double click.
void CCeButtonST::OnLButtonDblClk(UINT flags, CPoint point) {
    // Sent through the window procedure so that OnLButtonDown handles it. An owner-drawn button
    // would otherwise report BN_DOUBLECLICKED in place of a second click.
    SendMessage(WM_LBUTTONDOWN, flags,
                MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
}

void CCeButtonST::OnClicked() {
    if (m_hPopupMenu) {
        CRect rc;
        GetWindowRect(&rc);
        // TrackPopupMenuEx returns only when the menu closes. The flag makes DrawItem paint the
        // button pressed meanwhile, and UpdateWindow forces that paint before the menu opens.
        m_bMenuShowing = true;
        Invalidate();
        UpdateWindow();
        if (HMENU sub = ::GetSubMenu(m_hPopupMenu, 0))
            ::TrackPopupMenuEx(sub, TPM_LEFTALIGN | TPM_TOPALIGN, rc.left, rc.bottom, m_hMenuOwner,
                               nullptr);
        m_bMenuShowing = false;
    }
    Invalidate();
}

void CCeButtonST::OnEnable(BOOL enable) {
    CButton::OnEnable(enable);
    if (enable) return;
    // A disabled window that kept the focus would swallow the keyboard input. The focus moves to
    // the next tab stop, or to the parent when this button is the only one.
    if (CWnd::GetFocus() == this) {
        CWnd* parent = GetParent();
        CWnd* next = parent ? parent->GetNextDlgTabItem(this) : nullptr;
        if (next && next != this)
            next->SetFocus();
        else if (parent)
            parent->SetFocus();
    }
    EndHover();
}

void CCeButtonST::OnKillFocus(CWnd* newFocus) {
    CButton::OnKillFocus(newFocus);
    EndHover();
}

void CCeButtonST::OnCancelMode() {
    CButton::OnCancelMode();
    EndHover();
}

void CCeButtonST::OnActivate(UINT state, CWnd* other, BOOL minimized) {
    CButton::OnActivate(state, other, minimized);
    if (state == WA_INACTIVE) EndHover();
}

void CCeButtonST::OnDestroy() {
    if (m_nHoverTimer) KillTimer(m_nHoverTimer);
    m_nHoverTimer = 0;
    CButton::OnDestroy();
}

void CCeButtonST::OnMouseMove(UINT flags, CPoint point) {
    CButton::OnMouseMove(flags, point);
    // Only an enabled flat button hovers, and a running hover returns here, so further moves do
    // not restart the timer.
    if (!m_bFlatLook || m_bHover || !IsWindowEnabled()) return;
    m_bHover = true;
    Invalidate();
    m_nHoverTimer = SetTimer(kHoverTimerId, kHoverPollMs, nullptr);
}

void CCeButtonST::OnTimer(UINT_PTR id) {
    if (id != kHoverTimerId) {
        CButton::OnTimer(id);
        return;
    }
    // The position holds two signed 16-bit screen coordinates. On a monitor left of the primary
    // one, x = -5 arrives as 65531, and the int16_t cast makes it -5 again.
    const DWORD pos = ::GetMessagePos();
    CPoint point(static_cast<int16_t>(LOWORD(pos)), static_cast<int16_t>(HIWORD(pos)));
    ScreenToClient(&point);
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point)) PostMessage(WM_MOUSELEAVE, 0, 0);
}

LRESULT CCeButtonST::OnMouseLeave(WPARAM, LPARAM) {
    EndHover();
    return 0;
}

// Several handlers may call this for the same hover. Clearing the timer id and the flag makes
// later calls do nothing, and the repaint happens only if a hover was on.
void CCeButtonST::EndHover() {
    if (m_nHoverTimer) KillTimer(m_nHoverTimer);
    m_nHoverTimer = 0;
    if (!m_bHover) return;
    m_bHover = false;
    Invalidate();
}

void CCeButtonST::UseFlatLook(BOOL flat, BOOL repaint) {
    m_bFlatLook = flat != FALSE;
    if (repaint) Invalidate();
}

void CCeButtonST::ReleaseMenu() {
    if (m_hPopupMenu) ::DestroyMenu(m_hPopupMenu);
    m_hPopupMenu = nullptr;
}

// The old menu is dropped first, so it is gone even when loading fails. Id 0 just detaches it; the
// result is 0 on success and 1 when the menu cannot be loaded.
int CCeButtonST::AttachMenu(UINT menuId, CWnd* owner, BOOL repaint) {
    ReleaseMenu();
    if (menuId == 0) return 0;
    m_hPopupMenu = ::LoadMenu(AfxGetResourceHandle(), static_cast<int>(menuId));
    if (!m_hPopupMenu) return 1;
    m_hMenuOwner = owner ? owner->GetSafeHwnd() : nullptr;
    if (repaint) Invalidate();
    return 0;
}

void CCeButtonST::ReleaseIcons() {
    for (IconEntry& entry : m_icons) {
        if (entry.icon) DestroyIcon(entry.icon);
        entry = IconEntry{};
    }
}

void CCeButtonST::AssignIcons(int inId, int inWidth, int inHeight, int outId, int outWidth,
                              int outHeight, int disabledId, int disabledWidth,
                              int disabledHeight) {
    ReleaseIcons();
    // The rows must stay in the order in, out, disabled, since the loop below uses the icon
    // constants as row numbers.
    const struct {
        int id, width, height;
    } requested[3] = {{inId, inWidth, inHeight},
                      {outId, outWidth, outHeight},
                      {disabledId, disabledWidth, disabledHeight}};
    HINSTANCE inst = AfxGetResourceHandle();
    HICON inIcon = inId ? ::LoadIcon(inst, inId) : nullptr;
    // Without the in-state icon the button shows none at all.
    if (inIcon) {
        m_icons[kIconIn] = {inIcon, inWidth, inHeight};
        for (int i = kIconOut; i <= kIconDisabled; ++i)
            if (requested[i].id)
                m_icons[i] = {::LoadIcon(inst, requested[i].id), requested[i].width,
                              requested[i].height};
    }
    Invalidate();
}

// Disabled wins over every other state. The out icon shows only at rest, neither pressed nor
// hovered, and a missing out or disabled icon falls back to the in icon.
const CCeButtonST::IconEntry* CCeButtonST::ChooseIcon(bool pressed, bool disabled) const {
    if (!m_icons[kIconIn].icon) return nullptr;
    if (disabled) return m_icons[kIconDisabled].icon ? &m_icons[kIconDisabled] : &m_icons[kIconIn];
    if (m_icons[kIconOut].icon && !pressed && !m_bHover) return &m_icons[kIconOut];
    return &m_icons[kIconIn];
}

void CCeButtonST::DrawBackground(CDC* dc, CRect& rc, bool pressed, bool focused) {
    const COLORREF colour = pressed || m_bHover ? m_clrInBack
                            : focused           ? m_clrFocusBack
                                                : m_clrOutBack;
    dc->FillSolidRect(&rc, colour);
}

// Swapping the light and dark edges makes the button look sunken. A flat button at rest gets no
// border.
void CCeButtonST::DrawBorder(CDC* dc, CRect& rc, bool pressed) {
    if (pressed)
        dc->Draw3dRect(&rc, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    else if (!m_bFlatLook || m_bHover)
        dc->Draw3dRect(&rc, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
}

void CCeButtonST::DrawItem(DRAWITEMSTRUCT* item) {
    CDC* dc = CDC::FromHandle(item->hDC);
    const bool pressed = (item->itemState & ODS_SELECTED) || m_bMenuShowing;
    const bool focused = (item->itemState & ODS_FOCUS) != 0;
    const bool disabled = (item->itemState & ODS_DISABLED) != 0;
    dc->SetBkMode(TRANSPARENT);

    CRect rc(item->rcItem);
    // The rectangle shrinks by one pixel so that the background fill does not cover the frame.
    // Icon and caption use the full item rectangle and so do not shift when the frame appears.
    if (!m_bFlatLook && (focused || m_bDefaultButton)) {
        CBrush black(RGB(0, 0, 0));
        dc->FrameRect(&rc, &black);
        rc.DeflateRect(1, 1);
    }
    DrawBackground(dc, rc, pressed, focused);
    DrawBorder(dc, rc, pressed);

    // The extra element holds the terminator; a longer caption is cut to 256 characters.
    wchar_t caption[kCaptionChars + 1] = {};
    ::GetWindowText(m_hWnd, caption, kCaptionChars + 1);
    const int captionChars = static_cast<int>(std::wcslen(caption));
    CRect captionArea(item->rcItem);

    if (const IconEntry* icon = ChooseIcon(pressed, disabled)) {
        CRect full(item->rcItem);
        int x = 0;
        // In an 80 by 22 button at the origin, a 16 by 16 icon gets y = 3. With a caption, x is 3
        // and the caption area starts at 19; without one, x is 32.
        int y = full.top + (full.Height() - icon->height) / 2;
        if (captionChars > 0) {
            x = full.left + kIconGap;
            captionArea.left += icon->width + kIconGap;
        } else {
            x = full.left + (full.Width() - icon->width) / 2;
        }
        if (pressed) {
            ++x;
            ++y;
        }
        dc->DrawIcon(x, y, icon->icon);
    }

    if (captionChars > 0) {
        if (pressed) captionArea.OffsetRect(1, 1);
        // DT_VCENTER works only for single lines, so the wrapped text is measured first and
        // centred by hand. A 16-pixel text in a 22-pixel area starts 3 pixels down.
        CRect measured = captionArea;
        dc->DrawText(caption, captionChars, &measured, DT_WORDBREAK | DT_CENTER | DT_CALCRECT);
        CRect text = captionArea;
        const int offsetY = (captionArea.Height() - measured.Height()) / 2;
        text.top += offsetY;
        text.bottom = text.top + measured.Height();
        if (disabled) {
            // The light copy must come first, so that the dark text drawn over it leaves just an
            // edge showing.
            CRect emboss = text;
            emboss.OffsetRect(1, 1);
            dc->SetTextColor(GetSysColor(COLOR_3DHIGHLIGHT));
            dc->DrawText(caption, captionChars, &emboss, DT_WORDBREAK | DT_CENTER);
            dc->SetTextColor(GetSysColor(COLOR_3DSHADOW));
        } else {
            dc->SetTextColor(pressed || m_bHover ? m_clrInText : m_clrOutText);
        }
        dc->DrawText(caption, captionChars, &text, DT_WORDBREAK | DT_CENTER);
    }

    if (focused && !m_bFlatLook) {
        CRect focus(item->rcItem);
        focus.DeflateRect(3, 3);
        dc->DrawFocusRect(&focus);
    }
}
