/*
 * Checks text from line breaking up to finished pixels. The layout tests use a made-up measure of
 * one unit per character and need no font, while the later ones select a real font into a DC and
 * compare metrics, measured sizes and the box of inked pixels. Glyph shapes depend on the
 * installed faces, so those tests mostly state relations and ranges instead of exact pixels. The
 * last test draws the same text clipped and unclipped and compares the two surfaces.
 */
#include <gtest/gtest.h>

#include <cwchar>
#include <set>
#include <string>

#include "Fixtures.h"
#include "platform/gdi/FontLibrary.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/TextLayout.h"

namespace {

using gditest::Owned;
using gditest::Screen;

// A negative height asks for the em size and a positive one for the height of the whole cell; 0
// leaves the size to the library.
HFONT MakeFont(const wchar_t* face, LONG height, LONG weight = FW_NORMAL, BYTE italic = 0) {
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    std::wcsncpy(lf.lfFaceName, face, 31);
    return CreateFontIndirect(&lf);
}

// A DC with a font selected for the length of a test.
struct TextScreen : Screen {
    Owned font;
    HGDIOBJ old;
    // The base is built first, so the DC exists when the font is selected. The destructor body
    // runs before the members are destroyed, so the old font is back in the DC by the time Owned
    // deletes this one.
    TextScreen(int w, int h, HFONT f) : Screen(w, h), font(f) { old = SelectObject(&dc, f); }
    ~TextScreen() { SelectObject(&dc, old); }
};

TEST(TextLayout, BreaksAtSpacesAndLineBreaksAndSplitsLongWords) {
    // With one unit per character, the widths in the cases are simply character counts; line break
    // characters take no room.
    const auto oneEach = [](wchar_t c) { return c == L'\n' || c == L'\r' ? 0 : 1; };
    struct Case {
        const wchar_t* text;
        bool wordBreak;
        int width;
        std::vector<std::wstring> lines;
    };
    const Case cases[] = {
        {L"aaa bbb ccc", true, 7, {L"aaa bbb", L"ccc"}},
        {L"aaa   bbb", true, 4, {L"aaa", L"bbb"}},  // spaces at a break are dropped
        {L"abcdefghij", true, 4, {L"abcd", L"efgh", L"ij"}},
        {L"ab abcdefgh", true, 4, {L"ab", L"abcd", L"efgh"}},
        {L"one\ntwo\r\nthree", false, 100, {L"one", L"two", L"three"}},
        {L"a\r\rb", false, 100, {L"a", L"", L"b"}},
        {L"aaa bbb", false, 2, {L"aaa bbb"}},
    };
    for (const Case& c : cases) {
        gdi::LayoutOptions options;
        options.wordBreak = c.wordBreak;
        options.maxWidth = c.width;
        std::vector<std::wstring> got;
        for (const auto& line : gdi::LayoutText(c.text, options, oneEach)) got.push_back(line.text);
        EXPECT_EQ(got, c.lines) << c.text;
    }
    gdi::LayoutOptions single;
    single.singleLine = true;
    // In single-line mode a newline does not start a second line.
    EXPECT_EQ(gdi::LayoutText(L"a\nb", single, oneEach).size(), 1u);
    single.endEllipsis = true;
    single.maxWidth = 5;
    // The dots count towards the width: two letters and three dots fill the 5 units.
    EXPECT_EQ(gdi::LayoutText(L"abcdefgh", single, oneEach)[0].text, L"ab...");
    // A single & is dropped, a double one becomes a plain &, and one at the very end disappears.
    EXPECT_EQ(gdi::StripPrefixes(L"&Save && E&xit&"), L"Save & Exit");
}

TEST(Fonts, HandheldFaceNamesMapToInstalledFamilies) {
    EXPECT_EQ(gdi::FamilyFor(L"Times New Roman"), "Liberation Serif");
    // The lower-case name shows that the lookup ignores case; the empty name falls back to the
    // same family as System.
    EXPECT_EQ(gdi::FamilyFor(L"arial"), "Liberation Sans");
    EXPECT_EQ(gdi::FamilyFor(L"Tahoma"), "DejaVu Sans");
    EXPECT_EQ(gdi::FamilyFor(L"System"), "DejaVu Sans");
    EXPECT_EQ(gdi::FamilyFor(L""), "DejaVu Sans");
    const auto bold = gdi::MatchFace(L"Times New Roman", true, false);
    ASSERT_TRUE(bold);
    EXPECT_NE(bold->path.find("LiberationSerif-Bold"), std::string::npos) << bold->path;
}

TEST(Text, HeightsFollowTheLogfontConvention) {
    TextScreen em(10, 10, MakeFont(L"Arial", -20));
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(*em, &tm));
    EXPECT_GT(tm.tmHeight, 20);  // the cell is taller than the em
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    // Internal leading is the part of the cell beyond the em, which was requested as 20.
    EXPECT_EQ(tm.tmInternalLeading, tm.tmHeight - 20);

    TextScreen cell(10, 10, MakeFont(L"Arial", 20));
    ASSERT_TRUE(GetTextMetrics(*cell, &tm));
    // The requested height is now the cell itself, with one pixel allowed for rounding.
    EXPECT_NEAR(tm.tmHeight, 20, 1);

    TextScreen standard(10, 10, MakeFont(L"", 0));
    ASSERT_TRUE(GetTextMetrics(*standard, &tm));
    EXPECT_GE(tm.tmHeight, 12);
    EXPECT_LE(tm.tmHeight, 18);
}

TEST(Text, BoldTimesIsWiderAndBlackerThanRegular) {
    TextScreen regular(200, 60, MakeFont(L"Times New Roman", -32));
    TextScreen bold(200, 60, MakeFont(L"Times New Roman", -32, FW_BOLD));
    SIZE r, b;
    GetTextExtentPoint32(*regular, L"12:34:56", 8, &r);
    GetTextExtentPoint32(*bold, L"12:34:56", 8, &b);
    EXPECT_GT(b.cx, r.cx);
    EXPECT_GE(b.cy, r.cy);
    for (TextScreen* s : {&regular, &bold}) {
        RECT rc{0, 0, 200, 60};
        // The first star follows the loop pointer and the second is the Screen operator that
        // yields the DC.
        DrawText(**s, L"12:34:56", -1, &rc, DT_LEFT);
    }
    const RECT ri = regular.Ink(), bi = bold.Ink();
    EXPECT_GT(bi.right - bi.left, ri.right - ri.left);
    EXPECT_GE(bi.bottom - bi.top, ri.bottom - ri.top);
    // Only fully black pixels are counted; the blended edges of the glyphs do not take part.
    EXPECT_GT(bold.Count(RGB(0, 0, 0)), regular.Count(RGB(0, 0, 0)));
}

TEST(Text, GlyphsAreAntiAliasedInTheTextColour) {
    TextScreen s(120, 40, MakeFont(L"Arial", -24));
    SetTextColor(*s, RGB(200, 0, 0));
    SetBkMode(*s, TRANSPARENT);
    RECT rc{0, 0, 120, 40};
    DrawText(*s, L"Ready", -1, &rc, DT_LEFT);
    std::set<uint32_t> levels;
    for (uint32_t px : s.surface.Pixels()) {
        const int r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
        // White and the text colour both have equal green and blue, so any blend keeps them equal.
        // Half coverage gives about 227 red with 127 green and blue.
        EXPECT_EQ(g, b);    // only blends of white and the red text colour
        EXPECT_GE(r, 200);  // red stays between 200 and 255
        levels.insert(px);
    }
    // The pure text colour must occur too, which means that some pixels are fully covered.
    EXPECT_TRUE(levels.count(gdi::ToPixel(RGB(200, 0, 0))));
    EXPECT_GT(levels.size(), 10u);  // intermediate grey levels, not just two colours
}

TEST(Text, OpaqueModeFillsTheCellWithTheBackground) {
    TextScreen s(100, 40, MakeFont(L"Arial", -16));
    SetBkColor(*s, RGB(0, 0, 255));
    SetBkMode(*s, OPAQUE);
    SIZE size;
    GetTextExtentPoint32(*s, L"Hi", 2, &size);
    ExtTextOut(*s, 5, 5, 0, nullptr, L"Hi", 2, nullptr);
    EXPECT_EQ(s.At(5, 5), RGB(0, 0, 255));
    // The filled cell is exactly the measured extent, starting at (5, 5): its last column and row
    // are blue, and the next ones are still white.
    EXPECT_EQ(s.At(5 + size.cx - 1, 5 + size.cy - 1), RGB(0, 0, 255));
    EXPECT_EQ(s.At(5 + size.cx, 5), gditest::kWhite);
    EXPECT_EQ(s.At(5, 5 + size.cy), gditest::kWhite);
}

TEST(Text, CalcRectMeasuresWithoutDrawingAndLongTextWraps) {
    TextScreen s(240, 200, MakeFont(L"Tahoma", -11));
    const wchar_t* text = L"Timer must be greater than 15 seconds to use the alarm.";
    RECT one{0, 0, 1000, 0};
    // DT_CALCRECT rewrites the rect to fit the text, so the bottom may start at 0. As the top is
    // 0, the new bottom equals the returned height.
    const int h1 = DrawText(*s, text, -1, &one, DT_CALCRECT | DT_SINGLELINE);
    RECT wrapped{0, 0, 100, 0};
    const int h2 = DrawText(*s, text, -1, &wrapped, DT_CALCRECT | DT_WORDBREAK);
    // Both measuring calls must have left the surface untouched.
    EXPECT_EQ(s.Count(gditest::kWhite), 240 * 200);
    EXPECT_GT(one.right, 100);
    EXPECT_EQ(one.bottom, h1);
    EXPECT_GE(h2, 3 * h1);
    EXPECT_LE(wrapped.right, 100);
    EXPECT_EQ(wrapped.bottom, h2);

    RECT lines{0, 0, 1000, 0};
    // The height of one line was measured above as h1, and \r\n makes two lines, not three.
    EXPECT_EQ(DrawText(*s, L"one\r\ntwo", -1, &lines, DT_CALCRECT), 2 * h1);

    // What DrawText draws stays inside the rectangle it measured.
    RECT box{10, 10, 110, 10 + h2};
    DrawText(*s, text, -1, &box, DT_WORDBREAK);
    const RECT ink = s.Ink();
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 110);
    EXPECT_LE(ink.bottom, 10 + h2);
}

TEST(Text, CentredSingleLineHasEqualMargins) {
    TextScreen s(200, 60, MakeFont(L"Arial", -20));
    SetBkMode(*s, TRANSPARENT);
    RECT rc{20, 0, 180, 60};
    const int h = DrawText(*s, L"HOH", -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    EXPECT_GT(h, 30);  // the offset from the top to the bottom of the centred line
    const RECT ink = s.Ink();
    ASSERT_FALSE(IsRectEmpty(&ink));
    // The text begins and ends with the same symmetric letter, so the blank space beside its
    // glyphs hardly shifts the ink; two pixels cover rounding.
    EXPECT_NEAR(ink.left - rc.left, rc.right - ink.right, 2);
    TEXTMETRIC tm;
    GetTextMetrics(*s, &tm);
    // Vertical centring applies to the font's cell, not to the ink, so the letters only have to
    // lie within the centred cell.
    const int cellTop = (60 - tm.tmHeight) / 2;
    EXPECT_GE(ink.top, cellTop);
    EXPECT_LE(ink.bottom, cellTop + tm.tmHeight);

    // Right alignment ends the text at the right edge; DT_BOTTOM puts it on the bottom.
    TextScreen r(200, 60, MakeFont(L"Arial", -20));
    RECT right{0, 0, 150, 60};
    DrawText(*r, L"H", -1, &right, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE);
    EXPECT_LE(r.Ink().right, 150);
    EXPECT_GT(r.Ink().right, 140);
    EXPECT_GT(r.Ink().top, 30);
}

TEST(Text, DrawTextClipsToItsRectUnlessNoClip) {
    TextScreen s(100, 40, MakeFont(L"Arial", -20));
    RECT narrow{0, 0, 8, 40};
    DrawText(*s, L"WWWW", -1, &narrow, DT_LEFT | DT_SINGLELINE);
    EXPECT_LE(s.Ink().right, 8);
    RECT free{0, 0, 8, 40};
    DrawText(*s, L"WWWW", -1, &free, DT_LEFT | DT_SINGLELINE | DT_NOCLIP);
    // The first text ended by x = 8 on this same surface, so ink beyond 30 can only come from the
    // unclipped call.
    EXPECT_GT(s.Ink().right, 30);
}

// A white surface behind a DC with its own origin and clip.
struct ClippedScreen {
    gdi::Surface surface;
    gdi::DeviceContext dc;
    // The origin shifts what is drawn, while the clip is given in surface coordinates and does not
    // move with it.
    ClippedScreen(int w, int h, POINT origin, const gdi::Region& clip)
        : surface(w, h, gdi::ToPixel(gditest::kWhite)), dc(&surface, origin, clip) {}
    COLORREF At(int x, int y) const { return gdi::ToColorref(surface.At(x, y)); }
};

// Glyphs cut by a clip of several rectangles, drawn through a DC with an origin, keep exactly the
// pixels that the same text has unclipped at the same place and leave everything else untouched.
TEST(Text, ClipRegionKeepsTheUnclippedPixelsInsideAndNothingOutside) {
    constexpr int kW = 90, kH = 40;
    const POINT origin{7, 4};
    auto draw = [&](ClippedScreen& s, POINT at) {
        // The font lives only for this call; the old one is selected again before Owned deletes it
        // at the end of the lambda.
        Owned font(MakeFont(L"Times New Roman", -28, FW_BOLD));
        HGDIOBJ old = SelectObject(&s.dc, font.obj);
        SetBkMode(&s.dc, TRANSPARENT);
        RECT rc{at.x, at.y, at.x + kW, at.y + kH};
        DrawText(&s.dc, L"08:5", -1, &rc, DT_LEFT | DT_SINGLELINE);
        SelectObject(&s.dc, old);
    };
    // The reference has no origin and no clip: the text is placed where the origin would put it.
    ClippedScreen whole(kW, kH, POINT{0, 0}, gdi::Region(RECT{0, 0, kW, kH}));
    draw(whole, origin);

    gdi::Region clip(RECT{10, 6, 30, 20});
    clip.Add(RECT{40, 15, 61, 37});
    clip.Add(RECT{0, 30, 12, 40});
    // Drawing at (0, 0) with the origin (7, 4) puts the glyphs on the same surface pixels as the
    // reference, so the two can be compared without any shift.
    ClippedScreen cut(kW, kH, origin, clip);
    draw(cut, POINT{0, 0});

    int inked = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const bool inside = clip.Contains(POINT{x, y});
            // Inside the clip the pixel must equal the reference, blended edges included; outside
            // it must still be white.
            const COLORREF want = inside ? whole.At(x, y) : gditest::kWhite;
            ASSERT_EQ(cut.At(x, y), want) << "at " << x << "," << y;
            inked += inside && want != gditest::kWhite;
        }
    }
    // Without enough ink inside the clip, the comparison would pass on blank surfaces as well.
    EXPECT_GT(inked, 40);  // the clip really cuts through ink
}

}  // namespace
