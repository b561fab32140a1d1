#pragma once
#include "app/Toolkit.h"

// A check box whose background is see-through or a colour of its own, so that it blends into a
// coloured screen.
class CHMXCheckBox : public CButton {
  public:
    CHMXCheckBox();

    BOOL UseTransparentBackground(BOOL seeThrough);
    BOOL ChangeBackgroundColour(COLORREF colour);
    COLORREF BackgroundColour() const { return m_clrCheckBack; }

  protected:
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

  private:
    COLORREF m_clrCheckText;
    COLORREF m_clrCheckBack;
    CBrush m_brCheckBack;
    HBRUSH m_brCheckHollow;
    bool m_bSeeThrough = true;
};
