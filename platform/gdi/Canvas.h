#pragma once
// A DC's drawing target for one call: the surface, the origin, and the clip rectangles already
// cut to the surface. Every primitive writes through it, so nothing lands outside the clip.
#include <cstdint>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/RegionRects.h"

namespace gdi {

class Canvas {
  public:
    explicit Canvas(DeviceContext* dc);
    // Further limited to `logicalClip` (text drawn inside its rectangle).
    Canvas(DeviceContext* dc, const RECT& logicalClip);

    bool Drawable() const { return m_surface && !m_clip.empty(); }
    Surface& Target() { return *m_surface; }
    POINT Origin() const { return m_origin; }

    // All coordinates are logical.
    void Fill(const RECT& rc, uint32_t px);
    void Span(int y, int x0, int x1, uint32_t px);  // x1 exclusive
    void Plot(int x, int y, uint32_t px);
    // `px` mixed in by a width x height coverage mask (255 = fully covered) placed at (x, y);
    // the clip is applied once per rectangle rather than per pixel.
    void BlendMask(int x, int y, int width, int height, const uint8_t* coverage, uint32_t px);
    void Invert(int x, int y);
    bool Visible(int x, int y) const;
    uint32_t At(int x, int y) const;  // only for visible pixels
    // The visible parts of `rc`, in surface coordinates.
    RegionRects VisibleParts(const RECT& rc) const;

  private:
    Surface* m_surface = nullptr;
    POINT m_origin{};
    RegionRects m_clip;  // surface coordinates
};

}  // namespace gdi
