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

// Mixes `src` over `dst` with coverage `alpha` (0 keeps dst, 255 gives src): each channel
// (d * (255 - alpha) + s * alpha + 127) / 255. Red and blue are mixed together, one in each
// 16-bit half of a word (a sum never exceeds 65 152, so the halves cannot spill into each
// other), and for every sum x below 65 536, x / 255 is exactly (x + (x >> 8) + 1) >> 8.
constexpr uint32_t BlendPixel(uint32_t dst, uint32_t src, unsigned alpha) {
    constexpr uint32_t kRedBlue = 0x00FF00FF;
    constexpr uint32_t kGreen = 0x0000FF00;
    const auto divide255 = [](uint32_t x, uint32_t lanes) {
        return (x + ((x >> 8) & lanes) + (lanes & 0x00010001)) >> 8;
    };
    const uint32_t keep = 255 - alpha;
    const uint32_t redBlue = (dst & kRedBlue) * keep + (src & kRedBlue) * alpha + 0x007F007F;
    const uint32_t green = ((dst & kGreen) >> 8) * keep + ((src & kGreen) >> 8) * alpha + 127;
    return (divide255(redBlue, kRedBlue) & kRedBlue) | ((divide255(green, 0xFF) & 0xFF) << 8);
}

}  // namespace gdi
