#pragma once
// The device screen into an X image: zoomed, clipped and in the visual's pixel layout. Pure, so
// that the arithmetic is tested without a server.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/gdi/Region.h"
#include "platform/gdi/Surface.h"

namespace host {

// Where a TrueColor visual keeps its 8-bit channels in a 32-bit pixel.
struct PixelLayout {
    int redShift = 16;
    int greenShift = 8;
    int blueShift = 0;
    bool Native() const { return redShift == 16 && greenShift == 8 && blueShift == 0; }
};

// The layout for the visual's masks; nullopt unless each mask is 8 contiguous bits.
std::optional<PixelLayout> LayoutFromMasks(unsigned long red, unsigned long green,
                                           unsigned long blue);
// One 0x00RRGGBB pixel in `layout`.
uint32_t ConvertPixel(uint32_t rgb, const PixelLayout& layout);

// The dirty rectangles clipped to a `width` x `height` screen, the empty ones dropped.
std::vector<RECT> ClippedRects(const gdi::Region& dirty, int width, int height);

// Copies `rc` of `screen` (screen pixels, inside it) into a 32-bit image at `zoom` times its
// size: screen pixel (x, y) fills image pixels [zoom x, zoom x + zoom) x [zoom y, zoom y + zoom).
// Returns the smallest part of `rc` whose pixels the image did not hold already, empty when none:
// an image that holds what a window shows needs only that part put again. The image's copies of
// one screen pixel are taken to be alike, as this leaves them.
RECT CopyZoomed(const gdi::Surface& screen, const RECT& rc, int zoom, const PixelLayout& layout,
                uint8_t* image, int bytesPerLine);

}  // namespace host
