/*
 * Paints a button as a colour swatch with an arrow and runs the popup that changes the colour.
 * OnClicked opens the popup; from then on OnKeyDown hands it the keys, and its answers come back
 * as CPN_ messages to the OnSel handlers. A result from the popup and a second click both end in
 * ClosedWith, which stores the colour and tells the parent. m_bPopupOpen drives the pushed arrow
 * and the key routing.
 */
#include "controls/CColourPicker.h"

#include <algorithm>

#include "controls/ColourMessages.h"
#include "controls/ColourTable.h"

namespace {

constexpr int kCaptionChars = 256;

// At least 16 pixels, more when the system's 3-D edges are thick: an edge of 2 gives max(16, 10) =
// 16, an edge of 4 gives 20.
int ArrowSide() {
    return std::max({16, 5 * GetSystemMetrics(SM_CXEDGE), 5 * GetSystemMetrics(SM_CYEDGE)});
}

}  // namespace

BEGIN_MESSAGE_MAP(CColourPicker, CButton)
ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
ON_MESSAGE(CPN_SELENDOK, OnSelEndOK)
ON_MESSAGE(CPN_SELENDCANCEL, OnSelEndCancel)
ON_MESSAGE(CPN_SELCHANGE, OnSelChange)
ON_WM_GETDLGCODE()
ON_WM_KEYDOWN()
ON_WM_KILLFOCUS()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CColourPicker::CColourPicker()
    : m_clrFace(GetSysColor(COLOR_3DFACE)), m_clrCaption(GetSysColor(COLOR_BTNTEXT)) {}

COLORREF CColourPicker::GetPickedColour() const {
    return m_nPickTarget == 1 ? m_clrCaption : m_clrFace;
}

// Writes the same member that GetPickedColour reads, as m_nPickTarget selects. It may be called
// before the window exists; the colour is then just stored for the first paint.
void CColourPicker::SetPickedColour(COLORREF colour) {
    (m_nPickTarget == 1 ? m_clrCaption : m_clrFace) = colour;
    if (m_hWnd) Invalidate(FALSE);
}

void CColourPicker::PreSubclassWindow() {
    // The button type is one number, not a set of flags, so the old type is masked out before
    // BS_OWNERDRAW goes in. Without that style DrawItem would not be called.
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW, 0);
    CButton::PreSubclassWindow();
    SizeToArrow();
}

// Fixes the height to the arrow and widens a button that is too narrow. With edges of 2 and an
// arrow of 16 the height becomes 20 and the width at least 36. The client rectangle is read after
// the resize, because m_rcArrow must fit the new size.
void CColourPicker::SizeToArrow() {
    const int cx = GetSystemMetrics(SM_CXEDGE);
    const int cy = GetSystemMetrics(SM_CYEDGE);
    const int arrow = ArrowSide();
    CRect rc;
    GetWindowRect(&rc);
    const int width = std::max(rc.Width(), 2 * (cx + arrow));
    const int height = arrow + 2 * cy;
    SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    GetClientRect(&rc);
    m_rcArrow = CRect(rc.right - arrow - cx, rc.top + cy, rc.right - cx, rc.bottom - cy);
}

void CColourPicker::DrawItem(DRAWITEMSTRUCT* item) {
    CDC* dc = CDC::FromHandle(item->hDC);
    const bool disabled = (item->itemState & ODS_DISABLED) != 0;
    CRect rc = item->rcItem;

    CRect arrow = m_rcArrow;
    UINT arrowState = DFCS_SCROLLDOWN;
    if (m_bPopupOpen || (item->itemState & ODS_SELECTED)) arrowState |= DFCS_PUSHED;
    if (disabled) arrowState |= DFCS_INACTIVE;
    dc->DrawFrameControl(&arrow, DFC_SCROLL, arrowState);

    dc->DrawEdge(&rc, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    rc.DeflateRect(GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CYEDGE));
    // Leaves the arrow out of the swatch. With edges of 2, an arrow of 16 and a client width of
    // 100, the arrow spans 82 to 98 and the swatch ends at 100 - 4 - 16 = 80.
    rc.right -= m_rcArrow.Width();

    // The automatic colour is a marker, not something to paint with, so the face falls back to the
    // system colour here and the caption to black below.
    const bool automatic = m_clrFace == kAutomaticColour;
    dc->FillSolidRect(&rc, disabled || automatic ? GetSysColor(COLOR_3DFACE) : m_clrFace);

    wchar_t caption[kCaptionChars] = {};
    GetWindowText(caption, kCaptionChars);
    if (caption[0]) {
        dc->SetBkMode(TRANSPARENT);
        constexpr UINT kFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
        if (disabled) {
            // Embossed look: a highlight copy one pixel down and right goes first, so that the
            // shadow-coloured text lies on top of it.
            CRect shifted = rc;
            shifted.OffsetRect(1, 1);
            dc->SetTextColor(GetSysColor(COLOR_3DHIGHLIGHT));
            dc->DrawText(caption, -1, &shifted, kFormat);
            dc->SetTextColor(GetSysColor(COLOR_3DSHADOW));
            dc->DrawText(caption, -1, &rc, kFormat);
        } else {
            dc->SetTextColor(m_clrCaption == kAutomaticColour ? RGB(0, 0, 0) : m_clrCaption);
            dc->DrawText(caption, -1, &rc, kFormat);
        }
    }
    if (item->itemState & ODS_FOCUS) {
        CRect focus = rc;
        focus.DeflateRect(1, 1);
        dc->DrawFocusRect(&focus);
    }
}

void CColourPicker::OnClicked() {
    if (m_wndPalette.GetSafeHwnd()) {
        // A second tap while the palette is open cancels it.
        m_wndPalette.DestroyWindow();
        ClosedWith(CPN_SELENDCANCEL, GetPickedColour());
        return;
    }
    CRect rc;
    GetWindowRect(&rc);
    m_bPopupOpen = true;
    if (!m_wndPalette.Create(CPoint(rc.left, rc.bottom), GetPickedColour(), this, rc.Height(),
                             m_strAutoCaption, m_strCancelCaption)) {
        m_bPopupOpen = false;
        return;
    }
    Invalidate(FALSE);
    if (CWnd* parent = GetParent())
        parent->SendMessage(CPN_DROPDOWN, GetPickedColour(), GetDlgCtrlID());
}

// The flag and the colour are updated before the parent hears anything, so a handler that asks
// IsPopupOpen or GetPickedColour sees the final state. The parent gets CPN_CLOSEUP first, then the
// result.
void CColourPicker::ClosedWith(UINT message, COLORREF colour) {
    m_bPopupOpen = false;
    SetPickedColour(colour);
    CWnd* parent = GetParent();
    if (!parent) return;
    parent->SendMessage(CPN_CLOSEUP, colour, GetDlgCtrlID());
    parent->SendMessage(message, colour, GetDlgCtrlID());
}

LRESULT CColourPicker::OnSelEndOK(WPARAM colour, LPARAM) {
    ClosedWith(CPN_SELENDOK, static_cast<COLORREF>(colour));
    return TRUE;
}

LRESULT CColourPicker::OnSelEndCancel(WPARAM colour, LPARAM) {
    ClosedWith(CPN_SELENDCANCEL, static_cast<COLORREF>(colour));
    return TRUE;
}

// The parent hears of each highlight, but the picker's own colour follows only with
// m_bFollowHighlight set; otherwise it waits for ClosedWith.
LRESULT CColourPicker::OnSelChange(WPARAM colour, LPARAM) {
    if (m_bFollowHighlight) SetPickedColour(static_cast<COLORREF>(colour));
    if (CWnd* parent = GetParent()) parent->SendMessage(CPN_SELCHANGE, colour, GetDlgCtrlID());
    return TRUE;
}

// While the palette is open every key is the palette's, not the dialog's.
UINT CColourPicker::OnGetDlgCode() {
    const UINT code = CButton::OnGetDlgCode();
    // Without this flag the dialog would use the arrows, Enter and Escape for its own navigation
    // before OnKeyDown saw them.
    return m_bPopupOpen ? code | DLGC_WANTALLKEYS : code;
}

void CColourPicker::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (m_bPopupOpen && m_wndPalette.GetSafeHwnd() && m_wndPalette.HandleKey(key)) return;
    CButton::OnKeyDown(key, repeat, flags);
}

void CColourPicker::OnKillFocus(CWnd* newFocus) {
    CButton::OnKillFocus(newFocus);
    // Losing the focus ends the keys too, so the popup is cancelled as if Escape were pressed; its
    // CPN_SELENDCANCEL then comes back through OnSelEndCancel.
    if (m_bPopupOpen && m_wndPalette.GetSafeHwnd()) m_wndPalette.HandleKey(VK_ESCAPE);
}

void CColourPicker::OnDestroy() {
    // Destroyed directly rather than through EndSelection, so the parent gets no result message
    // while the picker is going away.
    if (m_wndPalette.GetSafeHwnd()) m_wndPalette.DestroyWindow();
    m_bPopupOpen = false;
    CButton::OnDestroy();
}
