#pragma once
// COLORREF (0x00BBGGRR) is the program's colour; surface pixels are 0x00RRGGBB. Conversions
// happen only here, at the edge between the two.
#include <cstdint>

#include "platform/kernel/Types.h"

namespace gdi {

constexpr uint32_t ToPixel(COLORREF c) {
    return (static_cast<uint32_t>(GetRValue(c)) << 16) |
           (static_cast<uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

constexpr COLORREF ToColorref(uint32_t px) {
    return RGB(static_cast<BYTE>(px >> 16), static_cast<BYTE>(px >> 8), static_cast<BYTE>(px));
}

// Mixes `src` over `dst` with coverage `alpha` (0 keeps dst, 255 gives src).
constexpr uint32_t BlendPixel(uint32_t dst, uint32_t src, unsigned alpha) {
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t d = (dst >> shift) & 0xFF;
        const uint32_t s = (src >> shift) & 0xFF;
        out |= ((d * (255 - alpha) + s * alpha + 127) / 255) << shift;
    }
    return out;
}

}  // namespace gdi
