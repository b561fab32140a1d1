/*
 * Draws the message box icons from GDI shapes, with no bitmap or font. Find looks a kind up in
 * kIcons, and both public functions use it, so a kind reported as having an icon is one that gets
 * drawn. Each drawing function lays down an outlined shape first and then puts the strokes of the
 * symbol on top, at offsets from the icon's top-left corner.
 */
#include "platform/user/MessageBoxIcon.h"

#include "platform/user/ControlMessages.h"
#include "platform/user/ControlPaint.h"

namespace user::controls {
namespace {

constexpr int S = kMessageBoxIconSize;

// Fills a shape with `fill` and outlines it with `outline` for the lifetime of the object.
class Ink {
  public:
    Ink(HDC dc, COLORREF fill, COLORREF outline)
        : m_brush(CreateSolidBrush(fill)),
          m_pen(CreatePen(PS_SOLID, 1, outline)),
          m_selectBrush(dc, m_brush.Get()),
          m_selectPen(dc, m_pen.Get()) {}

  private:
    // The order of the members matters: the selections come last and are therefore destroyed
    // first, before the brush and pen they use are deleted.
    Owned<HBRUSH> m_brush;
    Owned<HPEN> m_pen;
    Selected m_selectBrush;
    Selected m_selectPen;
};

// `right` and `bottom` are exclusive, as FillRect takes them.
void Bar(HDC dc, int left, int top, int right, int bottom, COLORREF color) {
    Owned<HBRUSH> brush(CreateSolidBrush(color));
    RECT rc{left, top, right, bottom};
    FillRect(dc, &rc, brush.Get());
}

void Exclamation(HDC dc, int x, int y) {
    {
        // The block ends the selection of this brush and pen before the symbol is drawn.
        Ink ink(dc, RGB(255, 204, 0), RGB(0, 0, 0));
        const POINT triangle[] = {{x + S / 2, y + 1}, {x + S - 1, y + S - 2}, {x, y + S - 2}};
        Polygon(dc, triangle, 3);
    }
    // With a size of 24 the bar covers columns 11 and 12 and rows 8 to 15; the dot below it starts
    // at row 18.
    Bar(dc, x + S / 2 - 1, y + 8, x + S / 2 + 1, y + 16, RGB(0, 0, 0));
    Bar(dc, x + S / 2 - 1, y + 18, x + S / 2 + 1, y + 20, RGB(0, 0, 0));
}

void Stop(HDC dc, int x, int y) {
    {
        Ink ink(dc, RGB(204, 0, 0), RGB(128, 0, 0));
        Ellipse(dc, x, y, x + S, y + S);
    }
    Owned<HPEN> pen(CreatePen(PS_SOLID, 1, RGB(255, 255, 255)));
    Selected select(dc, pen.Get());
    // Each diagonal is drawn three times, shifted sideways by a pixel, to make a thick stroke.
    // LineTo leaves out its end point, so the middle lines run from (7, 7) to (16, 16) and from
    // (16, 7) to (7, 16), which keeps the cross symmetrical.
    for (int d = -1; d <= 1; ++d) {
        MoveToEx(dc, x + 7 + d, y + 7, nullptr);
        LineTo(dc, x + S - 7 + d, y + S - 7);
        MoveToEx(dc, x + S - 8 + d, y + 7, nullptr);
        LineTo(dc, x + 6 + d, y + S - 7);
    }
}

void Information(HDC dc, int x, int y) {
    {
        Ink ink(dc, RGB(0, 64, 192), RGB(0, 32, 128));
        Ellipse(dc, x, y, x + S, y + S);
    }
    Bar(dc, x + S / 2 - 1, y + 5, x + S / 2 + 2, y + 8, RGB(255, 255, 255));
    Bar(dc, x + S / 2 - 1, y + 10, x + S / 2 + 2, y + 19, RGB(255, 255, 255));
}

void Question(HDC dc, int x, int y) {
    {
        Ink ink(dc, RGB(0, 64, 192), RGB(0, 32, 128));
        Ellipse(dc, x, y, x + S, y + S);
    }
    // The question mark from strokes, so it does not depend on a font's glyph.
    const COLORREF white = RGB(255, 255, 255);
    Bar(dc, x + 8, y + 5, x + 16, y + 7, white);     // top of the hook
    Bar(dc, x + 14, y + 7, x + 16, y + 11, white);   // right side
    Bar(dc, x + 11, y + 11, x + 16, y + 13, white);  // back towards the middle
    Bar(dc, x + 11, y + 13, x + 13, y + 16, white);  // stem
    Bar(dc, x + 11, y + 18, x + 13, y + 20, white);  // dot
    Bar(dc, x + 8, y + 7, x + 10, y + 9, white);     // left end of the hook
}

struct IconKind {
    UINT kind;
    void (*draw)(HDC, int, int);
};
constexpr IconKind kIcons[] = {
    {MB_ICONEXCLAMATION, Exclamation},
    {MB_ICONSTOP, Stop},
    {MB_ICONQUESTION, Question},
    {MB_ICONINFORMATION, Information},
};

const IconKind* Find(UINT iconKind) {
    for (const IconKind& icon : kIcons) {
        // The mask removes the button and default bits, so MB_YESNO | MB_ICONQUESTION matches as
        // MB_ICONQUESTION.
        if (icon.kind == (iconKind & MB_ICONMASK)) return &icon;
    }
    return nullptr;
}

}  // namespace

bool HasMessageBoxIcon(UINT iconKind) {
    return Find(iconKind) != nullptr;
}

void DrawMessageBoxIcon(HDC dc, int x, int y, UINT iconKind) {
    if (const IconKind* icon = Find(iconKind)) icon->draw(dc, x, y);
}

}  // namespace user::controls
