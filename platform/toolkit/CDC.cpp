#include "platform/toolkit/CDC.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Font.h"
#include "platform/toolkit/AfxDebug.h"
#include "platform/toolkit/CBrush.h"
#include "platform/toolkit/CFont.h"
#include "platform/toolkit/CPen.h"
#include "platform/toolkit/TemporaryObjects.h"

TOOLKIT_TEMPORARY_FROM_HANDLE(CDC, HDC, HDC, &CDC::m_hDC)

CDC::~CDC() {
    // Detach clears the member before the handle is deleted. A derived class whose DC came from
    // GetDC has to detach it in its own destructor, since such a DC must be released and not
    // deleted.
    if (m_hDC) ::DeleteDC(Detach());
}

BOOL CDC::Attach(HDC dc) {
    // One DC at a time: attaching over a held handle would lose it.
    ASSERT(m_hDC == nullptr);
    m_hDC = dc;
    // A null handle is stored as well and reported as FALSE, so the Create calls can pass their
    // result straight in.
    return dc != nullptr;
}

// Passes ownership to the caller; nothing is deleted, and the object can be attached again.
HDC CDC::Detach() {
    HDC dc = m_hDC;
    m_hDC = nullptr;
    return dc;
}

// A null `dc` asks for a memory DC compatible with the screen.
BOOL CDC::CreateCompatibleDC(CDC* dc) {
    return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr));
}

BOOL CDC::DeleteDC() {
    // A second call finds no handle and returns FALSE.
    if (!m_hDC) return FALSE;
    return ::DeleteDC(Detach());
}

namespace {

// Lets the SelectObject overloads accept a null wrapper, which becomes a null handle.
HGDIOBJ Handle(const CGdiObject* object) {
    return object ? object->m_hObject : nullptr;
}

}  // namespace

// The pen returned is the one that was selected before. Select it again before the new pen is
// destroyed, as a GDI object must not be deleted while a DC uses it. The overloads below follow
// the same pattern.
CPen* CDC::SelectObject(CPen* pen) {
    return CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, Handle(pen))));
}

CBrush* CDC::SelectObject(CBrush* brush) {
    return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, Handle(brush))));
}

CFont* CDC::SelectObject(CFont* font) {
    return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, Handle(font))));
}

CGdiObject* CDC::SelectObject(CGdiObject* object) {
    return CGdiObject::FromHandle(::SelectObject(m_hDC, Handle(object)));
}

// Stock objects belong to the system, so the caller has nothing to delete; the object returned is
// the one replaced.
CGdiObject* CDC::SelectStockObject(int index) {
    return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index)));
}

COLORREF CDC::SetTextColor(COLORREF color) {
    return ::SetTextColor(m_hDC, color);
}
COLORREF CDC::SetBkColor(COLORREF color) {
    return ::SetBkColor(m_hDC, color);
}
int CDC::SetBkMode(int mode) {
    return ::SetBkMode(m_hDC, mode);
}
int CDC::GetDeviceCaps(int index) const {
    return ::GetDeviceCaps(m_hDC, index);
}
int CDC::SaveDC() {
    return ::SaveDC(m_hDC);
}
BOOL CDC::RestoreDC(int saved) {
    return ::RestoreDC(m_hDC, saved);
}

void CDC::FillRect(const RECT* rc, CBrush* brush) {
    ::FillRect(m_hDC, rc, brush ? static_cast<HBRUSH>(*brush) : nullptr);
}

// Like the toolkit it follows, this leaves the colour as the DC's background colour.
void CDC::FillSolidRect(const RECT* rc, COLORREF color) {
    ::SetBkColor(m_hDC, color);
    // A local brush is enough, because the fill is finished before it goes out of scope.
    CBrush brush(color);
    ::FillRect(m_hDC, rc, brush);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
    CRect rc(x, y, x + cx, y + cy);
    // Negative sizes are allowed: x 10 with cx -4 gives 10 to 6, which is turned round to 6 to 10.
    rc.NormalizeRect();
    FillSolidRect(&rc, color);
}

void CDC::FrameRect(const RECT* rc, CBrush* brush) {
    ::FrameRect(m_hDC, rc, brush ? static_cast<HBRUSH>(*brush) : nullptr);
}

void CDC::Draw3dRect(const RECT* rc, COLORREF topLeft, COLORREF bottomRight) {
    // Edges become a size here: left 10 and right 30 give a width of 20.
    Draw3dRect(rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top, topLeft, bottomRight);
}

// Top and left lines in one colour, bottom and right in the other; the top-right and
// bottom-left corner pixels belong to the second.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
    // For a 10 by 5 box at 0,0 this covers x 0 to 8 and the next line y 0 to 3, which leaves both
    // shared corners free.
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    // The right column takes the full height and the bottom row the full width: x 9 for y 0 to 4,
    // then y 4 for x 0 to 9. The DC's background colour ends up as `bottomRight`.
    FillSolidRect(x + cx - 1, y, 1, cy, bottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, bottomRight);
}

// `rc` is not const because GDI may change it: BF_ADJUST in the flags shrinks it to the area
// inside the edge.
BOOL CDC::DrawEdge(RECT* rc, UINT edge, UINT flags) {
    return ::DrawEdge(m_hDC, rc, edge, flags);
}

BOOL CDC::DrawFrameControl(RECT* rc, UINT type, UINT state) {
    return ::DrawFrameControl(m_hDC, rc, type, state);
}

void CDC::DrawFocusRect(const RECT* rc) {
    ::DrawFocusRect(m_hDC, rc);
}

// Passes the stored length, so the text is not measured again.
int CDC::DrawText(const CString& text, RECT* rc, UINT format) {
    return DrawText(text.GetString(), text.GetLength(), rc, format);
}

// The count goes through unchanged, so -1 means text ending in a null character. DT_CALCRECT in
// `format` changes `rc` to the size needed and draws nothing.
int CDC::DrawText(LPCTSTR text, int count, RECT* rc, UINT format) {
    return ::DrawText(m_hDC, text, count, rc, format);
}

BOOL CDC::TextOut(int x, int y, LPCTSTR text, int count) {
    // A negative count is turned into 0 and draws nothing; unlike in DrawText, -1 does not mean
    // the whole string.
    return ::ExtTextOut(m_hDC, x, y, 0, nullptr, text, static_cast<UINT>(count < 0 ? 0 : count),
                        nullptr);
}

// Measures with the font selected at the moment, so select the drawing font first.
CSize CDC::GetTextExtent(LPCTSTR text, int count) const {
    CSize size;
    ::GetTextExtentPoint32(m_hDC, text, count, &size);
    return size;
}

CSize CDC::GetTextExtent(const CString& text) const {
    return GetTextExtent(text.GetString(), text.GetLength());
}

// Outlines with the selected pen and fills with the selected brush. The right and bottom
// coordinates lie just outside the figure.
BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
    return ::Rectangle(m_hDC, left, top, right, bottom);
}

BOOL CDC::Rectangle(const RECT* rc) {
    return Rectangle(rc->left, rc->top, rc->right, rc->bottom);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color) {
    return ::SetPixel(m_hDC, x, y, color);
}
COLORREF CDC::GetPixel(int x, int y) const {
    return ::GetPixel(m_hDC, x, y);
}

// A null `src` is passed as a null handle, which suits raster operations that read no source, such
// as PATBLT.
BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* src, int sx, int sy, DWORD rop) {
    return ::BitBlt(m_hDC, x, y, width, height, src ? src->m_hDC : nullptr, sx, sy, rop);
}

// Scales like StretchBlt but skips source pixels of the colour `transparent`, so the target shows
// through there.
BOOL CDC::TransparentImage(int x, int y, int width, int height, CDC* src, int sx, int sy, int sw,
                           int sh, COLORREF transparent) {
    return ::TransparentImage(m_hDC, x, y, width, height, src ? src->m_hDC : nullptr, sx, sy, sw,
                              sh, transparent);
}

BOOL CDC::DrawIcon(int x, int y, HICON icon) {
    return ::DrawIcon(m_hDC, x, y, icon);
}
