#pragma once
// The palette that drops down from a colour picker: 40 colour cells with an "Automatic" box above
// and a "Cancel" box below. It holds the stylus while open; the picker hands it the keys.
#include "app/Toolkit.h"
#include "controls/ColourPopupLayout.h"

class CColourPicker;

class CColourPopup : public CWnd {
  public:
    CColourPopup();
    ~CColourPopup() override;

    // Opens at `origin` (the picker's bottom-left corner, screen pixels), or above the picker when
    // there is no room below. FALSE when the window cannot be created.
    BOOL Create(CPoint origin, COLORREF colour, CColourPicker* picker, int pickerHeight,
                LPCTSTR autoCaption, LPCTSTR cancelCaption);
    using CWnd::Create;
    // An arrow, Enter, Space or Escape from the picker; FALSE for other keys.
    BOOL HandleKey(UINT key);

    int Highlighted() const { return m_nHighlight; }
    int OriginalCell() const { return m_nOriginalCell; }
    COLORREF Pending() const { return m_clrPending; }
    const colour_popup::Layout& GetLayout() const { return m_layout; }

  protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg LRESULT OnSettingChange(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

  private:
    void LayOutWindow(CPoint origin, int pickerHeight);
    void FindOriginalCell();
    void ChangeHighlight(int cell);
    void InvalidateCell(int cell);
    void EndSelection(UINT message);
    COLORREF CellColour(int cell) const;
    void DrawAutoBox(CDC& dc) const;
    void DrawCancelBox(CDC& dc) const;
    void DrawColourCell(CDC& dc, int cell) const;
    void DrawBoxEdge(CDC& dc, RECT rc, int cell) const;

    int m_nColours = colour_popup::kCells;
    int m_nGap;
    int m_nCellSize;
    int m_nHighlight = colour_popup::kNoCell;
    int m_nOriginalCell = colour_popup::kNoCell;
    CString m_strAutoCaption;
    CString m_strCancelCaption;
    RECT m_rcAutoBox{};
    RECT m_rcCancelBox{};
    RECT m_rcWindow{};
    CFont m_fontCaption;
    COLORREF m_clrOriginal = 0;
    COLORREF m_clrPending = 0;
    CColourPicker* m_pOwnerPicker = nullptr;
    colour_popup::Layout m_layout;
};
