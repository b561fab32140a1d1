#pragma once
// Fitting a dialog template into less height than it was drawn for. The templates are drawn for a
// 240 x 320 screen; on 240 x 240 and 320 x 240 a modal dialog has about 190 pixels above the
// soft-key bar instead of 268. The space that no fixed-height control needs (gaps, list boxes,
// group boxes, tall texts) shrinks first, so that rows of buttons, boxes and fields keep their
// height; only when that is not enough does everything shrink alike.
#include <vector>

#include "platform/kernel/Resources.h"

namespace user::detail {

class VerticalFit {
  public:
    // The template's layout in `roomPixels` of height (or its own height, when that is less).
    VerticalFit(const res::DialogTemplate& tmpl, int roomPixels);

    // Height of the dialog window in pixels.
    int DialogHeight() const { return m_height; }
    // Top and bottom of an item in pixels of the dialog's client area.
    RECT ItemRect(const res::DialogItem& item) const;

  private:
    struct Segment {
        double from, to;  // dialog units
        double scale;     // pixels per dialog unit within it
    };
    int Pixels(double du) const;

    bool m_fitted = false;
    std::vector<Segment> m_segments;
    int m_height = 0;
};

}  // namespace user::detail
