// Rectangles, lines, polygons, ellipses and single pixels.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/gdi/Canvas.h"
#include "platform/gdi/Color.h"
#include "platform/gdi/Gdi.h"

using gdi::Canvas;

namespace {

bool Paints(const gdi::Brush* brush) {
    return brush && !brush->Hollow();
}
bool Paints(const gdi::Pen* pen) {
    return pen && pen->Style() != PS_NULL;
}

// A pen of width w covers a w x w square around each point of the line.
void Stamp(Canvas& canvas, int x, int y, int width, uint32_t px) {
    if (width <= 1) {
        canvas.Plot(x, y, px);
        return;
    }
    // The division rounds toward zero, so an even width has its extra pixel to the right and
    // below: width 3 gives lo = -1 and covers x - 1 to x + 1, width 4 also gives -1 and covers x -
    // 1 to x + 2.
    const int lo = -(width - 1) / 2;
    canvas.Fill(RECT{x + lo, y + lo, x + lo + width, y + lo + width}, px);
}

// Bresenham's line without its last point, so that joined segments draw each point once.
void StrokeSegment(Canvas& canvas, POINT a, POINT b, const gdi::Pen& pen) {
    const uint32_t px = gdi::ToPixel(pen.Color());
    const int dx = std::abs(b.x - a.x);
    const int dy = -std::abs(b.y - a.y);
    const int sx = a.x < b.x ? 1 : -1;
    const int sy = a.y < b.y ? 1 : -1;
    // dy is kept negative, so one error term serves both axes, and both tests below must use the
    // same e2. From (0, 0) to (3, 1) err starts at 2 and the points drawn are (0, 0), (1, 0) and
    // (2, 1). Equal ends draw nothing.
    int err = dx + dy;
    int x = a.x;
    int y = a.y;
    while (x != b.x || y != b.y) {
        Stamp(canvas, x, y, pen.Width(), px);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void StrokePath(HDC dc, const POINT* pts, int count, bool closed) {
    const gdi::Pen* pen = dc->Current().pen;
    if (!Paints(pen) || count < 2) return;
    Canvas canvas(dc);
    for (int i = 1; i < count; ++i) StrokeSegment(canvas, pts[i - 1], pts[i], *pen);
    // An open path leaves its last point undrawn; the closing segment starts there and so draws
    // it.
    if (closed) StrokeSegment(canvas, pts[count - 1], pts[0], *pen);
}

// Even-odd fill sampled at pixel centres.
void FillPolygon(Canvas& canvas, const POINT* pts, int count, uint32_t px) {
    int top = pts[0].y;
    int bottom = pts[0].y;
    for (int i = 1; i < count; ++i) {
        top = std::min(top, pts[i].y);
        bottom = std::max(bottom, pts[i].y);
    }
    std::vector<double> crossings;
    for (int y = top; y < bottom; ++y) {
        // Corners have whole coordinates, so a centre at y + 0.5 never falls on one: level edges
        // are skipped below, and the division by q.y - p.y is never by zero.
        const double cy = y + 0.5;
        crossings.clear();
        for (int i = 0; i < count; ++i) {
            const POINT& p = pts[i];
            const POINT& q = pts[(i + 1) % count];
            if ((p.y <= cy) == (q.y <= cy)) continue;
            crossings.push_back(p.x + (cy - p.y) * (q.x - p.x) / static_cast<double>(q.y - p.y));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // A pixel counts when its centre is at or right of the left crossing and left of the
            // right one, so crossings at 2.0 and 5.0 fill pixels 2, 3 and 4.
            const int x0 = static_cast<int>(std::ceil(crossings[i] - 0.5));
            const int x1 = static_cast<int>(std::ceil(crossings[i + 1] - 0.5));
            canvas.Span(y, x0, x1, px);
        }
    }
}

// Pixels of row y whose centres lie inside the ellipse with centre (cx, cy) and radii (rx, ry):
// [x0, x1). Empty when the row misses it.
struct EllipseSpan {
    int x0 = 0;
    int x1 = 0;
};
EllipseSpan SpanOf(double cx, double cy, double rx, double ry, int y) {
    // Ellipse passes radii reduced by the pen width, which may reach zero or less; the row then
    // has no inside.
    if (rx <= 0 || ry <= 0) return {};
    const double dy = (y + 0.5 - cy) / ry;
    if (dy * dy > 1) return {};
    // With centre (5, 5) and both radii 5, row 0 has dy = -0.9 and half about 2.18, which gives
    // [3, 7).
    const double half = rx * std::sqrt(1 - dy * dy);
    return {static_cast<int>(std::ceil(cx - half - 0.5)),
            static_cast<int>(std::floor(cx + half - 0.5)) + 1};
}

}  // namespace

int FillRect(HDC dc, const RECT* rc, HBRUSH brush) {
    if (!dc || !rc || !brush) return 0;
    if (!brush->Hollow()) Canvas(dc).Fill(*rc, gdi::ToPixel(brush->Color()));
    return 1;
}

int FrameRect(HDC dc, const RECT* rc, HBRUSH brush) {
    if (!dc || !rc || !brush || IsRectEmpty(rc)) return 0;
    if (brush->Hollow()) return 1;
    Canvas canvas(dc);
    const uint32_t px = gdi::ToPixel(brush->Color());
    const RECT& r = *rc;
    // right and bottom are exclusive, so the last column and row are right - 1 and bottom - 1. The
    // side strips leave out the corner rows, which the first two strips have painted.
    canvas.Fill(RECT{r.left, r.top, r.right, r.top + 1}, px);
    canvas.Fill(RECT{r.left, r.bottom - 1, r.right, r.bottom}, px);
    canvas.Fill(RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, px);
    canvas.Fill(RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, px);
    return 1;
}

BOOL MoveToEx(HDC dc, int x, int y, POINT* old) {
    if (!dc) return FALSE;
    if (old) *old = dc->Current().penPos;
    dc->Current().penPos = POINT{x, y};
    return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
    if (!dc) return FALSE;
    const POINT path[2] = {dc->Current().penPos, POINT{x, y}};
    StrokePath(dc, path, 2, false);
    // The position moves even when the pen paints nothing. StrokePath leaves the end point out,
    // and a following LineTo to another point draws it as its first.
    dc->Current().penPos = path[1];
    return TRUE;
}

BOOL Polyline(HDC dc, const POINT* pts, int count) {
    if (!dc || !pts || count < 2) return FALSE;
    StrokePath(dc, pts, count, false);
    return TRUE;
}

BOOL Polygon(HDC dc, const POINT* pts, int count) {
    if (!dc || !pts || count < 2) return FALSE;
    const gdi::Brush* brush = dc->Current().brush;
    if (Paints(brush)) {
        Canvas canvas(dc);
        FillPolygon(canvas, pts, count, gdi::ToPixel(brush->Color()));
    }
    StrokePath(dc, pts, count, true);
    return TRUE;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    if (!dc) return FALSE;
    const gdi::Brush* brush = dc->Current().brush;
    const gdi::Pen* pen = dc->Current().pen;
    Canvas canvas(dc);
    if (!Paints(pen)) {
        if (Paints(brush))
            canvas.Fill(RECT{left, top, right, bottom}, gdi::ToPixel(brush->Color()));
        return TRUE;
    }
    // The outline is centred on the rectangle's edge pixels; the inside gets the brush.
    const int w = pen->Width();
    const int in = w / 2 + 1;
    if (Paints(brush)) {
        canvas.Fill(RECT{left + in, top + in, right - in, bottom - in},
                    gdi::ToPixel(brush->Color()));
    }
    // The same split as in Stamp: with width 3, out is 1 and the left strip covers left - 1 to
    // left + 1, around the edge column left, while the right strip covers right - 2 to right,
    // around right - 1.
    const int out = (w - 1) / 2;
    const RECT o{left - out, top - out, right + w / 2, bottom + w / 2};
    const uint32_t px = gdi::ToPixel(pen->Color());
    canvas.Fill(RECT{o.left, o.top, o.right, o.top + w}, px);
    canvas.Fill(RECT{o.left, o.bottom - w, o.right, o.bottom}, px);
    canvas.Fill(RECT{o.left, o.top + w, o.left + w, o.bottom - w}, px);
    canvas.Fill(RECT{o.right - w, o.top + w, o.right, o.bottom - w}, px);
    return TRUE;
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
    if (!dc) return FALSE;
    if (right <= left || bottom <= top) return TRUE;
    const gdi::Brush* brush = dc->Current().brush;
    const gdi::Pen* pen = dc->Current().pen;
    // Without a pen w is 0, so the inner span equals the outer one and the brush gets the whole
    // row.
    const int w = Paints(pen) ? pen->Width() : 0;
    const double cx = (left + right) / 2.0;
    const double cy = (top + bottom) / 2.0;
    const double rx = (right - left) / 2.0;
    const double ry = (bottom - top) / 2.0;
    Canvas canvas(dc);
    for (int y = top; y < bottom; ++y) {
        const EllipseSpan outer = SpanOf(cx, cy, rx, ry, y);
        if (outer.x1 <= outer.x0) continue;
        // The outline grows inward from the box. For a 10 x 10 box at the origin and a pen 1 wide,
        // row 4 has outer [0, 10) and inner [1, 9), so the pen gets pixels 0 and 9; row 0 misses
        // the inner ellipse and the pen takes all of the outer span.
        const EllipseSpan inner = SpanOf(cx, cy, rx - w, ry - w, y);
        if (inner.x1 > inner.x0) {
            if (Paints(brush)) canvas.Span(y, inner.x0, inner.x1, gdi::ToPixel(brush->Color()));
            if (w > 0) {
                canvas.Span(y, outer.x0, inner.x0, gdi::ToPixel(pen->Color()));
                canvas.Span(y, inner.x1, outer.x1, gdi::ToPixel(pen->Color()));
            }
        } else if (w > 0) {
            canvas.Span(y, outer.x0, outer.x1, gdi::ToPixel(pen->Color()));
        }
    }
    return TRUE;
}

// Single pixels skip building a canvas: the analog clock reads and writes thousands per paint.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
    if (!dc) return CLR_INVALID;
    const int sx = x + dc->Origin().x;
    const int sy = y + dc->Origin().y;
    // The origin is already added, so this test is in the target's coordinates, and it must pass
    // before the surface is touched.
    if (!dc->Visible(sx, sy)) return CLR_INVALID;
    dc->NoteDrawing();
    dc->Target()->Set(sx, sy, gdi::ToPixel(color));
    return color & 0x00FFFFFF;
}

COLORREF GetPixel(HDC dc, int x, int y) {
    if (!dc) return CLR_INVALID;
    const int sx = x + dc->Origin().x;
    const int sy = y + dc->Origin().y;
    if (!dc->Visible(sx, sy)) return CLR_INVALID;
    return gdi::ToColorref(dc->Target()->At(sx, sy));
}
