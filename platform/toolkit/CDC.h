#pragma once
// A device context object. The destructor deletes a DC the object holds (memory DCs); the
// window DC classes release theirs instead.
#include "platform/gdi/Gdi.h"
#include "platform/toolkit/CObject.h"
#include "platform/toolkit/CRect.h"
#include "platform/toolkit/CString.h"

class CBrush;
class CFont;
class CGdiObject;
class CPen;

class CDC : public CObject {
  public:
    CDC() = default;
    ~CDC() override;

    // Null while the object holds no DC. It is public, so code that writes it directly bypasses
    // Attach and Detach and takes over their ownership rules.
    HDC m_hDC = nullptr;

    static CDC* FromHandle(HDC dc);
    HDC GetSafeHdc() const { return m_hDC; }
    BOOL Attach(HDC dc);
    HDC Detach();
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();

    // Each returns the object selected before, as a temporary object.
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CGdiObject* SelectObject(CGdiObject* object);
    CGdiObject* SelectStockObject(int index);

    COLORREF SetTextColor(COLORREF color);
    COLORREF SetBkColor(COLORREF color);
    int SetBkMode(int mode);
    int GetDeviceCaps(int index) const;
    int SaveDC();
    BOOL RestoreDC(int saved);

    // Areas and frames
    void FillRect(const RECT* rc, CBrush* brush);
    void FillSolidRect(const RECT* rc, COLORREF color);
    // Here cx and cy are a size, unlike the right and bottom edges of Rectangle or
    // IntersectClipRect: x = 10 with cx = 20 ends at 30, and 30 itself is outside.
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void FrameRect(const RECT* rc, CBrush* brush);
    void Draw3dRect(const RECT* rc, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
    // The rectangle is not const because BF_ADJUST shrinks it to the area inside the edge.
    BOOL DrawEdge(RECT* rc, UINT edge, UINT flags);
    BOOL DrawFrameControl(RECT* rc, UINT type, UINT state);
    void DrawFocusRect(const RECT* rc);

    // Text
    int DrawText(const CString& text, RECT* rc, UINT format);
    int DrawText(LPCTSTR text, int count, RECT* rc, UINT format);
    BOOL TextOut(int x, int y, LPCTSTR text, int count);
    CSize GetTextExtent(LPCTSTR text, int count) const;
    CSize GetTextExtent(const CString& text) const;

    BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL Rectangle(const RECT* rc);
    COLORREF SetPixel(int x, int y, COLORREF color);
    COLORREF GetPixel(int x, int y) const;

    // Images
    BOOL BitBlt(int x, int y, int width, int height, CDC* src, int sx, int sy, DWORD rop);
    BOOL TransparentImage(int x, int y, int width, int height, CDC* src, int sx, int sy, int sw,
                          int sh, COLORREF transparent);
    BOOL DrawIcon(int x, int y, HICON icon);
};
