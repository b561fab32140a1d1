/*
 * Colours a check box by answering the parent's colour request itself, through message reflection.
 * CtlColor sets up the text and background and returns a brush, chosen by m_bSeeThrough; the two
 * setters change that state and force a repaint with erasing.
 */
#include "controls/CHMXCheckBox.h"

#include "platform/gdi/DeviceContext.h"

BEGIN_MESSAGE_MAP(CHMXCheckBox, CButton)
ON_WM_CTLCOLOR_REFLECT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CHMXCheckBox::CHMXCheckBox()
    : m_clrCheckText(GetSysColor(COLOR_WINDOWTEXT)),
      m_clrCheckBack(GetSysColor(COLOR_WINDOW)),
      m_brCheckHollow(static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH))) {
    m_brCheckBack.CreateSolidBrush(m_clrCheckBack);
}

BOOL CHMXCheckBox::UseTransparentBackground(BOOL seeThrough) {
    m_bSeeThrough = seeThrough != FALSE;
    if (GetSafeHwnd()) Invalidate(TRUE);
    return TRUE;
}

BOOL CHMXCheckBox::ChangeBackgroundColour(COLORREF colour) {
    m_clrCheckBack = colour;
    // The old brush must be released before the CBrush can hold a new one. While m_bSeeThrough is
    // set, the new colour is stored but does not show.
    m_brCheckBack.DeleteObject();
    m_brCheckBack.CreateSolidBrush(colour);
    if (GetSafeHwnd()) Invalidate(TRUE);
    return TRUE;
}

// The returned brush stays owned by this object or by the system, so the caller must not delete
// it.
HBRUSH CHMXCheckBox::CtlColor(CDC* pDC, UINT) {
    pDC->SetTextColor(m_clrCheckText);
    if (m_bSeeThrough) {
        pDC->SetBkMode(TRANSPARENT);
        return m_brCheckHollow;
    }
    pDC->SetBkMode(OPAQUE);
    pDC->SetBkColor(m_clrCheckBack);
    return static_cast<HBRUSH>(m_brCheckBack.GetSafeHandle());
}

BOOL CHMXCheckBox::OnEraseBkgnd(CDC* pDC) {
    if (m_bSeeThrough)
        pDC->SetBkMode(TRANSPARENT);
    else
        pDC->SetBkColor(m_clrCheckBack);
    return CButton::OnEraseBkgnd(pDC);
}
