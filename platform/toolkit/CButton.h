#pragma once
#include "platform/toolkit/CWnd.h"

// A button control. Owner-drawn buttons draw themselves: the parent's WM_DRAWITEM is handed to
// DrawItem.
class CButton : public CWnd {
  public:
    using CWnd::Create;
    int GetCheck() const;
    void SetCheck(int check);
    void SetState(BOOL highlight);
    UINT GetButtonStyle() const;

    virtual void DrawItem(DRAWITEMSTRUCT* dis);
    BOOL OnChildNotify(UINT message, WPARAM wp, LPARAM lp, LRESULT* result) override;
};
