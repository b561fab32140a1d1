/*
 * Draws a line one step at a time along its longer axis, after ordering the end points so that y
 * never decreases. Sloped lines split the colour at each step between two neighbouring pixels,
 * read back from the device context and mixed by a 16-bit fraction; the end points are set in the
 * plain colour.
 */
#include "clock/AntialiasedLine.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

double Luminance(int r, int g, int b) {
    return 0.299 * r + 0.587 * g + 0.114 * b;
}

int Channel(int line, int pixel, int weight) {
    return static_cast<int>(std::min(line, pixel) + std::abs(line - pixel) * weight * (1.0 / 255));
}

// Weight `w` leaves the lighter of line and pixel, 0 the darker; the first pixel of a pair
// takes W when the line is the darker one.
void BlendPixel(CDC* dc, int x, int y, COLORREF colour, double lineLuminance, int w, bool first) {
    const COLORREF pixel = dc->GetPixel(x, y);
    // GetPixel reports CLR_INVALID outside the clipping region, where there is nothing to blend
    // with.
    if (pixel == CLR_INVALID) return;
    const int rb = GetRValue(pixel), gb = GetGValue(pixel), bb = GetBValue(pixel);
    const bool lineDarker = lineLuminance < Luminance(rb, gb, bb);
    // For a black line on white with w 64, the first pixel becomes about 64 and the second about
    // 191, so the first carries more of the line.
    const int weight = (first == lineDarker) ? w : 255 - w;
    dc->SetPixel(x, y,
                 RGB(Channel(GetRValue(colour), rb, weight), Channel(GetGValue(colour), gb, weight),
                     Channel(GetBValue(colour), bb, weight)));
}

}  // namespace

void DrawAntialiasedLine(CDC* dc, short x0In, short y0In, short x1In, short y1In, COLORREF colour) {
    int x0 = x0In, y0 = y0In, x1 = x1In, y1 = y1In;
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    dc->SetPixel(x0, y0, colour);
    int dx = x1 - x0;
    const int xdir = dx >= 0 ? 1 : -1;
    dx = std::abs(dx);
    const int dy = y1 - y0;

    if (dy == 0) {
        for (int i = 0; i < dx; ++i) dc->SetPixel(x0 += xdir, y0, colour);
        return;
    }
    if (dx == 0) {
        for (int i = 0; i < dy; ++i) dc->SetPixel(x0, ++y0, colour);
        return;
    }
    if (dx == dy) {
        for (int i = 0; i < dy; ++i) dc->SetPixel(x0 += xdir, ++y0, colour);
        return;
    }

    const double lineLuminance = Luminance(GetRValue(colour), GetGValue(colour), GetBValue(colour));
    // Fraction of a pixel in 1/65536 units; its wrap past 65535 is the carry to the next column or
    // row.
    uint16_t error = 0;
    if (dy > dx) {
        // Here 0 < dx < dy, so step lies within 1 to 65535 and error <= old holds exactly on a
        // wrap. With dx 3 and dy 4, step is 49152 and error runs 49152, 32768, 16384: two carries,
        // and the end point makes the third move.
        const auto step = static_cast<uint16_t>((static_cast<uint32_t>(dx) << 16) / dy);
        for (int i = 0; i < dy - 1; ++i) {
            const uint16_t old = error;
            error = static_cast<uint16_t>(error + step);
            if (error <= old) x0 += xdir;
            ++y0;
            const int w = error >> 8;
            BlendPixel(dc, x0, y0, colour, lineLuminance, w, true);
            BlendPixel(dc, x0 + xdir, y0, colour, lineLuminance, w, false);
        }
    } else {
        // The same walk along x; y only grows, so the second pixel is simply the one below.
        const auto step = static_cast<uint16_t>((static_cast<uint32_t>(dy) << 16) / dx);
        for (int i = 0; i < dx - 1; ++i) {
            x0 += xdir;
            const uint16_t old = error;
            error = static_cast<uint16_t>(error + step);
            if (error <= old) ++y0;
            const int w = error >> 8;
            BlendPixel(dc, x0, y0, colour, lineLuminance, w, true);
            BlendPixel(dc, x0, y0 + 1, colour, lineLuminance, w, false);
        }
    }
    dc->SetPixel(x1, y1, colour);
}
