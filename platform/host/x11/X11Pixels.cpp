#include "platform/host/x11/X11Pixels.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

namespace host {
namespace {

// 0xFF00 gives 8; the shift need not be a multiple of 8, and a 5- or 6-bit mask matches nothing.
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

Pixels4 Load(const uint8_t* at) {
    Pixels4 four;
    std::memcpy(&four, at, sizeof four);
    return four;
}

void Store(Pixels4 four, uint8_t* out) {
    std::memcpy(out, &four, sizeof four);
}

bool Any(Pixels4 four) {
    uint64_t halves[2];
    std::memcpy(halves, &four, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

template <int Zoom, int... Part>
bool SpreadDiffers(Pixels4 four, const uint8_t* at, std::integer_sequence<int, Part...>) {
    Pixels4 diff{};
    ((diff |= Spread<Zoom, Part>(four) ^ Load(at + Part * sizeof four)), ...);
    return Any(diff);
}

template <int Zoom, int... Part>
void StoreSpread(Pixels4 four, uint8_t* out, std::integer_sequence<int, Part...>) {
    (Store(Spread<Zoom, Part>(four), out + Part * sizeof four), ...);
}

// The screen columns of a row whose pixels changed, from `left` up to `right`.
struct Span {
    int left;
    int right;
    void Add(int x) {
        left = std::min(left, x);
        right = std::max(right, x + 1);
    }
};

// One screen row into one image row, each pixel `zoom` times, and which of its pixels differ
// from what the image had: the image is compared from both ends first, then only the part
// between the first and last difference is written. The zooms in use get a copy with the zoom
// fixed (`Zoom` 0 is any zoom) that takes four pixels at a time in a vector register.
using RowCopy = Span (*)(const uint32_t* src, int count, int zoom, const PixelLayout& layout,
                         uint8_t* out);

template <int Zoom, bool Native>
Span ZoomRow(const uint32_t* src, int count, int zoom, const PixelLayout& layout, uint8_t* out) {
    const int z = Zoom > 0 ? Zoom : zoom;
    constexpr int kBlock = Zoom > 0 ? 4 : 1;
    constexpr auto kParts = std::make_integer_sequence<int, Zoom>{};
    const auto pixel = [&](int x) { return Native ? src[x] : ConvertPixel(src[x], layout); };
    const auto at = [&](int x) { return out + static_cast<size_t>(x) * z * 4; };
    const auto four = [&](int x) {
        Pixels4 pixels;
        std::memcpy(&pixels, src + x, sizeof pixels);
        if constexpr (!Native) pixels = Convert4(pixels, layout);
        return pixels;
    };
    // A pixel's zoomed copies are always written together: the first stands for them all.
    const auto pixelDiffers = [&](int x) {
        uint32_t shown = 0;
        std::memcpy(&shown, at(x), 4);
        return shown != pixel(x);
    };
    const auto blockDiffers = [&](int x) {
        if constexpr (Zoom > 0)
            return SpreadDiffers<Zoom>(four(x), at(x), kParts);
        else
            return pixelDiffers(x);
    };
    const int blocked = count / kBlock * kBlock;  // the pixels in whole blocks
    Span changed{count, 0};
    int first = 0;
    while (first < blocked && !blockDiffers(first)) first += kBlock;
    if (first < blocked) {
        int last = blocked - kBlock;
        while (!blockDiffers(last)) last -= kBlock;
        for (int x = first; x < first + kBlock; ++x) {
            if (pixelDiffers(x)) {
                changed.Add(x);
                break;
            }
        }
        for (int x = last + kBlock - 1; x >= last; --x) {
            if (pixelDiffers(x)) {
                changed.Add(x);
                break;
            }
        }
        for (int x = first; x <= last; x += kBlock) {
            if constexpr (Zoom > 0) {
                StoreSpread<Zoom>(four(x), at(x), kParts);
            } else {
                const uint32_t px = pixel(x);
                for (int i = 0; i < z; ++i) std::memcpy(at(x) + i * 4, &px, 4);
            }
        }
    }
    for (int x = blocked; x < count; ++x) {
        if (!pixelDiffers(x)) continue;
        changed.Add(x);
        const uint32_t px = pixel(x);
        for (int i = 0; i < z; ++i) std::memcpy(at(x) + i * 4, &px, 4);
    }
    return changed;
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

RECT CopyZoomed(const gdi::Surface& screen, const RECT& rc, int zoom, const PixelLayout& layout,
                uint8_t* image, int bytesPerLine) {
    RECT changed{rc.right, rc.bottom, rc.left, rc.top};
    if (rc.left >= rc.right || rc.top >= rc.bottom || zoom < 1) return RECT{};
    const bool native = layout.Native();
    const auto& copy = native ? kNativeRowCopies : kConvertingRowCopies;
    const RowCopy anyZoom = native ? ZoomRow<0, true> : ZoomRow<0, false>;
    const RowCopy copyRow = zoom < static_cast<int>(std::size(copy)) ? copy[zoom] : anyZoom;
    for (int y = rc.top; y < rc.bottom; ++y) {
        uint8_t* first = image + static_cast<size_t>(y) * zoom * bytesPerLine +
                         static_cast<size_t>(rc.left) * zoom * 4;
        const Span row = copyRow(screen.Row(y) + rc.left, rc.right - rc.left, zoom, layout, first);
        if (row.left >= row.right) continue;
        changed.left = std::min<LONG>(changed.left, rc.left + row.left);
        changed.right = std::max<LONG>(changed.right, rc.left + row.right);
        changed.top = std::min<LONG>(changed.top, y);
        changed.bottom = y + 1;
        // The other rows of a zoomed pixel repeat the first.
        const size_t offset = static_cast<size_t>(row.left) * zoom * 4;
        const size_t bytes = static_cast<size_t>(row.right - row.left) * zoom * 4;
        for (int i = 1; i < zoom; ++i)
            std::memcpy(first + static_cast<size_t>(i) * bytesPerLine + offset, first + offset,
                        bytes);
    }
    return changed.left < changed.right ? changed : RECT{};
}

}  // namespace host
