#pragma once
// The "Background Color" button of the settings dialogs: a face in the picked colour with a
// drop-down arrow; a tap opens the colour popup. It tells its dialog by the messages of
// ColourMessages.h, with its control id in the second parameter.
#include "app/Toolkit.h"
#include "controls/CColourPopup.h"

class CColourPicker : public CButton {
  public:
    CColourPicker();

    COLORREF GetPickedColour() const;
    void SetPickedColour(COLORREF colour);

    bool IsPopupOpen() const { return m_bPopupOpen; }
    CColourPopup& Popup() { return m_wndPalette; }

  protected:
    void PreSubclassWindow() override;
    void DrawItem(DRAWITEMSTRUCT* item) override;

    afx_msg void OnClicked();
    afx_msg LRESULT OnSelEndOK(WPARAM colour, LPARAM);
    afx_msg LRESULT OnSelEndCancel(WPARAM colour, LPARAM);
    afx_msg LRESULT OnSelChange(WPARAM colour, LPARAM);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnKillFocus(CWnd* newFocus);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

  private:
    void SizeToArrow();
    void ClosedWith(UINT message, COLORREF colour);

    bool m_bPopupOpen = false;
    bool m_bFollowHighlight = false;
    COLORREF m_clrFace;
    COLORREF m_clrCaption;
    int m_nPickTarget = 2;  // 1: the text colour, 2: the face colour
    CRect m_rcArrow;
    CString m_strAutoCaption = L"Automatic";
    CString m_strCancelCaption = L"Cancel";
    CColourPopup m_wndPalette;
};
