#include "platform/user/DialogFit.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "platform/user/ControlMessages.h"
#include "platform/user/DialogInternals.h"

namespace user::detail {
namespace {

constexpr double kPixelsPerUnitY = 268.0 / 162.0;
// A combo box's template height includes its drop-down list; the closed box needs this much.
constexpr int kClosedComboUnits = 12;
// A static this tall holds several lines of text, which may wrap into less height.
constexpr int kTallStaticUnits = 24;

bool IsClass(const res::DialogItem& item, const wchar_t* name) {
    return item.className && std::wcscmp(item.className, name) == 0;
}

// Controls whose height may shrink: what they show scrolls, wraps or only frames others.
bool Elastic(const res::DialogItem& item) {
    if (IsClass(item, kListBoxClass)) return true;
    if (IsClass(item, kButtonClass)) return (item.style & BS_TYPEMASK) == BS_GROUPBOX;
    if (IsClass(item, kEditClass)) return (item.style & ES_MULTILINE) != 0;
    if (IsClass(item, kStaticClass)) return item.cy >= kTallStaticUnits;
    return false;
}

int FixedUnits(const res::DialogItem& item) {
    return IsClass(item, kComboBoxClass) ? std::min<int>(item.cy, kClosedComboUnits) : item.cy;
}

bool HasCaption(const res::DialogItem& item) {
    return IsClass(item, kButtonClass) && (item.style & BS_TYPEMASK) == BS_GROUPBOX && item.text &&
           *item.text;
}

FitItem FitItemOf(const res::DialogItem& item, double captionUnits) {
    FitItem fit{item.x,
                item.y,
                item.cx,
                item.cy,
                double(item.y),
                double(item.y),
                IsClass(item, kComboBoxClass)};
    if (!Elastic(item)) {
        fit.fixedTo = item.y + FixedUnits(item);
    } else if (HasCaption(item)) {
        // The frame may shrink, its caption may not: a control inside that rose into this band
        // would paint over the caption's descenders.
        fit.fixedTo = item.y + std::min<double>(captionUnits, item.cy);
    }
    return fit;
}

bool Covers(const FitItem& item, double du) {
    return item.fixedFrom < du && du < item.fixedTo;
}

}  // namespace

FitTemplate FitTemplateOf(const res::DialogTemplate& tmpl, int captionPixels) {
    FitTemplate fit{tmpl.cy, {}};
    for (const res::DialogItem& item : tmpl.items)
        fit.items.push_back(FitItemOf(item, captionPixels / kPixelsPerUnitY));
    return fit;
}

VerticalFit::VerticalFit(const FitTemplate& tmpl, int roomPixels) {
    const double total = tmpl.cy;
    const int natural = DialogUnitsToPixelsY(tmpl.cy);
    m_height = natural;
    if (natural <= roomPixels || total <= 0) return;
    // Cut the height at every edge of a band that must keep its height; a piece that such a band
    // covers keeps its scale, the others shrink.
    std::vector<double> edges{0, total};
    for (const FitItem& item : tmpl.items) {
        if (item.fixedTo <= item.fixedFrom) continue;
        edges.push_back(std::clamp(item.fixedFrom, 0.0, total));
        edges.push_back(std::clamp(item.fixedTo, 0.0, total));
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    double fixed = 0;
    std::vector<bool> covered;
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        const double middle = (edges[i] + edges[i + 1]) / 2;
        const bool isFixed = std::any_of(tmpl.items.begin(), tmpl.items.end(),
                                         [&](const FitItem& item) { return Covers(item, middle); });
        covered.push_back(isFixed);
        if (isFixed) fixed += edges[i + 1] - edges[i];
    }
    const double wanted = roomPixels / kPixelsPerUnitY;
    const double free = total - fixed;
    const double excess = total - wanted;
    const double fixedScale = free >= excess ? kPixelsPerUnitY : roomPixels / total;
    const double freeScale =
        free >= excess ? kPixelsPerUnitY * (free - excess) / free : roomPixels / total;
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        m_segments.push_back({edges[i], edges[i + 1], covered[i] ? fixedScale : freeScale});
    }
    m_height = roomPixels;
    m_fitted = true;
}

int VerticalFit::Pixels(double du) const {
    double px = 0;
    for (const Segment& s : m_segments) {
        if (du <= s.from) break;
        px += (std::min(du, s.to) - s.from) * s.scale;
    }
    if (!m_segments.empty() && du > m_segments.back().to) {
        px += (du - m_segments.back().to) * m_segments.back().scale;
    }
    return static_cast<int>(std::lround(px));
}

RECT VerticalFit::ItemRect(const FitItem& item) const {
    const int left = DialogUnitsToPixelsX(item.x);
    if (!m_fitted) {
        return RECT{left, DialogUnitsToPixelsY(item.y), DialogUnitsToPixelsX(item.x + item.cx),
                    DialogUnitsToPixelsY(item.y + item.cy)};
    }
    const int top = Pixels(item.y);
    // A combo box keeps the full height of its list; it takes its closed height itself.
    const int bottom =
        item.keepsFullHeight ? top + DialogUnitsToPixelsY(item.cy) : Pixels(item.y + item.cy);
    return RECT{left, top, DialogUnitsToPixelsX(item.x + item.cx), bottom};
}

}  // namespace user::detail
