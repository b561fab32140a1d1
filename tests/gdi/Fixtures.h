#pragma once
// A small screen with a window DC over all of it, and helpers to read it in COLORREF terms.
#include <cstdint>
#include <vector>

#include "platform/gdi/Color.h"
#include "platform/gdi/DeviceContext.h"

namespace gditest {

constexpr COLORREF kWhite = RGB(255, 255, 255);

struct Screen {
    gdi::Surface surface;
    gdi::DeviceContext dc;
    explicit Screen(int w = 40, int h = 40, COLORREF fill = kWhite)
        : surface(w, h, gdi::ToPixel(fill)),
          dc(&surface, POINT{0, 0}, gdi::Region(RECT{0, 0, w, h})) {}
    HDC operator*() { return &dc; }
    COLORREF At(int x, int y) const { return gdi::ToColorref(surface.At(x, y)); }
    int Count(COLORREF c) const {
        int n = 0;
        for (uint32_t px : surface.Pixels()) n += px == gdi::ToPixel(c);
        return n;
    }
    // Bounding box of pixels that differ from `background`; empty when none.
    RECT Ink(COLORREF background = kWhite) const {
        RECT box{surface.Width(), surface.Height(), 0, 0};
        for (int y = 0; y < surface.Height(); ++y) {
            for (int x = 0; x < surface.Width(); ++x) {
                if (surface.At(x, y) == gdi::ToPixel(background)) continue;
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
        }
        return box.right > box.left ? box : RECT{};
    }
};

// Deletes a GDI object at the end of a scope.
struct Owned {
    HGDIOBJ obj;
    explicit Owned(HGDIOBJ o) : obj(o) {}
    ~Owned() { DeleteObject(obj); }
};

}  // namespace gditest
