// 3-D edges, focus rectangles and the frame controls (scroll arrows, check boxes, radio buttons,
// push buttons), in the system colours.
#include <algorithm>
#include <cmath>

#include "platform/gdi/Canvas.h"
#include "platform/gdi/Color.h"
#include "platform/gdi/Gdi.h"

using gdi::Canvas;

namespace {

uint32_t Sys(int index) {
    return gdi::ToPixel(GetSysColor(index));
}

// Holds system colour indices, not pixels; DrawRing() resolves them through Sys() at drawing time.
struct EdgeColors {
    int topLeft;
    int bottomRight;
};

// One 1-pixel ring on the sides named by `sides`. The bottom-right colour takes the top-right
// and bottom-left corners.
void DrawRing(Canvas& canvas, const RECT& r, UINT sides, EdgeColors colors) {
    const uint32_t tl = Sys(colors.topLeft);
    const uint32_t br = Sys(colors.bottomRight);
    if (sides & BF_TOP) canvas.Fill(RECT{r.left, r.top, r.right - 1, r.top + 1}, tl);
    if (sides & BF_LEFT) canvas.Fill(RECT{r.left, r.top, r.left + 1, r.bottom - 1}, tl);
    if (sides & BF_BOTTOM) canvas.Fill(RECT{r.left, r.bottom - 1, r.right, r.bottom}, br);
    if (sides & BF_RIGHT) canvas.Fill(RECT{r.right - 1, r.top, r.right, r.bottom}, br);
}

// Moves in only the sides that were drawn, so the next layer and the middle fill still reach the
// edge where no line was asked for.
void Deflate(RECT& r, UINT sides) {
    if (sides & BF_LEFT) ++r.left;
    if (sides & BF_TOP) ++r.top;
    if (sides & BF_RIGHT) --r.right;
    if (sides & BF_BOTTOM) --r.bottom;
}

// One ring of an edge: the flag bits that request it, raised or sunken, and its colour pair for
// each style.
struct Layer {
    UINT raised;
    UINT sunken;
    EdgeColors raisedColors;
    EdgeColors sunkenColors;
    EdgeColors flatColors;
    EdgeColors monoColors;
};
// The outer ring must come first, since PaintEdge() shrinks the rectangle after each ring. Raised
// outer and inner together on all sides turn 20 x 20 into an inner 16 x 16.
constexpr Layer kLayers[] = {
    {BDR_RAISEDOUTER,
     BDR_SUNKENOUTER,
     {COLOR_3DLIGHT, COLOR_3DDKSHADOW},
     {COLOR_3DSHADOW, COLOR_3DHIGHLIGHT},
     {COLOR_3DSHADOW, COLOR_3DSHADOW},
     {COLOR_WINDOWFRAME, COLOR_WINDOWFRAME}},
    {BDR_RAISEDINNER,
     BDR_SUNKENINNER,
     {COLOR_3DHIGHLIGHT, COLOR_3DSHADOW},
     {COLOR_3DDKSHADOW, COLOR_3DLIGHT},
     {COLOR_3DFACE, COLOR_3DFACE},
     {COLOR_WINDOW, COLOR_WINDOW}},
};

// Draws the edge layers and returns the rectangle inside them.
RECT PaintEdge(Canvas& canvas, RECT r, UINT edge, UINT flags) {
    const UINT sides = flags & BF_RECT;
    for (const Layer& layer : kLayers) {
        if (!(edge & (layer.raised | layer.sunken))) continue;
        // Raised wins if both bits of a layer are set, and mono wins over flat.
        EdgeColors colors = (edge & layer.raised) ? layer.raisedColors : layer.sunkenColors;
        if (flags & BF_MONO) {
            colors = layer.monoColors;
        } else if (flags & BF_FLAT) {
            colors = layer.flatColors;
        }
        DrawRing(canvas, r, sides, colors);
        Deflate(r, sides);
    }
    if (flags & BF_MIDDLE) canvas.Fill(r, Sys((flags & BF_MONO) ? COLOR_WINDOW : COLOR_3DFACE));
    return r;
}

enum class Direction { Up, Down, Left, Right };

// A solid triangle centred on (cx, cy), `depth` pixels from base to tip.
void DrawArrow(Canvas& canvas, int cx, int cy, int depth, Direction dir, uint32_t px) {
    for (int i = 0; i < depth; ++i) {
        // Up and Left grow from the tip, Down and Right shrink towards it. At depth 4, Up has
        // half-widths 0, 1, 2, 3, which are rows of 1, 3, 5 and 7 pixels; the odd widths keep the
        // tip centred.
        const int half = (dir == Direction::Up || dir == Direction::Left) ? i : depth - 1 - i;
        // Spreads the slices around the centre: depth 4 runs from -2 to 1.
        const int along = i - depth / 2;
        if (dir == Direction::Up || dir == Direction::Down) {
            canvas.Span(cy + along, cx - half, cx + half + 1, px);
        } else {
            canvas.Fill(RECT{cx + along, cy - half, cx + along + 1, cy + half + 1}, px);
        }
    }
}

void DrawScrollArrow(Canvas& canvas, const RECT& rc, UINT state) {
    RECT inside = rc;
    if (state & (DFCS_PUSHED | DFCS_FLAT)) {
        // Pushed and flat buttons get one flat ring, the normal one two raised rings.
        inside = PaintEdge(canvas, rc, BDR_RAISEDOUTER, BF_RECT | BF_FLAT | BF_MIDDLE);
    } else {
        inside = PaintEdge(canvas, rc, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
    constexpr Direction kDirections[] = {Direction::Up, Direction::Down, Direction::Left,
                                         Direction::Right};
    // The mask limits the index to 0 to 3, so other state bits cannot leave the table.
    const Direction dir = kDirections[state & 0x3];
    const int side = std::min(inside.right - inside.left, inside.bottom - inside.top);
    // A 16 x 16 button has 12 pixels inside its two rings, giving (12 + 1) / 3 = 4. The minimum of
    // 1 keeps a mark on tiny buttons.
    const int depth = std::max(1, (side + 1) / 3);
    int cx = (rc.left + rc.right) / 2;
    int cy = (rc.top + rc.bottom) / 2;
    // The arrow moves one pixel right and down so that it appears pressed in.
    if (state & DFCS_PUSHED) {
        ++cx;
        ++cy;
    }
    if (state & DFCS_INACTIVE) {
        // The highlight goes first, one pixel lower right, so the shadow arrow covers all but its
        // rim and the sign looks engraved.
        DrawArrow(canvas, cx + 1, cy + 1, depth, dir, Sys(COLOR_3DHIGHLIGHT));
        DrawArrow(canvas, cx, cy, depth, dir, Sys(COLOR_3DSHADOW));
    } else {
        DrawArrow(canvas, cx, cy, depth, dir, Sys(COLOR_BTNTEXT));
    }
}

// A tick from the left middle down to the lower third and up to the top right, `thickness`
// pixels tall in each column.
void DrawCheckMark(Canvas& canvas, const RECT& box, uint32_t px) {
    const int w = box.right - box.left;
    const int h = box.bottom - box.top;
    // Smaller boxes have no room for both strokes.
    if (w < 3 || h < 3) return;
    const int thickness = std::max(2, h / 4);
    const int x0 = box.left + w / 6;
    const int xMid = box.left + (2 * w) / 5;
    const int x1 = box.right - w / 6;
    const int yStart = box.top + h / 2 - thickness / 2;
    const int yMid = box.bottom - h / 6 - thickness;
    const int yEnd = box.top + h / 6;
    auto column = [&](int x, int y) { canvas.Fill(RECT{x, y, x + 1, y + thickness}, px); };
    // For a 7 x 7 box at (0, 0), thickness is 2, x0 = 1, xMid = 2, x1 = 6, and the column tops are
    // 2 and 4 on the way down.
    for (int x = x0; x <= xMid; ++x) {
        column(x, yStart + (yMid - yStart) * (x - x0) / std::max(1, xMid - x0));
    }
    // In the same box the tops for x = 2 to 5 are 4, 3, 2, 1. Both strokes have the same top at
    // xMid, so they join without a gap. The std::max calls keep the divisors above zero.
    for (int x = xMid; x < x1; ++x) {
        column(x, yMid + (yEnd - yMid) * (x - xMid) / std::max(1, x1 - 1 - xMid));
    }
}

void DrawCheckBox(Canvas& canvas, const RECT& rc, UINT state) {
    // A box held down is greyed like an inactive one, but its tick keeps the normal text colour.
    const bool dim = state & (DFCS_INACTIVE | DFCS_PUSHED);
    RECT inside = (state & DFCS_FLAT) ? PaintEdge(canvas, rc, BDR_SUNKENOUTER, BF_RECT | BF_MONO)
                                      : PaintEdge(canvas, rc, EDGE_SUNKEN, BF_RECT);
    canvas.Fill(inside, Sys(dim ? COLOR_3DFACE : COLOR_WINDOW));
    if (state & DFCS_CHECKED) {
        // Leaves a one-pixel margin between the tick and the edge.
        InflateRect(&inside, -1, -1);
        DrawCheckMark(canvas, inside,
                      Sys((state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
    }
}

// Fills the pixels whose centres lie within the circle. With centre 6.5 and radius 6.5, row 0 has
// dy = -6 and span 2.5, so columns 4 to 8 are filled.
void FillDisc(Canvas& canvas, double cx, double cy, double r, uint32_t px) {
    // The extra row at each end makes up for the casts rounding towards zero; the test on dy drops
    // rows outside the circle and keeps the square root's argument from being negative.
    for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y) {
        const double dy = y + 0.5 - cy;
        if (dy * dy > r * r) continue;
        const double span = std::sqrt(r * r - dy * dy);
        canvas.Span(y, static_cast<int>(std::ceil(cx - span - 0.5)),
                    static_cast<int>(std::floor(cx + span - 0.5)) + 1, px);
    }
}

void DrawRadio(Canvas& canvas, const RECT& rc, UINT state) {
    const bool dim = state & (DFCS_INACTIVE | DFCS_PUSHED);
    // Halves are kept in floating point so that odd and even sizes are both centred exactly.
    const double r = std::min(rc.right - rc.left, rc.bottom - rc.top) / 2.0;
    const double cx = (rc.left + rc.right) / 2.0;
    const double cy = (rc.top + rc.bottom) / 2.0;
    // The discs are painted from large to small. The second is one pixel smaller in radius, and
    // what remains of the first forms the outline.
    FillDisc(canvas, cx, cy, r, Sys((state & DFCS_FLAT) ? COLOR_WINDOWFRAME : COLOR_3DSHADOW));
    FillDisc(canvas, cx, cy, r - 1, Sys(dim ? COLOR_3DFACE : COLOR_WINDOW));
    if (state & DFCS_CHECKED) {
        FillDisc(canvas, cx, cy, std::max(1.0, r / 2.5),
                 Sys((state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
    }
}

void DrawPushButton(Canvas& canvas, const RECT& rc, UINT state) {
    // Flat is tested first, so a flat button looks the same pushed or not. A checked button
    // otherwise looks like a pushed one.
    if (state & DFCS_FLAT) {
        PaintEdge(canvas, rc, BDR_RAISEDOUTER, BF_RECT | BF_FLAT | BF_MIDDLE);
    } else if (state & (DFCS_PUSHED | DFCS_CHECKED)) {
        PaintEdge(canvas, rc, EDGE_SUNKEN, BF_RECT | BF_MIDDLE);
    } else {
        PaintEdge(canvas, rc, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
}

}  // namespace

BOOL DrawEdge(HDC dc, RECT* rc, UINT edge, UINT flags) {
    if (!dc || !rc) return FALSE;
    Canvas canvas(dc);
    const RECT inside = PaintEdge(canvas, *rc, edge, flags);
    // Painting works on a copy, so the caller's rectangle changes only on request.
    if (flags & BF_ADJUST) *rc = inside;
    return TRUE;
}

BOOL DrawFocusRect(HDC dc, const RECT* rc) {
    if (!dc || !rc || IsRectEmpty(rc)) return FALSE;
    // Inverted dots, so drawing the same rectangle again removes it.
    Canvas canvas(dc);
    const RECT& r = *rc;
    for (int x = r.left; x < r.right; ++x) {
        // Dots fall where x + y is even in logical coordinates, so an identical call with the same
        // origin hits the same pixels.
        if (((x + r.top) & 1) == 0) canvas.Invert(x, r.top);
        // In a rectangle one pixel high, top and bottom are the same row; inverting it twice would
        // cancel the dots.
        if (r.bottom - 1 > r.top && ((x + r.bottom - 1) & 1) == 0) canvas.Invert(x, r.bottom - 1);
    }
    // The corners belong to the horizontal rows and are left out here for the same reason, as is
    // the right side of a one-pixel-wide rectangle.
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        if (((r.left + y) & 1) == 0) canvas.Invert(r.left, y);
        if (r.right - 1 > r.left && ((r.right - 1 + y) & 1) == 0) canvas.Invert(r.right - 1, y);
    }
    return TRUE;
}

BOOL DrawFrameControl(HDC dc, RECT* rc, UINT type, UINT state) {
    if (!dc || !rc) return FALSE;
    Canvas canvas(dc);
    if (type == DFC_SCROLL) {
        DrawScrollArrow(canvas, *rc, state);
        return TRUE;
    }
    // Other control types fail before anything is drawn.
    if (type != DFC_BUTTON) return FALSE;
    // Push is tested before radio, and a button with neither bit is drawn as a check box.
    if (state & DFCS_BUTTONPUSH) {
        DrawPushButton(canvas, *rc, state);
    } else if (state & DFCS_BUTTONRADIO) {
        DrawRadio(canvas, *rc, state);
    } else {
        DrawCheckBox(canvas, *rc, state);
    }
    return TRUE;
}
