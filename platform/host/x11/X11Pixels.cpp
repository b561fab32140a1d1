#include "platform/host/x11/X11Pixels.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

namespace host {
namespace {

std::optional<int> ByteShift(unsigned long mask) {
    for (int shift = 0; shift <= 24; ++shift) {
        if (mask == (0xFFUL << shift)) return shift;
    }
    return std::nullopt;
}

// Four pixels in a vector register; GCC and Clang both build these for any target.
using Pixels4 = uint32_t __attribute__((vector_size(16)));

Pixels4 Convert4(Pixels4 rgb, const PixelLayout& layout) {
    const Pixels4 byte = {0xFF, 0xFF, 0xFF, 0xFF};
    return ((rgb >> 16 & byte) << layout.redShift) | ((rgb >> 8 & byte) << layout.greenShift) |
           ((rgb & byte) << layout.blueShift);
}

// Part `Part` of four pixels each repeated `Zoom` times: lane i holds pixel (4 Part + i) / Zoom.
template <int Zoom, int Part>
Pixels4 Spread(Pixels4 four) {
    return __builtin_shufflevector(four, four, (4 * Part) / Zoom, (4 * Part + 1) / Zoom,
                                   (4 * Part + 2) / Zoom, (4 * Part + 3) / Zoom);
}

void Store(Pixels4 four, uint8_t* out) {
    std::memcpy(out, &four, sizeof four);
}

template <int Zoom, int... Part>
void StoreSpread(Pixels4 four, uint8_t* out, std::integer_sequence<int, Part...>) {
    (Store(Spread<Zoom, Part>(four), out + Part * sizeof four), ...);
}

// One screen row into one image row, each pixel `zoom` times. The zooms in use get a copy with
// the zoom fixed (`Zoom` 0 is any zoom) that takes four pixels at a time in a vector register.
using RowCopy = void (*)(const uint32_t* src, int count, int zoom, const PixelLayout& layout,
                         uint8_t* out);

template <int Zoom, bool Native>
void ZoomRow(const uint32_t* src, int count, int zoom, const PixelLayout& layout, uint8_t* out) {
    const int z = Zoom > 0 ? Zoom : zoom;
    int x = 0;
    if constexpr (Native && Zoom == 1) {
        std::memcpy(out, src, static_cast<size_t>(count) * 4);
        return;
    } else if constexpr (Zoom > 0) {
        for (; x + 4 <= count; x += 4) {
            Pixels4 four;
            std::memcpy(&four, src + x, sizeof four);
            if constexpr (!Native) four = Convert4(four, layout);
            StoreSpread<Zoom>(four, out + static_cast<size_t>(x) * Zoom * 4,
                              std::make_integer_sequence<int, Zoom>{});
        }
    }
    for (; x < count; ++x) {
        const uint32_t px = Native ? src[x] : ConvertPixel(src[x], layout);
        for (int i = 0; i < z; ++i) std::memcpy(out + (static_cast<size_t>(x) * z + i) * 4, &px, 4);
    }
}

constexpr RowCopy kNativeRowCopies[] = {nullptr, ZoomRow<1, true>, ZoomRow<2, true>,
                                        ZoomRow<3, true>, ZoomRow<4, true>};
constexpr RowCopy kConvertingRowCopies[] = {nullptr, ZoomRow<1, false>, ZoomRow<2, false>,
                                            ZoomRow<3, false>, ZoomRow<4, false>};

}  // namespace

std::optional<PixelLayout> LayoutFromMasks(unsigned long red, unsigned long green,
                                           unsigned long blue) {
    const auto r = ByteShift(red);
    const auto g = ByteShift(green);
    const auto b = ByteShift(blue);
    if (!r || !g || !b || (red & green) || (red & blue) || (green & blue)) return std::nullopt;
    return PixelLayout{*r, *g, *b};
}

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
    if (rc.left >= rc.right || rc.top >= rc.bottom || zoom < 1) return;
    const bool native = layout.Native();
    const auto& copy = native ? kNativeRowCopies : kConvertingRowCopies;
    const RowCopy anyZoom = native ? ZoomRow<0, true> : ZoomRow<0, false>;
    const RowCopy copyRow = zoom < static_cast<int>(std::size(copy)) ? copy[zoom] : anyZoom;
    const int count = rc.right - rc.left;
    const size_t rowBytes = static_cast<size_t>(count) * zoom * 4;
    for (int y = rc.top; y < rc.bottom; ++y) {
        uint8_t* first = image + static_cast<size_t>(y) * zoom * bytesPerLine +
                         static_cast<size_t>(rc.left) * zoom * 4;
        copyRow(screen.Row(y) + rc.left, count, zoom, layout, first);
        // The other rows of a zoomed pixel repeat the first.
        for (int i = 1; i < zoom; ++i)
            std::memcpy(first + static_cast<size_t>(i) * bytesPerLine, first, rowBytes);
    }
}

}  // namespace host
