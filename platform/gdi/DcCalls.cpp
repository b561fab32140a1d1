// Device-context state calls: memory DCs, colours and modes, origin, clip and the save stack.
#include <new>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Gdi.h"

using gdi::DeviceContext;

namespace {

// Clip region results
enum : int { kRegionError = 0, kNullRegion = 1, kSimpleRegion = 2, kComplexRegion = 3 };

// The answer depends only on how many rectangles the region holds: none, one, or more.
int RegionKind(const gdi::Region& r) {
    if (r.Empty()) return kNullRegion;
    return r.Rects().size() == 1 ? kSimpleRegion : kComplexRegion;
}

// Clip regions are kept in surface coordinates, so logical edges move by the origin: with origin
// (10, 20), left 5 becomes 15 and top 5 becomes 25.
RECT ToSurface(HDC dc, int left, int top, int right, int bottom) {
    RECT rc{left, top, right, bottom};
    OffsetRect(&rc, dc->Origin().x, dc->Origin().y);
    return rc;
}

template <typename T>
T Exchange(T& slot, T value) {
    T old = slot;
    slot = value;
    return old;
}

}  // namespace

// The argument is ignored: the new DC starts from the defaults, not from another DC's state.
HDC CreateCompatibleDC(HDC) {
    return new (std::nothrow) DeviceContext();
}

BOOL DeleteDC(HDC dc) {
    if (!dc) return FALSE;
    delete dc;
    return TRUE;
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
    // Dropping the top byte means a colour stored here can never equal CLR_INVALID, which callers
    // get back for a null DC.
    return dc ? Exchange(dc->Current().textColor, color & 0x00FFFFFF) : CLR_INVALID;
}
COLORREF GetTextColor(HDC dc) {
    return dc ? dc->Current().textColor : CLR_INVALID;
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
    return dc ? Exchange(dc->Current().bkColor, color & 0x00FFFFFF) : CLR_INVALID;
}

int SetBkMode(HDC dc, int mode) {
    // Zero is neither mode, so it marks a refused call, and the current mode stays as it was.
    if (!dc || (mode != OPAQUE && mode != TRANSPARENT)) return 0;
    return Exchange(dc->Current().bkMode, mode);
}

int GetDeviceCaps(HDC dc, int index) {
    // A null DC still gets the fixed answers for resolution and depth; only the sizes fall back to
    // 0.
    const gdi::Surface* target = dc ? dc->Target() : nullptr;
    switch (index) {
        case LOGPIXELSX:
        case LOGPIXELSY:
            return 96;
        case BITSPIXEL:
            return 32;
        case HORZRES:
            return target ? target->Width() : 0;
        case VERTRES:
            return target ? target->Height() : 0;
        default:
            return 0;
    }
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
    if (!dc) return kRegionError;
    gdi::Region& clip = dc->Current().clip;
    // This can only narrow the clip; a wider one comes back by restoring a state saved earlier.
    clip.Intersect(ToSurface(dc, left, top, right, bottom));
    return RegionKind(clip);
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
    if (!dc) return kRegionError;
    gdi::Region& clip = dc->Current().clip;
    clip.Subtract(ToSurface(dc, left, top, right, bottom));
    return RegionKind(clip);
}

int SaveDC(HDC dc) {
    return dc ? dc->Save() : 0;
}

BOOL RestoreDC(HDC dc, int saved) {
    return dc && dc->Restore(saved) ? TRUE : FALSE;
}
