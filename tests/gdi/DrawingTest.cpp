/*
 * Draws through the GDI-style calls onto surfaces held in memory and reads single pixels or
 * whole-surface colour counts back to check the result. The drawing tests mostly use a Screen,
 * whose DC covers a white 40 x 40 surface from origin (0, 0), so DC and surface coordinates are
 * equal there. One clip test builds its own DC with an origin, to tell the two apart. Brushes and
 * pens made for a test sit in an Owned, which deletes them at scope end. DeleteObject refuses an
 * object that is still selected, so a test that selects one must put another in its place first.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "platform/gdi/Gdi.h"

namespace {

using gditest::Owned;
using gditest::Screen;
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

TEST(Clip, DrawingOutsideTheClipChangesNothing) {
    Screen s;
    Owned red(CreateSolidBrush(kRed));
    // The clip is now 10 x 10 pixels, and the next call cuts a 2 x 2 hole in it. A fill of the
    // whole surface can therefore reach only 100 - 4 = 96 pixels.
    IntersectClipRect(*s, 10, 10, 20, 20);
    ExcludeClipRect(*s, 12, 12, 14, 14);
    const RECT all{0, 0, 40, 40};
    FillRect(*s, &all, static_cast<HBRUSH>(red.obj));
    EXPECT_EQ(s.Count(kRed), 100 - 4);
    EXPECT_EQ(s.At(10, 10), kRed);
    EXPECT_EQ(s.At(12, 12), gditest::kWhite);
    EXPECT_EQ(s.At(20, 20), gditest::kWhite);

    // Every primitive goes through the same clip.
    SelectObject(*s, GetStockObject(BLACK_PEN));
    // The line at y = 30, the ellipse from y = 25 down and the pixel at (0, 0) all miss the clip,
    // which ends before y = 20.
    MoveToEx(*s, 0, 30, nullptr);
    LineTo(*s, 40, 30);
    Ellipse(*s, 0, 25, 40, 40);
    SetPixel(*s, 0, 0, kBlue);
    // The surface does have a pixel here, but reading is bound by the clip just as drawing is.
    EXPECT_EQ(GetPixel(*s, 0, 0), CLR_INVALID);
    // Red and white must still add up to all 1600 pixels; one stray black or blue pixel would
    // lower the sum.
    EXPECT_EQ(s.Count(kRed) + s.Count(gditest::kWhite), 40 * 40);
}

TEST(Clip, DrawingIsInTheWindowAndSaveRestoreBringsStateBack) {
    gdi::Surface surface(40, 40, 0xFFFFFF);
    // A window at (5, 5) on the surface, clipped to its 20 x 20 client area.
    gdi::DeviceContext dc(&surface, POINT{5, 5}, gdi::Region(RECT{5, 5, 25, 25}));
    Owned red(CreateSolidBrush(kRed));
    const RECT cell{0, 0, 2, 2};

    // The state is saved before both the brush and the clip change, so a single restore has to
    // undo the two together.
    const int saved = SaveDC(&dc);
    SelectObject(&dc, red.obj);
    FillRect(&dc, &cell, static_cast<HBRUSH>(red.obj));
    // The cell was given as (0, 0) in DC coordinates and lands on the surface at (5, 5), the
    // origin of the DC.
    EXPECT_EQ(surface.At(5, 5), gdi::ToPixel(kRed));
    IntersectClipRect(&dc, 0, 0, 1, 1);

    EXPECT_TRUE(RestoreDC(&dc, saved));
    EXPECT_EQ(dc.Current().brush, GetStockObject(WHITE_BRUSH));
    EXPECT_FALSE(RestoreDC(&dc, -1));  // nothing saved any more
    FillRect(&dc, &cell, static_cast<HBRUSH>(red.obj));
    EXPECT_EQ(surface.At(5, 5), gdi::ToPixel(kRed));
    // With the origin added, this rect covers surface pixels (0, 0) to (4, 4). They exist but lie
    // outside the client region, so they must stay white.
    const RECT outsideClient{-5, -5, 0, 0};
    FillRect(&dc, &outsideClient, static_cast<HBRUSH>(red.obj));
    EXPECT_EQ(surface.At(0, 0), 0xFFFFFFu);
}

TEST(Primitives, FillAndFrameCoverTheHalfOpenRect) {
    Screen s;
    Owned red(CreateSolidBrush(kRed));
    const RECT rc{2, 3, 6, 8};
    FrameRect(*s, &rc, static_cast<HBRUSH>(red.obj));
    // The rect is 4 wide and 5 high: the top and bottom rows give 2 * 4 pixels, and the 3 rows
    // between them give one pixel at each side, 14 in total.
    EXPECT_EQ(s.Count(kRed), 2 * 4 + 2 * 3);
    EXPECT_EQ(s.At(5, 7), kRed);
    EXPECT_EQ(s.At(6, 7), gditest::kWhite);
    EXPECT_EQ(s.At(3, 4), gditest::kWhite);

    FillRect(*s, &rc, static_cast<HBRUSH>(red.obj));
    EXPECT_EQ(s.Count(kRed), 4 * 5);
    // A hollow brush paints nothing, so the 20 red pixels of the fill before it must survive.
    FillRect(*s, &rc, static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH)));
    EXPECT_EQ(s.Count(kRed), 4 * 5);
}

TEST(Primitives, DrawEdgeColoursEachLayerAndAdjustsTheRect) {
    struct Case {
        // The four colour fields hold COLOR_ indices, not colours; GetSysColor turns them into
        // colours at the comparison.
        UINT edge;
        int outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight;
    };
    const Case cases[] = {
        {EDGE_RAISED, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_3DHIGHLIGHT, COLOR_3DSHADOW},
        {EDGE_SUNKEN, COLOR_3DSHADOW, COLOR_3DHIGHLIGHT, COLOR_3DDKSHADOW, COLOR_3DLIGHT},
        {EDGE_ETCHED, COLOR_3DSHADOW, COLOR_3DHIGHLIGHT, COLOR_3DHIGHLIGHT, COLOR_3DSHADOW},
        {EDGE_BUMP, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_3DDKSHADOW, COLOR_3DLIGHT},
    };
    for (const Case& c : cases) {
        // The unusual fill makes pixels that the edge left alone recognisable.
        Screen s(20, 20, RGB(1, 2, 3));
        RECT rc{2, 2, 12, 10};
        DrawEdge(*s, &rc, c.edge, BF_RECT | BF_ADJUST);
        // Each of these edges is two layers of one pixel. For the rect (2, 2)-(12, 10) the outer
        // layer has its corners at (2, 2) and (11, 9), the inner one at (3, 3) and (10, 8), and
        // (4, 4) is the first pixel left untouched.
        EXPECT_EQ(s.At(2, 2), GetSysColor(c.outerTopLeft)) << c.edge;
        EXPECT_EQ(s.At(11, 9), GetSysColor(c.outerBottomRight)) << c.edge;
        EXPECT_EQ(s.At(11, 2), GetSysColor(c.outerBottomRight)) << c.edge;  // top-right corner
        EXPECT_EQ(s.At(3, 3), GetSysColor(c.innerTopLeft)) << c.edge;
        EXPECT_EQ(s.At(10, 8), GetSysColor(c.innerBottomRight)) << c.edge;
        EXPECT_EQ(s.At(4, 4), RGB(1, 2, 3)) << c.edge;
        // BF_ADJUST leaves the caller the area inside both layers: left goes from 2 to 4 and
        // bottom from 10 to 8.
        EXPECT_EQ(rc.left, 4);
        EXPECT_EQ(rc.bottom, 8);
    }

    // Only the named sides, and only the sides drawn move the rect.
    Screen s(20, 20, RGB(1, 2, 3));
    RECT rc{2, 2, 12, 10};
    // BDR_SUNKENOUTER is a single layer, so the top moves by one, from 2 to 3, and the left side
    // stays where it was.
    DrawEdge(*s, &rc, BDR_SUNKENOUTER, BF_TOP | BF_ADJUST);
    EXPECT_EQ(s.At(5, 2), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(s.At(2, 5), RGB(1, 2, 3));
    EXPECT_EQ(rc.top, 3);
    EXPECT_EQ(rc.left, 2);
}

TEST(Primitives, FocusRectIsDottedAndUndoesItself) {
    Screen s;
    const RECT rc{4, 4, 14, 10};
    DrawFocusRect(*s, &rc);
    EXPECT_NE(s.At(4, 4), s.At(5, 4));  // dotted
    EXPECT_EQ(s.At(7, 7), gditest::kWhite);
    const int dots = 40 * 40 - s.Count(gditest::kWhite);
    EXPECT_GT(dots, 10);
    // The outline of this 10 x 6 rect has fewer than 2 * (10 + 6) pixels, as the corners are
    // shared, and a dotted one sets only some of them.
    EXPECT_LT(dots, 2 * (10 + 6));
    // Drawing the same rect again must cancel the first call pixel for pixel, which lets callers
    // erase a focus rect by repeating it.
    DrawFocusRect(*s, &rc);
    EXPECT_EQ(s.Count(gditest::kWhite), 40 * 40);
}

TEST(Lines, TheLastPixelIsLeftForTheNextSegment) {
    Screen s;
    SelectObject(*s, GetStockObject(BLACK_PEN));
    MoveToEx(*s, 2, 2, nullptr);
    LineTo(*s, 10, 2);
    EXPECT_EQ(s.At(9, 2), RGB(0, 0, 0));
    EXPECT_EQ(s.At(10, 2), gditest::kWhite);
    EXPECT_EQ(s.Count(RGB(0, 0, 0)), 8);

    // The diagonal gives 4 pixels and the vertical part 11. The joint at (6, 9) is drawn as the
    // start of the second segment, while the end at (6, 20) stays blank.
    const POINT path[] = {{2, 5}, {6, 9}, {6, 20}};
    Polyline(*s, path, 3);
    EXPECT_EQ(s.At(6, 9), RGB(0, 0, 0));
    EXPECT_EQ(s.At(6, 20), gditest::kWhite);
    EXPECT_EQ(s.Count(RGB(0, 0, 0)), 8 + 4 + 11);
}

TEST(Lines, PenWidthColourAndNullPen) {
    Screen s;
    Owned wide(CreatePen(PS_SOLID, 3, kBlue));
    SelectObject(*s, wide.obj);
    MoveToEx(*s, 5, 10, nullptr);
    LineTo(*s, 15, 10);
    // A pen of width 3 is centred on the line: y = 10 covers rows 9 to 11, and row 12 stays white.
    EXPECT_EQ(s.At(10, 9), kBlue);
    EXPECT_EQ(s.At(10, 11), kBlue);
    EXPECT_EQ(s.At(10, 12), gditest::kWhite);
    const int before = s.Count(kBlue);

    Owned none(CreatePen(PS_NULL, 1, kBlue));
    SelectObject(*s, none.obj);
    LineTo(*s, 15, 30);
    EXPECT_EQ(s.Count(kBlue), before);
    POINT pos;
    // MoveToEx hands back the position it replaces, which is how the end point of the invisible
    // line can be read.
    MoveToEx(*s, 0, 0, &pos);
    EXPECT_EQ(pos.y, 30);  // the position moves even when nothing is drawn
    // This takes the null pen out of the DC before the Owned destructors run, since a selected pen
    // could not be deleted.
    SelectObject(*s, GetStockObject(BLACK_PEN));
}

TEST(Shapes, BrushFillsAndPenOutlines) {
    Screen s;
    Owned red(CreateSolidBrush(kRed));
    SelectObject(*s, red.obj);
    SelectObject(*s, GetStockObject(BLACK_PEN));
    Rectangle(*s, 2, 2, 10, 8);
    EXPECT_EQ(s.At(2, 2), RGB(0, 0, 0));
    EXPECT_EQ(s.At(9, 7), RGB(0, 0, 0));
    EXPECT_EQ(s.At(10, 8), gditest::kWhite);
    // The rectangle is 8 x 6 pixels with its outline inside those bounds, so the brush gets the 6
    // x 4 pixels left over.
    EXPECT_EQ(s.Count(kRed), 6 * 4);

    Ellipse(*s, 20, 20, 40, 40);
    EXPECT_EQ(s.At(30, 30), kRed);
    EXPECT_EQ(s.At(20, 20), gditest::kWhite);  // corners stay outside
    EXPECT_EQ(s.At(20, 30), RGB(0, 0, 0));

    // The slanted side runs along x + y = 32. The point (4, 22) sums to 26 and is inside; (11, 29)
    // sums to 40 and is outside, though still in the bounding box.
    const POINT triangle[] = {{2, 20}, {12, 20}, {2, 30}};
    Polygon(*s, triangle, 3);
    EXPECT_EQ(s.At(4, 22), kRed);
    EXPECT_EQ(s.At(11, 29), gditest::kWhite);
    SelectObject(*s, GetStockObject(WHITE_BRUSH));
}

TEST(Pixels, SetAndGetConvertColoursAndRefuseOutside) {
    Screen s(4, 4);
    EXPECT_EQ(SetPixel(*s, 1, 2, RGB(10, 20, 30)), RGB(10, 20, 30));
    // COLORREF keeps red in the low byte and the surface keeps blue there, so 10, 20, 30 is stored
    // as 0A, 14, 1E from the high end down.
    EXPECT_EQ(s.surface.At(1, 2), 0x000A141Eu);  // 0x00RRGGBB on the surface
    EXPECT_EQ(GetPixel(*s, 1, 2), RGB(10, 20, 30));
    EXPECT_EQ(GetPixel(*s, 4, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(*s, -1, 0), CLR_INVALID);
    EXPECT_EQ(SetPixel(*s, 0, 4, 0), CLR_INVALID);
}

TEST(Pixels, BlendRoundsEachChannelOnItsOwn) {
    // Every channel meets every (dst, src, coverage): the lanes differ, so a carry from one
    // channel into the next shows.
    const auto channel = [](uint32_t d, uint32_t s, uint32_t a) {
        // Adding 127 before the division rounds to the nearest value: with d = 0 and s = 1,
        // coverage 127 gives 254 / 255 = 0 and coverage 128 gives 255 / 255 = 1.
        return (d * (255 - a) + s * a + 127) / 255;
    };
    // Mismatches are counted and checked once at the end, because the loops run through 256 * 256
    // * 256 combinations.
    int wrong = 0;
    for (uint32_t a = 0; a <= 255; ++a) {
        for (uint32_t d = 0; d <= 255; ++d) {
            for (uint32_t s = 0; s <= 255; ++s) {
                // XOR with a constant and subtraction from 255 both map 0 to 255 onto itself, so
                // each lane still meets every value. The top bytes are set to show that they do
                // not leak into the result, whose top byte must be zero.
                const uint32_t dst = ((d ^ 0x5A) << 16) | ((255 - d) << 8) | d | 0xAB000000;
                const uint32_t src = ((255 - s) << 16) | ((s ^ 0xC3) << 8) | s | 0x12000000;
                const uint32_t want = (channel(d ^ 0x5A, 255 - s, a) << 16) |
                                      (channel(255 - d, s ^ 0xC3, a) << 8) | channel(d, s, a);
                wrong += gdi::BlendPixel(dst, src, a) != want;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(Objects, StockAndSelectedObjectsSurviveDeleteObject) {
    HGDIOBJ stock = GetStockObject(BLACK_BRUSH);
    // Deleting a stock object reports success but has no effect: the same handle comes back and
    // still works.
    EXPECT_TRUE(DeleteObject(stock));
    EXPECT_EQ(GetStockObject(BLACK_BRUSH), stock);
    EXPECT_EQ(static_cast<HBRUSH>(stock)->Color(), RGB(0, 0, 0));
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE)->Color(), GetSysColor(COLOR_BTNFACE));

    Screen s;
    // No Owned here, because the test deletes the brush itself and checks both return values.
    HBRUSH brush = CreateSolidBrush(kRed);
    HGDIOBJ old = SelectObject(*s, brush);
    EXPECT_FALSE(DeleteObject(brush));  // still selected
    SelectObject(*s, old);
    EXPECT_TRUE(DeleteObject(brush));
}

TEST(Objects, GetObjectDescribesBitmapsAndFonts) {
    Owned bitmap(CreateCompatibleBitmap(nullptr, 7, 3));
    BITMAP bm;
    // GetObject returns the number of bytes it wrote, and 0 when the buffer cannot hold the
    // structure.
    ASSERT_EQ(GetObject(bitmap.obj, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 7);
    EXPECT_EQ(bm.bmHeight, 3);
    EXPECT_EQ(bm.bmBitsPixel, 32);

    LOGFONT lf;
    lf.lfHeight = -17;
    lf.lfWeight = FW_BOLD;
    Owned font(CreateFontIndirect(&lf));
    LOGFONT back;
    ASSERT_EQ(GetObject(font.obj, sizeof back, &back), static_cast<int>(sizeof back));
    EXPECT_EQ(back.lfHeight, -17);
    EXPECT_EQ(back.lfWeight, FW_BOLD);
    EXPECT_EQ(GetObject(font.obj, 4, &back), 0);  // too small a buffer
}

TEST(Objects, DeviceCapsOfAWindowDc) {
    Screen s(240, 320);
    EXPECT_EQ(GetDeviceCaps(*s, LOGPIXELSY), 96);
    // Width and height differ so that swapped values would show.
    EXPECT_EQ(GetDeviceCaps(*s, HORZRES), 240);
    EXPECT_EQ(GetDeviceCaps(*s, VERTRES), 320);
    EXPECT_EQ(GetDeviceCaps(*s, BITSPIXEL), 32);
}

}  // namespace
