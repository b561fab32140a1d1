#pragma once
#include <span>

#include "platform/gdi/RegionRects.h"
#include "platform/kernel/Rect.h"

namespace gdi {

// A set of non-overlapping rectangles: update regions and clip regions. Small by design; a
// window's update region rarely holds more than a handful of cells.
class Region {
  public:
    Region() = default;
    explicit Region(const RECT& rc);
    bool Empty() const { return m_rects.empty(); }
    void Clear() { m_rects.clear(); }
    void Add(const RECT& rc);  // union
    void Subtract(const RECT& rc);
    void Intersect(const RECT& rc);
    void Add(const Region& other);
    void Subtract(const Region& other);
    void Intersect(const Region& other);
    void Offset(int dx, int dy);
    bool Contains(POINT pt) const;
    bool Intersects(const RECT& rc) const;
    RECT Bounds() const;  // empty RECT for an empty region
    long long Area() const;
    // Same set of pixels, however it is cut into rectangles.
    bool SameArea(const Region& other) const;
    std::span<const RECT> Rects() const { return {m_rects.begin(), m_rects.size()}; }

  private:
    void Coalesce();
    RegionRects m_rects;
};

}  // namespace gdi
