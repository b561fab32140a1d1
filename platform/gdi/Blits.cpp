// Copies between surfaces: BitBlt and its raster operations, StretchBlt (nearest pixel),
// TransparentImage and icons.
#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <utility>

#include "platform/gdi/Canvas.h"
#include "platform/gdi/Color.h"
#include "platform/gdi/Gdi.h"

namespace {

constexpr uint32_t kMagenta = 0x00FF00FF;
constexpr uint32_t kRgbMask = 0x00FFFFFF;

using RopFn = uint32_t (*)(uint32_t src, uint32_t dst, uint32_t pattern);
struct Rop {
    DWORD code;
    bool usesSource;
    RopFn apply;
};
constexpr Rop kRops[] = {
    {SRCCOPY, true, [](uint32_t s, uint32_t, uint32_t) { return s; }},
    {SRCAND, true, [](uint32_t s, uint32_t d, uint32_t) { return s & d; }},
    {SRCPAINT, true, [](uint32_t s, uint32_t d, uint32_t) { return s | d; }},
    {SRCINVERT, true, [](uint32_t s, uint32_t d, uint32_t) { return s ^ d; }},
    {NOTSRCCOPY, true, [](uint32_t s, uint32_t, uint32_t) { return ~s & kRgbMask; }},
    {PATCOPY, false, [](uint32_t, uint32_t, uint32_t p) { return p; }},
    {DSTINVERT, false, [](uint32_t, uint32_t d, uint32_t) { return ~d & kRgbMask; }},
    {BLACKNESS, false, [](uint32_t, uint32_t, uint32_t) { return 0u; }},
    {WHITENESS, false, [](uint32_t, uint32_t, uint32_t) { return kRgbMask; }},
};

const Rop* FindRop(DWORD code) {
    for (const Rop& rop : kRops) {
        if (rop.code == code) return &rop;
    }
    return nullptr;
}

// Where the pixels come from: a surface and the logical-to-surface offset of the source.
struct Source {
    const gdi::Surface* surface = nullptr;
    POINT origin{};
};

struct Mapping {
    int x, y, width, height;      // destination, logical
    int sx, sy, swidth, sheight;  // source, logical
};

// Visits every visible destination pixel with the source pixel nearest to it; `write` returns
// the new pixel from the source's and the old one. Source pixels outside their surface are
// skipped.
template <typename Write>
void Transfer(HDC dst, const Source& src, const Mapping& m, Write write) {
    gdi::Canvas canvas(dst);
    if (!canvas.Drawable() || m.width <= 0 || m.height <= 0) return;
    gdi::Surface& target = canvas.Target();
    // A copy within one surface must read the pixels as they were before it started.
    std::optional<gdi::Surface> snapshot;
    const gdi::Surface* from = src.surface;
    if (from == &target) {
        snapshot = *from;
        from = &*snapshot;
    }
    const POINT o = canvas.Origin();
    for (const RECT& part : canvas.VisibleParts(RECT{m.x, m.y, m.x + m.width, m.y + m.height})) {
        for (int y = part.top; y < part.bottom; ++y) {
            const int row = y - o.y - m.y;
            const int sy = src.origin.y + m.sy +
                           static_cast<int>((2LL * row + 1) * m.sheight / (2LL * m.height));
            uint32_t* out = target.Row(y);
            if (from && m.swidth == m.width) {
                // One to one: the source column follows the target's, no scaling per pixel.
                if (sy < 0 || sy >= from->Height()) continue;
                const uint32_t* in = from->Row(sy);
                const int shift = src.origin.x + m.sx - o.x - m.x;
                const int first = std::max<int>(part.left, -shift);
                const int last = std::min<int>(part.right, from->Width() - shift);
                for (int x = first; x < last; ++x) out[x] = write(in[x + shift], out[x]);
                continue;
            }
            for (int x = part.left; x < part.right; ++x) {
                uint32_t pixel = 0;
                if (from) {
                    const int col = x - o.x - m.x;
                    const int sx = src.origin.x + m.sx +
                                   static_cast<int>((2LL * col + 1) * m.swidth / (2LL * m.width));
                    if (!from->Contains(sx, sy)) continue;
                    pixel = from->At(sx, sy);
                }
                out[x] = write(pixel, out[x]);
            }
        }
    }
}

std::optional<Source> SourceOf(HDC src) {
    if (!src || !src->Target()) return std::nullopt;
    return Source{src->Target(), src->Origin()};
}

// One transfer loop per operation, with the operation inlined into it: a copy is a plain loop
// over the row rather than a call per pixel.
template <size_t I>
void TransferWith(HDC dst, const Source& source, const Mapping& m, uint32_t pattern) {
    Transfer(dst, source, m, [pattern](uint32_t s, uint32_t d) {
        return kRops[I].apply(s, d, pattern) & kRgbMask;
    });
}

using TransferFn = void (*)(HDC, const Source&, const Mapping&, uint32_t);

template <size_t... I>
constexpr std::array<TransferFn, sizeof...(I)> TransfersFor(std::index_sequence<I...>) {
    return {&TransferWith<I>...};
}

constexpr auto kTransfers = TransfersFor(std::make_index_sequence<std::size(kRops)>());

BOOL Raster(HDC dst, const Mapping& m, HDC src, DWORD rop) {
    const Rop* op = FindRop(rop);
    if (!dst || !op) return FALSE;
    Source source;
    if (op->usesSource) {
        auto s = SourceOf(src);
        if (!s) return FALSE;
        source = *s;
    }
    const gdi::Brush* brush = dst->Current().brush;
    const uint32_t pattern = brush && !brush->Hollow() ? gdi::ToPixel(brush->Color()) : 0;
    kTransfers[static_cast<size_t>(op - kRops)](dst, source, m, pattern);
    return TRUE;
}

BOOL CopyKeyed(HDC dst, const Source& src, const Mapping& m, uint32_t key) {
    // The key leaves the old pixel; written without a branch, as keyed pictures alternate.
    Transfer(dst, src, m, [key](uint32_t s, uint32_t d) {
        const uint32_t rgb = s & kRgbMask;
        return rgb == key ? d : rgb;
    });
    return TRUE;
}

}  // namespace

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, DWORD rop) {
    return Raster(dst, Mapping{x, y, width, height, sx, sy, width, height}, src, rop);
}

BOOL TransparentImage(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int sw,
                      int sh, COLORREF transparent) {
    auto source = SourceOf(src);
    if (!dst || !source || sw <= 0 || sh <= 0) return FALSE;
    return CopyKeyed(dst, *source, Mapping{x, y, width, height, sx, sy, sw, sh},
                     gdi::ToPixel(transparent));
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
    if (!dc || !icon) return FALSE;
    const gdi::Surface& px = icon->Pixels();
    return CopyKeyed(dc, Source{&px, {}},
                     Mapping{x, y, px.Width(), px.Height(), 0, 0, px.Width(), px.Height()},
                     kMagenta);
}

// A width or height of 0 keeps the icon's own; any other size stretches it (nearest pixel), as
// a 32 x 32 program icon shrinks into a 16-pixel title bar.
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT, HBRUSH, UINT) {
    if (!dc || !icon) return FALSE;
    const gdi::Surface& px = icon->Pixels();
    if (px.Width() <= 0 || px.Height() <= 0) return FALSE;
    return CopyKeyed(dc, Source{&px, {}},
                     Mapping{x, y, width > 0 ? width : px.Width(),
                             height > 0 ? height : px.Height(), 0, 0, px.Width(), px.Height()},
                     kMagenta);
}
