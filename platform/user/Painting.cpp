// Update regions, paint messages and window device contexts. Children draw into their top-level
// window's surface at their offset; what a DC drew reaches the screen when it is released.
#include <memory>
#include <unordered_map>
#include <utility>

#include "platform/gdi/DeviceContext.h"
#include "platform/host/Host.h"
#include "platform/kernel/Clock.h"
#include "platform/user/Covering.h"
#include "platform/user/MessageSources.h"
#include "platform/user/Screen.h"
#include "platform/user/WindowTable.h"

using namespace user::detail;

namespace {

// The map owns the context and uses its address as the handle, so erasing an entry destroys the
// context and ends the handle. A null wnd marks a DC for the whole screen.
struct WindowDc {
    HWND wnd;
    std::unique_ptr<gdi::DeviceContext> dc;
};

std::unordered_map<HDC, WindowDc>& LiveDcs() {
    static std::unordered_map<HDC, WindowDc> dcs;
    return dcs;
}

// Only windows that overlap cost a subtraction (each one makes a new set of rectangles).
bool Overlaps(const RECT& a, const RECT& b) {
    RECT overlap;
    return IntersectRect(&overlap, &a, &b) != FALSE;
}

// Where a window may draw inside its top-level surface: its rectangle cut by every ancestor's,
// without its children when it clips them, and without the siblings above it when it clips
// those; only within `limit` (top-level surface coordinates) when one is given.
gdi::Region DrawableRegion(HWND wnd, const gdi::Region* limit = nullptr) {
    Window* w = Find(wnd);
    POINT offset = OffsetInTopLevel(wnd);
    RECT area{offset.x, offset.y, offset.x + w->Width(), offset.y + w->Height()};
    for (Window* a = w; a; a = a->IsChild() ? Find(a->parent) : nullptr) {
        POINT o = OffsetInTopLevel(a->handle);
        RECT bounds{o.x, o.y, o.x + a->Width(), o.y + a->Height()};
        IntersectRect(&area, &area, &bounds);
    }
    gdi::Region region(area);
    if (limit) {
        region.Intersect(*limit);
        // Only the windows over what is left cost a subtraction.
        area = region.Bounds();
    }
    if (w->style & WS_CLIPCHILDREN) {
        for (HWND c : w->children) {
            Window* child = Find(c);
            if (!child->Visible()) continue;
            RECT rc = child->rect;
            OffsetRect(&rc, offset.x, offset.y);
            if (Overlaps(rc, area)) region.Subtract(rc);
        }
    }
    if ((w->style & WS_CLIPSIBLINGS) && w->IsChild()) {
        const POINT parentOffset = OffsetInTopLevel(w->parent);
        // Siblings are kept top first: those before this window are above it.
        for (HWND s : Find(w->parent)->children) {
            if (s == wnd) break;
            Window* sibling = Find(s);
            if (!sibling->Visible()) continue;
            RECT rc = sibling->rect;
            OffsetRect(&rc, parentOffset.x, parentOffset.y);
            if (Overlaps(rc, area)) region.Subtract(rc);
        }
    }
    return region;
}

// The handle is read before the pointer moves into the map; the move leaves the context at the
// same address.
HDC MakeWindowDc(HWND wnd, const gdi::Region& clip) {
    Window* top = Find(TopLevelOf(wnd));
    auto dc = std::make_unique<gdi::DeviceContext>(top->surface.get(), OffsetInTopLevel(wnd), clip);
    HDC handle = dc.get();
    LiveDcs().emplace(handle, WindowDc{wnd, std::move(dc)});
    return handle;
}

// Drops a window DC and sends what it may have changed to the screen, if it drew at all.
BOOL ReleaseWindowDc(HDC dc) {
    auto it = LiveDcs().find(dc);
    if (it == LiveDcs().end()) return FALSE;
    HWND wnd = it->second.wnd;
    if (!it->second.dc->Drawn()) {
        LiveDcs().erase(it);
        return TRUE;
    }
    if (!wnd) {
        LiveDcs().erase(it);
        RECT all{0, 0, user::ScreenWidth(), user::ScreenHeight()};
        MarkScreenDirty(all);
        return TRUE;
    }
    RECT drawn = it->second.dc->Clip().Bounds();
    LiveDcs().erase(it);
    HWND top = TopLevelOf(wnd);
    if (top && IsWindowVisible(top)) {
        RECT topRect = Find(top)->rect;
        OffsetRect(&drawn, topRect.left, topRect.top);
        const gdi::Region shown = UncoveredPart(top, drawn);
        for (const RECT& rc : shown.Rects()) MarkScreenDirty(rc);
    }
    return TRUE;
}

// Tries a window before its children, and an invisible window hides its whole subtree. The update
// region is left alone, so the same WM_PAINT is found again on each search until BeginPaint or
// ValidateRect empties it.
bool PaintSearch(HWND wnd, const MessageFilter& filter, MSG* out) {
    Window* w = Find(wnd);
    if (!w->Visible()) return false;
    if (!w->update.Empty()) {
        MSG candidate{wnd, WM_PAINT, 0, 0, GetTickCount(), {}};
        if (filter.Matches(candidate)) {
            *out = candidate;
            return true;
        }
    }
    for (HWND c : w->children) {
        if (PaintSearch(c, filter, out)) return true;
    }
    return false;
}

}  // namespace

namespace user::detail {

bool FindPaintMessage(MSG* out, const MessageFilter& filter) {
    SettleSurfaces();
    const std::vector<HWND>& order = Table().topLevels;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (PaintSearch(*it, filter, out) && !CoveredByWindowsAbove(*it)) return true;
    }
    return false;
}

}  // namespace user::detail

BOOL InvalidateRect(HWND wnd, const RECT* rc, BOOL erase) {
    // A null window invalidates every top-level window in full, and rc is ignored.
    if (!wnd) {
        for (HWND top : std::vector<HWND>(Table().topLevels)) InvalidateRect(top, nullptr, erase);
        return TRUE;
    }
    Window* w = Find(wnd);
    if (!w) return FALSE;
    RECT area{0, 0, w->Width(), w->Height()};
    // Nothing inside the window is touched, which still counts as success.
    if (rc && !IntersectRect(&area, &area, rc)) return TRUE;
    if (IsRectEmpty(&area)) return TRUE;
    w->update.Add(area);
    if (erase) w->erase = true;
    // The parent paints first and over its children, so they paint again after it.
    for (HWND c : w->children) {
        Window* child = Find(c);
        RECT under;
        if (!child->Visible() || !IntersectRect(&under, &area, &child->rect)) continue;
        // Moves the overlap into the child's own coordinates: for a child whose left edge is 30,
        // an overlap from 30 to 50 becomes 0 to 20. The call then repeats this for the child's
        // children.
        OffsetRect(&under, -child->rect.left, -child->rect.top);
        InvalidateRect(c, &under, erase);
    }
    return TRUE;
}

namespace {

// Paints a shown window and its shown descendants that wait for it; a hidden window's
// descendants are hidden too.
void UpdateTree(HWND wnd) {
    Window* w = Find(wnd);
    if (!w || !w->Visible()) return;
    if (!w->update.Empty()) {
        SendMessage(wnd, WM_PAINT, 0, 0);
        if (!(w = Find(wnd))) return;
    }
    if (w->children.empty()) return;
    for (HWND c : std::vector<HWND>(w->children)) UpdateTree(c);
}

}  // namespace

BOOL UpdateWindow(HWND wnd) {
    if (!Find(wnd)) return FALSE;
    SettleSurfaces();
    // A window that cannot be seen keeps its update region until it shows again.
    if (IsWindowVisible(wnd) && !CoveredByWindowsAbove(TopLevelOf(wnd))) UpdateTree(wnd);
    return TRUE;
}

namespace user {

// Paints first and flushes last, so that one flush carries the results of all the windows.
void PaintPending() {
    for (HWND top : std::vector<HWND>(Table().topLevels)) UpdateWindow(top);
    FlushScreen();
}

}  // namespace user

HDC BeginPaint(HWND wnd, PAINTSTRUCT* ps) {
    Window* w = Find(wnd);
    if (!w || !ps) return nullptr;
    gdi::Region update = std::move(w->update);
    bool erase = w->erase;
    // Validated now, so that painting may invalidate again for a later turn.
    w->update.Clear();
    w->erase = false;
    POINT offset = OffsetInTopLevel(wnd);
    update.Offset(offset.x, offset.y);
    const gdi::Region clip = DrawableRegion(wnd, &update);
    HDC dc = MakeWindowDc(wnd, clip);
    RECT bounds = clip.Bounds();
    OffsetRect(&bounds, -offset.x, -offset.y);
    *ps = PAINTSTRUCT{dc, FALSE, bounds};
    if (erase) {
        ps->fErase =
            SendMessage(wnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
    }
    return dc;
}

// The DC remembers its window, so the handle passed here is not needed. Releasing marks the
// painted area for the screen.
BOOL EndPaint(HWND, const PAINTSTRUCT* ps) {
    return ps ? ReleaseWindowDc(ps->hdc) : FALSE;
}

HDC GetDC(HWND wnd) {
    if (!wnd) {
        auto& screen = const_cast<gdi::Surface&>(user::ScreenSurface());
        // The screen has no window above it to clip against, so the clip is the entire surface.
        RECT all{0, 0, screen.Width(), screen.Height()};
        auto dc = std::make_unique<gdi::DeviceContext>(&screen, POINT{}, gdi::Region(all));
        HDC handle = dc.get();
        LiveDcs().emplace(handle, WindowDc{nullptr, std::move(dc)});
        return handle;
    }
    if (!Find(wnd) || !TopLevelOf(wnd) || wnd == Table().desktop) return nullptr;
    return MakeWindowDc(wnd, DrawableRegion(wnd));
}

int ReleaseDC(HWND, HDC dc) {
    return ReleaseWindowDc(dc) ? 1 : 0;
}
