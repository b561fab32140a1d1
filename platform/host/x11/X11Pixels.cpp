/*
 * Carries the dirty parts of a 32-bit screen into a 32-bit image. The visual's masks become three
 * shifts, the dirty region becomes rectangles cut to the screen, and a rectangle is then copied
 * row by row, its pixels widened and its rows repeated by the zoom. The copy does no bounds checks
 * of its own, so rectangles must be clipped first.
 */
#include "platform/host/x11/X11Pixels.h"

#include <algorithm>
#include <cstring>

namespace host {
namespace {

// 0xFF00 gives 8; the shift need not be a multiple of 8, and a 5- or 6-bit mask matches nothing.
std::optional<int> ByteShift(unsigned long mask) {
    for (int shift = 0; shift <= 24; ++shift) {
        if (mask == (0xFFUL << shift)) return shift;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PixelLayout> LayoutFromMasks(unsigned long red, unsigned long green,
                                           unsigned long blue) {
    const auto r = ByteShift(red);
    const auto g = ByteShift(green);
    const auto b = ByteShift(blue);
    // Masks 0xFF0 and 0xFF each pass alone but share four bits, so overlap is tested separately.
    if (!r || !g || !b || (red & green) || (red & blue) || (green & blue)) return std::nullopt;
    return PixelLayout{*r, *g, *b};
}

// With red, green and blue shifts of 0, 8 and 16, 0x112233 becomes 0x332211.
uint32_t ConvertPixel(uint32_t rgb, const PixelLayout& layout) {
    return ((rgb >> 16 & 0xFF) << layout.redShift) | ((rgb >> 8 & 0xFF) << layout.greenShift) |
           ((rgb & 0xFF) << layout.blueShift);
}

std::vector<RECT> ClippedRects(const gdi::Region& dirty, int width, int height) {
    std::vector<RECT> rects;
    for (const RECT& r : dirty.Rects()) {
        RECT c{std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0), std::min<LONG>(r.right, width),
               std::min<LONG>(r.bottom, height)};
        if (c.left < c.right && c.top < c.bottom) rects.push_back(c);
    }
    return rects;
}

void CopyZoomed(const gdi::Surface& screen, const RECT& rc, int zoom, const PixelLayout& layout,
                uint8_t* image, int bytesPerLine) {
    const bool native = layout.Native();
    const size_t rowBytes = static_cast<size_t>(rc.right - rc.left) * zoom * 4;
    for (int y = rc.top; y < rc.bottom; ++y) {
        const uint32_t* src = screen.Row(y);
        // At zoom 2 with 1920 bytes per line, screen pixel (3, 5) starts at byte 5 * 2 * 1920 + 3
        // * 2 * 4 = 19224.
        uint8_t* first = image + static_cast<size_t>(y) * zoom * bytesPerLine +
                         static_cast<size_t>(rc.left) * zoom * 4;
        auto* out = reinterpret_cast<uint32_t*>(first);
        if (zoom == 1 && native) {
            std::memcpy(out, src + rc.left, rowBytes);
        } else {
            for (int x = rc.left; x < rc.right; ++x) {
                const uint32_t px = native ? src[x] : ConvertPixel(src[x], layout);
                for (int i = 0; i < zoom; ++i) *out++ = px;
            }
        }
        // The other rows of a zoomed pixel repeat the first.
        for (int i = 1; i < zoom; ++i)
            std::memcpy(first + static_cast<size_t>(i) * bytesPerLine, first, rowBytes);
    }
}

}  // namespace host
