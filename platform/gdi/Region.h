#pragma once
#include <vector>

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
    void Add(const RECT& rc);          // union
    void Subtract(const RECT& rc);
    void Intersect(const RECT& rc);
    void Offset(int dx, int dy);
    bool Contains(POINT pt) const;
    bool Intersects(const RECT& rc) const;
    RECT Bounds() const;
    const std::vector<RECT>& Rects() const { return m_rects; }

private:
    std::vector<RECT> m_rects;
};

}  // namespace gdi
