/*
 * Runs the colour palette from opening to closing. Create measures and places the window, finds
 * the cell of the current colour, shows the window and captures the mouse. Stylus input arrives
 * through that capture and keys through HandleKey; both move the highlight with ChangeHighlight,
 * which updates the pending colour and tells the picker. Each way of closing goes through
 * EndSelection, which reports the pending or the original colour and destroys the window. The
 * object outlives its window, so Create resets the state for the next opening.
 */
#include "controls/CColourPopup.h"

#include <cwchar>

#include "controls/CColourPicker.h"
#include "controls/ColourMessages.h"
#include "controls/ColourTable.h"
#include "platform/user/ControlMessages.h"

using namespace colour_popup;

namespace {

// The right and bottom edges are outside, as in Windows rectangles, so touching rectangles never
// share a point.
bool Inside(const RECT& rc, POINT p) {
    return p.x >= rc.left && p.x < rc.right && p.y >= rc.top && p.y < rc.bottom;
}

// Negative amounts shrink: 0,0,18,18 with -3 and -3 becomes 3,3,15,15.
RECT Inflated(RECT rc, int dx, int dy) {
    return RECT{rc.left - dx, rc.top - dy, rc.right + dx, rc.bottom + dy};
}

}  // namespace

BEGIN_MESSAGE_MAP(CColourPopup, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_MESSAGE(WM_SETTINGCHANGE, OnSettingChange)
END_MESSAGE_MAP()

CColourPopup::CColourPopup()
    : m_nGap(GetSystemMetrics(SM_CXEDGE)), m_nCellSize(CellSide(GetSystemMetrics(SM_CXEDGE))) {
    LOGFONT lf{};
    // A negative height asks for the height of the characters, 11 pixels, without the internal
    // leading.
    lf.lfHeight = -11;
    lf.lfWeight = 400;
    lf.lfPitchAndFamily = 0x20;  // Swiss
    std::wcscpy(lf.lfFaceName, L"Tahoma");
    m_fontCaption.CreateFontIndirect(&lf);
}

CColourPopup::~CColourPopup() {
    // The window has to go while this object is still whole; by the time the base destructor runs,
    // the members its handlers use are gone.
    if (m_hWnd) DestroyWindow();
}

BOOL CColourPopup::Create(CPoint origin, COLORREF colour, CColourPicker* picker, int pickerHeight,
                          LPCTSTR autoCaption, LPCTSTR cancelCaption) {
    m_pOwnerPicker = picker;
    // Both start equal, so accepting without having highlighted anything returns the colour that
    // came in.
    m_clrOriginal = m_clrPending = colour;
    m_nHighlight = kNoCell;
    m_strAutoCaption = autoCaption ? autoCaption : L"";
    m_strCancelCaption = cancelCaption ? cancelCaption : L"";
    // Floats above the dialog without taking its activation, so the dialog keeps its keys and
    // title; the picker passes the keys on.
    if (!CreateEx(kPopupExStyle, nullptr, L"", WS_POPUP, origin.x, origin.y, 100, 100,
                  picker ? picker->GetSafeHwnd() : nullptr, 0))
        return FALSE;
    // The window must exist before this call, because the captions are measured with its device
    // context, and the search for the original cell needs the finished layout. Showing comes last,
    // so the provisional 100 by 100 size is never seen.
    LayOutWindow(origin, pickerHeight);
    FindOriginalCell();
    ShowWindow(SW_SHOWNA);
    // Without the capture a release outside the window would not arrive here, and tapping
    // elsewhere could not close the palette.
    SetCapture();
    return TRUE;
}

void CColourPopup::LayOutWindow(CPoint origin, int pickerHeight) {
    LayoutInput in;
    in.margin = m_nGap;
    in.cellSide = m_nCellSize;
    in.hasAuto = !m_strAutoCaption.IsEmpty();
    in.hasCancel = !m_strCancelCaption.IsEmpty();
    CClientDC dc(this);
    CFont* old = dc.SelectObject(&m_fontCaption);
    // An empty caption keeps its zero extent and so adds nothing to the common box size.
    if (in.hasAuto) in.autoCaption = dc.GetTextExtent(m_strAutoCaption);
    if (in.hasCancel) in.cancelCaption = dc.GetTextExtent(m_strCancelCaption);
    dc.SelectObject(old);
    in.origin = origin;
    in.pickerHeight = pickerHeight;
    in.screenWidth = GetSystemMetrics(SM_CXSCREEN);
    in.screenHeight = GetSystemMetrics(SM_CYSCREEN);
    m_layout = LayOut(in);
    m_rcAutoBox = m_layout.autoBox;
    m_rcCancelBox = m_layout.cancelBox;
    m_rcWindow = m_layout.window;
    MoveWindow(&m_rcWindow, FALSE);
}

// The Automatic value counts only if its box exists. A colour that is not in the table marks the
// Cancel box, the one that keeps it; without that box nothing is marked.
void CColourPopup::FindOriginalCell() {
    if (m_clrOriginal == kAutomaticColour && m_layout.hasAuto) {
        m_nOriginalCell = kAutoCell;
    } else if (const int cell = FindColourCell(m_clrOriginal); cell >= 0) {
        m_nOriginalCell = cell;
    } else {
        m_nOriginalCell = m_layout.hasCancel ? kCancelCell : kNoCell;
    }
}

COLORREF CColourPopup::CellColour(int cell) const {
    if (cell == kAutoCell) return kAutomaticColour;
    // Highlighting Cancel therefore makes the original colour pending again. The test for negative
    // indexes also keeps kNoCell away from the table.
    if (cell == kCancelCell || cell < 0 || cell >= m_nColours) return m_clrOriginal;
    return kColourTable[cell].colour;
}

void CColourPopup::InvalidateCell(int cell) {
    if (cell == kAutoCell) {
        InvalidateRect(&m_rcAutoBox, FALSE);
    } else if (cell == kCancelCell) {
        RECT rc = m_rcCancelBox;
        // The box ends two gaps above the bottom of the window, so this extends the repaint to the
        // window's edge.
        rc.bottom += 2 * m_nGap;
        InvalidateRect(&rc, FALSE);
    } else if (cell >= 0 && cell < m_nColours) {
        const RECT rc = m_layout.Cell(cell);
        InvalidateRect(&rc, FALSE);
    }
}

void CColourPopup::ChangeHighlight(int cell) {
    // The old cell must be invalidated too, or its raised edge would stay on the screen. Painting
    // happens later and finds the new highlight already set.
    if (m_nHighlight != kNoCell) {
        const int old = m_nHighlight;
        m_nHighlight = kNoCell;
        InvalidateCell(old);
    }
    m_nHighlight = cell;
    InvalidateCell(cell);
    m_clrPending = CellColour(cell);
    // Sent, not posted: the picker has handled the new colour before the next input is processed.
    if (m_pOwnerPicker) m_pOwnerPicker->SendMessage(CPN_SELCHANGE, m_clrPending, 0);
}

void CColourPopup::EndSelection(UINT message) {
    // The order matters: the capture is released before the picker reacts, and the window is
    // destroyed last. The handle is tested again because the picker's handler runs in between.
    // Callers must not use the window afterwards.
    if (GetCapture() == this) ReleaseCapture();
    if (message == CPN_SELENDCANCEL) m_clrPending = m_clrOriginal;
    if (m_pOwnerPicker) m_pOwnerPicker->SendMessage(message, m_clrPending, 0);
    if (m_hWnd) DestroyWindow();
}

void CColourPopup::OnLButtonDown(UINT, CPoint point) {
    const int cell = m_layout.HitTest(point);
    // Margins keep the last highlight, and staying within one cell sends no further CPN_SELCHANGE
    // during a drag.
    if (cell != kNoCell && cell != m_nHighlight) ChangeHighlight(cell);
}

// Sliding the stylus over the palette follows it, as a press does.
void CColourPopup::OnMouseMove(UINT flags, CPoint point) {
    if (flags & MK_LBUTTON) OnLButtonDown(flags, point);
}

void CColourPopup::OnLButtonUp(UINT, CPoint) {
    const DWORD pos = ::GetMessagePos();
    // The position is in screen pixels, like m_rcWindow. The casts keep the sign: a low word of
    // 0xFFFB is -5, not 65531, so a point left of the screen counts as outside.
    const POINT screen{static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))};
    // A release anywhere in the window accepts, even on a margin, where the pending colour is that
    // of the last highlighted cell.
    EndSelection(Inside(m_rcWindow, screen) ? CPN_SELENDOK : CPN_SELENDCANCEL);
}

// The palette was placed for the screen as it was: a turn folds it up, choosing nothing, as it
// does menus and dropped lists.
LRESULT CColourPopup::OnSettingChange(WPARAM, LPARAM) {
    m_clrPending = m_clrOriginal;
    EndSelection(CPN_SELENDCANCEL);
    return 0;
}

BOOL CColourPopup::HandleKey(UINT key) {
    switch (key) {
        case VK_UP:
        case VK_DOWN:
        case VK_LEFT:
        case VK_RIGHT: {
            const int next = NextCell(key, m_nHighlight, m_layout.hasAuto, m_layout.hasCancel);
            if (next != m_nHighlight) ChangeHighlight(next);
            return TRUE;
        }
        case VK_RETURN:
        case VK_SPACE:
            // With no cell highlighted this reports the original colour as chosen.
            EndSelection(CPN_SELENDOK);
            return TRUE;
        case VK_ESCAPE:
            m_clrPending = m_clrOriginal;
            EndSelection(CPN_SELENDCANCEL);
            return TRUE;
        default:
            return FALSE;
    }
}

BOOL CColourPopup::OnEraseBkgnd(CDC*) {
    return TRUE;  // the paint covers every pixel
}

// The highlight wins when a cell is both highlighted and original; other cells get no edge.
void CColourPopup::DrawBoxEdge(CDC& dc, RECT rc, int cell) const {
    if (cell == m_nHighlight)
        dc.DrawEdge(&rc, BDR_RAISEDINNER, BF_RECT);
    else if (cell == m_nOriginalCell)
        dc.DrawEdge(&rc, BDR_SUNKENOUTER, BF_RECT);
}

void CColourPopup::DrawAutoBox(CDC& dc) const {
    RECT rc = m_rcAutoBox;
    dc.FillSolidRect(&rc, GetSysColor(COLOR_3DFACE));
    const bool marked = m_nOriginalCell == kAutoCell && m_nHighlight != kAutoCell;
    const RECT inner = Inflated(rc, -1, -1);
    dc.FillSolidRect(&inner, GetSysColor(marked ? COLOR_3DLIGHT : COLOR_3DFACE));
    const RECT outline = Inflated(rc, -2 * m_nGap, -2 * m_nGap);
    CPen pen(PS_SOLID, 1, GetSysColor(COLOR_3DSHADOW));
    CPen* oldPen = dc.SelectObject(&pen);
    // The hollow brush lets Rectangle draw the outline without covering the fill beneath it.
    CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
    dc.Rectangle(&outline);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
    DrawBoxEdge(dc, rc, kAutoCell);
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(m_strAutoCaption, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CColourPopup::DrawCancelBox(CDC& dc) const {
    RECT area = m_rcCancelBox;
    // Leaves room above the box for the line. With a gap of 2 the line takes the first two rows
    // and the box face starts at the fifth.
    area.top += 2 * m_nGap;
    dc.FillSolidRect(&area, GetSysColor(COLOR_3DFACE));
    // The etched line that parts the box from the colours.
    const int y = m_rcCancelBox.top;
    const int left = m_rcCancelBox.left + 2 * m_nGap;
    const int right = m_rcCancelBox.right - 2 * m_nGap;
    dc.FillSolidRect(left, y, right - left, 1, GetSysColor(COLOR_3DSHADOW));
    dc.FillSolidRect(left, y + 1, right - left, 1, GetSysColor(COLOR_3DHIGHLIGHT));
    const bool marked = m_nOriginalCell == kCancelCell && m_nHighlight != kCancelCell;
    const RECT inner = Inflated(area, -1, -1);
    dc.FillSolidRect(&inner, GetSysColor(marked ? COLOR_3DLIGHT : COLOR_3DFACE));
    DrawBoxEdge(dc, area, kCancelCell);
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(m_strCancelCaption, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CColourPopup::DrawColourCell(CDC& dc, int cell) const {
    RECT rc = m_layout.Cell(cell);
    const bool marked = cell == m_nOriginalCell && cell != m_nHighlight;
    dc.FillSolidRect(&rc, GetSysColor(marked ? COLOR_3DHIGHLIGHT : COLOR_3DFACE));
    DrawBoxEdge(dc, rc, cell);
    // The swatch leaves space for the edge: a side of 18 with a gap of 2 gives 18 - 2 * 3 = 12
    // pixels of colour, border included.
    const RECT swatch = Inflated(rc, -(m_nGap + 1), -(m_nGap + 1));
    CBrush brush(kColourTable[cell].colour);
    CPen pen(PS_SOLID, 1, GetSysColor(COLOR_3DSHADOW));
    CBrush* oldBrush = dc.SelectObject(&brush);
    CPen* oldPen = dc.SelectObject(&pen);
    dc.Rectangle(&swatch);
    // Pen and brush must be out of the device context before their destructors delete them.
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

void CColourPopup::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_3DFACE));
    CFont* oldFont = dc.SelectObject(const_cast<CFont*>(&m_fontCaption));
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    if (m_layout.hasAuto) DrawAutoBox(dc);
    for (int cell = 0; cell < m_nColours; ++cell) DrawColourCell(dc, cell);
    if (m_layout.hasCancel) DrawCancelBox(dc);
    // Drawn last so that no box or cell fill can cover the frame.
    dc.DrawEdge(&client, EDGE_RAISED, BF_RECT);
    dc.SelectObject(oldFont);
}
