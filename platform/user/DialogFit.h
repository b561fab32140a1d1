#pragma once
// Fitting a dialog template into less height than it was drawn for. The templates are drawn for a
// 240 x 320 screen; on 240 x 240 and 320 x 240 a modal dialog has about 190 pixels above the
// soft-key bar instead of 268. The space that no fixed-height control needs (gaps, list boxes,
// group boxes, tall texts) shrinks first, so that rows of buttons, boxes and fields keep their
// height; only when that is not enough does everything shrink alike.
#include <vector>

#include "platform/kernel/Resources.h"

namespace user::detail {

// What the fit needs of a template's item, taken when the dialog is made: the template itself
// need not outlive the creation, and a dialog refits after a rotation.
struct FitItem {
    short x, y, cx, cy;  // dialog units, as in the template
    // The band (dialog units from the top) whose height must stay: a fixed-height control's
    // own height, a group box's caption line; empty for what may shrink.
    double fixedFrom, fixedTo;
    bool keepsFullHeight;  // a combo box: its list hangs below its field
};

struct FitTemplate {
    short cy = 0;  // dialog units
    std::vector<FitItem> items;
};

// `captionPixels` is the height of a line of the dialog's font: a group box writes its caption
// in that much of its top, and the controls inside must stay below it.
FitTemplate FitTemplateOf(const res::DialogTemplate& tmpl, int captionPixels);

class VerticalFit {
  public:
    // The template's layout in `roomPixels` of height (or its own height, when that is less).
    VerticalFit(const FitTemplate& tmpl, int roomPixels);

    // Height of the dialog window in pixels.
    int DialogHeight() const { return m_height; }
    // An item's rectangle in pixels of the dialog's client area.
    RECT ItemRect(const FitItem& item) const;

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
