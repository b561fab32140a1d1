// Text output and measurement over the selected font's FreeType face.
#include <algorithm>
#include <cwchar>
#include <string_view>
#include <vector>

#include "platform/gdi/Canvas.h"
#include "platform/gdi/Color.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SizedFace.h"
#include "platform/gdi/Stock.h"
#include "platform/gdi/TextDrawn.h"
#include "platform/gdi/TextLayout.h"

namespace {

using gdi::SizedFace;

// Falls back to the default font when the DC has none selected, so drawing and measuring agree on
// the same font.
gdi::Font* SelectedFont(HDC dc) {
    gdi::Font* font = dc->Current().font;
    return font ? font : gdi::DefaultFont();
}

// The result can be null, and each caller tests it before measuring or drawing.
SizedFace* FaceOf(HDC dc) {
    return SelectedFont(dc)->Face();
}

// A negative count means the text runs to its terminator. Null text gives an empty view whatever
// the count. The view borrows the caller's characters.
std::wstring_view View(const wchar_t* text, int count) {
    if (!text) return {};
    return std::wstring_view(text, count < 0 ? std::wcslen(text) : static_cast<size_t>(count));
}

// DrawText's lines, kept from call to call so that laying out a label allocates nothing.
std::vector<gdi::TextLine>& ReusedLines() {
    // One vector per thread, so threads can lay out text at once. The next DrawText on the same
    // thread overwrites it, so no reference to a line may be kept past the call.
    thread_local std::vector<gdi::TextLine> lines;
    return lines;
}

// Draws one run of glyphs with the top of its cell at y. `dx`, when given, replaces the
// advances.
void DrawRun(gdi::Canvas& canvas, SizedFace& face, const LOGFONT& lf, int x, int y,
             std::wstring_view text, const int* dx, uint32_t color) {
    const gdi::FaceMetrics& m = face.Metrics();
    // y is the top of the cell and glyphs hang from the baseline: with y = 10 and an ascent of 12
    // the baseline is 22, and a glyph whose top is 9 starts at row 13.
    const int baseline = y + m.ascent;
    int pen = x;
    for (size_t i = 0; i < text.size(); ++i) {
        const gdi::Glyph& g = face.GlyphFor(static_cast<char32_t>(text[i]));
        const int left = pen + g.left;
        const int top = baseline - g.top;
        canvas.BlendMask(left, top, g.width, g.height, g.coverage.data(), color);
        // After the loop the pen stands at the end of the run, which is the right edge of the
        // underline and the strikeout below.
        pen += dx ? dx[i] : g.advance;
    }
    if (lf.lfUnderline) {
        const int uy = baseline + m.underlinePosition;
        canvas.Fill(RECT{x, uy, pen, uy + m.lineThickness}, color);
    }
    if (lf.lfStrikeOut) {
        const int sy = baseline - m.strikeoutPosition;
        canvas.Fill(RECT{x, sy, pen, sy + m.lineThickness}, color);
    }
}

// Adds up the same steps as DrawRun's pen, so a background of this width ends where the run does.
// A given `dx` must hold one entry for each wchar_t of the text.
int RunWidth(SizedFace& face, std::wstring_view text, const int* dx) {
    int width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        width += dx ? dx[i] : face.Advance(static_cast<char32_t>(text[i]));
    }
    return width;
}

int LineX(const RECT& rc, int width, UINT format) {
    if (format & DT_CENTER) return rc.left + (rc.right - rc.left - width) / 2;
    if (format & DT_RIGHT) return rc.right - width;
    return rc.left;
}

}  // namespace

int DrawText(HDC dc, const wchar_t* text, int count, RECT* rc, UINT format) {
    if (!dc || !rc) return 0;
    SizedFace* face = FaceOf(dc);
    if (!face) return 0;
    std::wstring_view input = View(text, count);
    // Declared out here because `input` may view it until the end of the function.
    std::wstring stripped;
    if (!(format & DT_NOPREFIX)) {
        stripped = gdi::StripPrefixes(input);
        input = stripped;
    }
    gdi::LayoutOptions options;
    options.singleLine = format & DT_SINGLELINE;
    options.wordBreak = format & DT_WORDBREAK;
    // Measuring must give the width of the full text, so lines are not shortened for DT_CALCRECT.
    options.endEllipsis = (format & DT_END_ELLIPSIS) && !(format & DT_CALCRECT);
    options.maxWidth = rc->right - rc->left;
    std::vector<gdi::TextLine>& lines = ReusedLines();
    gdi::LayoutText(
        input, options, [face](wchar_t c) { return face->Advance(static_cast<char32_t>(c)); },
        lines);

    const int lineHeight = face->Metrics().height;
    // Empty text still lays out as one empty line, so the height is at least one line.
    const int height = lineHeight * static_cast<int>(lines.size());
    // Moves only the right and bottom edges and draws nothing. With DT_WORDBREAK the width passed
    // in is the wrapping limit.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const gdi::TextLine& line : lines) widest = std::max(widest, line.width);
        rc->right = rc->left + widest;
        rc->bottom = rc->top + height;
        return height;
    }

    int y = rc->top;
    const bool placedVertically = (format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM));
    if (placedVertically) {
        // For a rectangle from 0 to 40 and a line height of 16, y is 12 when centred and 24 at the
        // bottom; the returned height, counted from the rectangle's top, is then 28 or 40.
        y = (format & DT_BOTTOM) ? rc->bottom - lineHeight
                                 : rc->top + (rc->bottom - rc->top - lineHeight) / 2;
    }
    const int drawnHeight = placedVertically ? y + height - rc->top : height;
    gdi::Canvas canvas = (format & DT_NOCLIP) ? gdi::Canvas(dc) : gdi::Canvas(dc, *rc);
    // Most cells of a screen lie outside a small update's clip: they draw nothing.
    if (!canvas.Drawable()) return drawnHeight;
    // The observer gets the whole text without prefixes, before line cutting and ellipses. The
    // DC's origin turns the rectangle into target pixels: a left edge of 5 with an origin of 100
    // becomes 105.
    if (gdi::TextDrawnObserver observer = gdi::CurrentTextDrawnObserver()) {
        const POINT origin = dc->Origin();
        observer(dc->Target(),
                 RECT{rc->left + origin.x, rc->top + origin.y, rc->right + origin.x,
                      rc->bottom + origin.y},
                 input);
    }
    const gdi::DeviceContext::State& state = dc->Current();
    const uint32_t color = gdi::ToPixel(state.textColor);
    const LOGFONT& lf = SelectedFont(dc)->Description();
    for (size_t i = 0; i < lines.size(); ++i) {
        const gdi::TextLine& line = lines[i];
        const int x = LineX(*rc, line.width, format);
        const int top = y + static_cast<int>(i) * lineHeight;
        // The background covers only the line's own width and must go down before the glyphs are
        // blended over it.
        if (state.bkMode == OPAQUE) {
            canvas.Fill(RECT{x, top, x + line.width, top + lineHeight},
                        gdi::ToPixel(state.bkColor));
        }
        DrawRun(canvas, *face, lf, x, top, line.text, nullptr, color);
    }
    return drawnHeight;
}

// Draws a single run at (x, y): line breaks and "&" get no special treatment, unlike in DrawText.
BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rc, const wchar_t* text, UINT count,
                const int* dx) {
    if (!dc) return FALSE;
    const std::wstring_view run = View(text, static_cast<int>(count));
    const gdi::DeviceContext::State& state = dc->Current();
    const uint32_t bk = gdi::ToPixel(state.bkColor);
    gdi::Canvas canvas = (rc && (options & ETO_CLIPPED)) ? gdi::Canvas(dc, *rc) : gdi::Canvas(dc);
    // Comes before the font is looked up, so a call without text or without a face still fills the
    // rectangle.
    if (rc && (options & ETO_OPAQUE)) canvas.Fill(*rc, bk);
    SizedFace* face = FaceOf(dc);
    // Without a face the call succeeds only if there was no text to draw.
    if (!face) return run.empty();
    if (state.bkMode == OPAQUE) {
        canvas.Fill(RECT{x, y, x + RunWidth(*face, run, dx), y + face->Metrics().height}, bk);
    }
    DrawRun(canvas, *face, SelectedFont(dc)->Description(), x, y, run, dx,
            gdi::ToPixel(state.textColor));
    return TRUE;
}

// A negative count is refused here, so View never searches for a terminator. Empty text has width
// 0 but the full line height.
BOOL GetTextExtentPoint32(HDC dc, const wchar_t* text, int count, SIZE* size) {
    if (!dc || !size || count < 0) return FALSE;
    SizedFace* face = FaceOf(dc);
    if (!face) return FALSE;
    size->cx = RunWidth(*face, View(text, count), nullptr);
    size->cy = face->Metrics().height;
    return TRUE;
}

BOOL GetTextMetrics(HDC dc, TEXTMETRIC* tm) {
    if (!dc || !tm) return FALSE;
    SizedFace* face = FaceOf(dc);
    if (!face) return FALSE;
    const gdi::FaceMetrics& m = face->Metrics();
    tm->tmHeight = m.height;
    tm->tmAscent = m.ascent;
    tm->tmDescent = m.descent;
    tm->tmInternalLeading = m.internalLeading;
    tm->tmExternalLeading = 0;
    tm->tmAveCharWidth = m.aveCharWidth;
    tm->tmMaxCharWidth = m.maxCharWidth;
    const LONG weight = SelectedFont(dc)->Description().lfWeight;
    // A weight of 0 in LOGFONT means "don't care", so it is reported as FW_NORMAL.
    tm->tmWeight = weight == 0 ? FW_NORMAL : weight;
    return TRUE;
}
