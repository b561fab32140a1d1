#pragma once
#include "app/Toolkit.h"

// The owner-drawn push button of every screen: 3-D face, optional icon beside or instead of the
// caption, optional drop-down menu, and the default-button handling kept although it is
// owner-drawn.
class CCeButtonST : public CButton {
  public:
    CCeButtonST();
    ~CCeButtonST() override;

    void UseFlatLook(BOOL flat, BOOL repaint);
    // 0 on success, 1 when the menu cannot be loaded. Id 0 removes the menu.
    int AttachMenu(UINT menuId, CWnd* owner, BOOL repaint);
    void AssignIcons(int inId, int inWidth, int inHeight, int outId, int outWidth, int outHeight,
                     int disabledId, int disabledWidth, int disabledHeight);

  protected:
    void PreSubclassWindow() override;
    void DrawItem(DRAWITEMSTRUCT* item) override;
    virtual void DrawBorder(CDC* dc, CRect& rc, bool pressed);
    virtual void DrawBackground(CDC* dc, CRect& rc, bool pressed, bool focused);

    afx_msg LRESULT OnSetStyle(WPARAM style, LPARAM redraw);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnClicked();
    afx_msg void OnEnable(BOOL enable);
    afx_msg void OnKillFocus(CWnd* newFocus);
    afx_msg void OnCancelMode();
    afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
    afx_msg void OnDestroy();
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM, LPARAM);
    afx_msg void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

  private:
    // One icon slot. A slot starts with a null handle and zero size, which is how an icon that was
    // never assigned looks.
    struct IconEntry {
        HICON icon = nullptr;
        int width = 0;
        int height = 0;
    };
    enum { kIconIn = 0, kIconOut = 1, kIconDisabled = 2 };

    void ReleaseIcons();
    void ReleaseMenu();
    void EndHover();
    const IconEntry* ChooseIcon(bool pressed, bool disabled) const;

    bool m_bFlatLook = true;
    bool m_bHover = false;
    UINT_PTR m_nHoverTimer = 0;
    // Kept apart from the window style because a button's type is a single value: BS_OWNERDRAW and
    // BS_DEFPUSHBUTTON cannot both be set.
    bool m_bDefaultButton = false;
    UINT m_nOriginalType = 31;
    COLORREF m_clrInBack, m_clrInText, m_clrOutBack, m_clrOutText, m_clrFocusBack, m_clrFocusText;
    // Indexed by kIconIn, kIconOut and kIconDisabled, so a new kind of icon needs a larger array
    // too.
    IconEntry m_icons[3];
    HMENU m_hPopupMenu = nullptr;
    HWND m_hMenuOwner = nullptr;
    bool m_bMenuShowing = false;
};
