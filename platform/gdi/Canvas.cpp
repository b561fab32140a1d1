/*
 * Writes pixels straight into a DC's surface after cutting every shape to the clip. A constructor
 * intersects the DC's clip rectangles with the surface once. Rectangle primitives then shift their
 * logical rectangle by the origin, cut it against that stored list and write whole rows, while
 * Plot and Invert test their single point against the list. Origin and list are copies, so later
 * changes to the DC's state do not reach an existing canvas.
 */
#include "platform/gdi/Canvas.h"

#include <algorithm>

#include "platform/gdi/Color.h"

namespace gdi {

Canvas::Canvas(DeviceContext* dc) {
    if (!dc) return;
    m_surface = dc->Target();
    if (!m_surface) return;
    m_origin = dc->Origin();
    const RECT bounds{0, 0, m_surface->Width(), m_surface->Height()};
    for (const RECT& r : dc->Clip().Rects()) {
        RECT visible;
        if (IntersectRect(&visible, &r, &bounds)) m_clip.push_back(visible);
    }
    // Counts as drawing once anything could be visible, even if no primitive follows; an empty
    // clip leaves the DC unmarked.
    if (!m_clip.empty()) dc->NoteDrawing();
}

Canvas::Canvas(DeviceContext* dc, const RECT& logicalClip) {
    if (!dc || !(m_surface = dc->Target())) return;
    m_origin = dc->Origin();
    const RECT bounds{0, 0, m_surface->Width(), m_surface->Height()};
    RECT target = logicalClip;
    OffsetRect(&target, m_origin.x, m_origin.y);
    // Returning here leaves the surface set but the clip list empty, so Drawable() is false and
    // the primitives write nothing.
    if (!IntersectRect(&target, &target, &bounds)) return;
    for (const RECT& r : dc->Clip().Rects()) {
        RECT visible;
        if (IntersectRect(&visible, &r, &target)) m_clip.push_back(visible);
    }
    if (!m_clip.empty()) dc->NoteDrawing();
}

RegionRects Canvas::VisibleParts(const RECT& rc) const {
    RegionRects parts;
    RECT target = rc;
    OffsetRect(&target, m_origin.x, m_origin.y);
    for (const RECT& r : m_clip) {
        RECT visible;
        if (IntersectRect(&visible, &r, &target)) parts.push_back(visible);
    }
    return parts;
}

void Canvas::Fill(const RECT& rc, uint32_t px) {
    if (!m_surface) return;
    for (const RECT& part : VisibleParts(rc)) {
        for (int y = part.top; y < part.bottom; ++y) {
            uint32_t* row = m_surface->Row(y);
            FillPixels(row + part.left, static_cast<std::size_t>(part.right - part.left), px);
        }
    }
}

void Canvas::Span(int y, int x0, int x1, uint32_t px) {
    Fill(RECT{x0, y, x1, y + 1}, px);
}

bool Canvas::Visible(int x, int y) const {
    const POINT pt{x + m_origin.x, y + m_origin.y};
    for (const RECT& r : m_clip) {
        if (PtInRect(&r, pt)) return true;
    }
    return false;
}

void Canvas::Plot(int x, int y, uint32_t px) {
    // Without a surface the clip list is empty, so Visible is false and the null pointer is never
    // followed.
    if (Visible(x, y)) m_surface->Set(x + m_origin.x, y + m_origin.y, px);
}

void Canvas::BlendMask(int x, int y, int width, int height, const uint8_t* coverage, uint32_t px) {
    if (!m_surface || width <= 0 || height <= 0) return;
    // The clip rectangles do not overlap, so every pixel is mixed at most once.
    for (const RECT& part : VisibleParts(RECT{x, y, x + width, y + height})) {
        // Mask columns cut off on the left: with origin 10, x 5 and a part starting at surface
        // column 18, 18 - 10 - 5 skips 3.
        const int firstColumn = part.left - m_origin.x - x;
        for (int sy = part.top; sy < part.bottom; ++sy) {
            const uint8_t* mask =
                coverage + static_cast<size_t>(sy - m_origin.y - y) * width + firstColumn;
            uint32_t* row = m_surface->Row(sy);
            for (int sx = part.left; sx < part.right; ++sx, ++mask) {
                const unsigned alpha = *mask;
                if (alpha != 0) row[sx] = alpha >= 255 ? px : BlendPixel(row[sx], px, alpha);
            }
        }
    }
}

void Canvas::Invert(int x, int y) {
    if (Visible(x, y)) {
        uint32_t& dst = m_surface->Row(y + m_origin.y)[x + m_origin.x];
        // Flips the three colour channels and keeps the top byte, so a second call restores the
        // pixel.
        dst ^= 0x00FFFFFF;
    }
}

uint32_t Canvas::At(int x, int y) const {
    return m_surface->At(x + m_origin.x, y + m_origin.y);
}

}  // namespace gdi
