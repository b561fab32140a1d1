#pragma once
#include "platform/toolkit/CWnd.h"

// A button control. Owner-drawn buttons draw themselves: the parent's WM_DRAWITEM is handed to
// DrawItem.
class CButton : public CWnd {
  public:
    using CWnd::Create;
    BOOL Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int GetCheck() const;
    void SetCheck(int check);
    UINT GetState() const;
    void SetState(BOOL highlight);
    UINT GetButtonStyle() const;
    void SetButtonStyle(UINT style, BOOL redraw = TRUE);
    HICON SetIcon(HICON icon);
    HICON GetIcon() const;

    virtual void DrawItem(DRAWITEMSTRUCT* dis);
    BOOL OnChildNotify(UINT message, WPARAM wp, LPARAM lp, LRESULT* result) override;
};
