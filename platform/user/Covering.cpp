/*
 * Finds top-level windows hidden by others and frees or restores their surfaces. TopLevelsChanged
 * merely sets a flag; SettleSurfaces acts on it later, testing each window by subtracting the
 * visible ones above it until nothing is left or the order ends.
 */
#include "platform/user/Covering.h"

#include "platform/user/WindowTable.h"

namespace user::detail {

gdi::Region UncoveredPart(HWND top, const RECT& screenRect) {
    gdi::Region shown(screenRect);
    const std::vector<HWND>& order = Table().topLevels;  // bottom first
    bool above = false;
    for (HWND other : order) {
        if (shown.Empty()) break;
        // Windows up to and including `top` are skipped; if `top` is not listed, the whole
        // rectangle is returned.
        if (!above) {
            above = other == top;
            continue;
        }
        const Window* w = Find(other);
        if (w && w->Visible() && w->surface && shown.Intersects(w->rect)) shown.Subtract(w->rect);
    }
    return shown;
}

bool CoveredByWindowsAbove(HWND top) {
    const Window* w = Find(top);
    if (!w || !w->Visible() || w->IsChild() || IsRectEmpty(&w->rect)) return false;
    return UncoveredPart(top, w->rect).Empty();
}

namespace {
bool g_topLevelsChanged = false;
}  // namespace

void TopLevelsChanged() {
    g_topLevelsChanged = true;
}

bool SurfacesUnsettled() {
    return g_topLevelsChanged;
}

void SettleSurfaces() {
    if (!g_topLevelsChanged) return;
    // Cleared before the walk, so a change reported during it is kept for the next call.
    g_topLevelsChanged = false;
    // Walks a copy, so changes to the table cannot upset the loop.
    for (HWND top : std::vector<HWND>(Table().topLevels)) {
        Window* w = Find(top);
        if (!w || !w->surface) continue;
        const bool seen = w->Visible() && !CoveredByWindowsAbove(top);
        if (!seen && !w->pixelsDropped) {
            w->surface->DropPixels();
            w->pixelsDropped = true;
        } else if (seen && w->pixelsDropped) {
            w->pixelsDropped = false;
            w->surface->Resize(w->Width(), w->Height(), 0xFFFFFF);
            InvalidateRect(top, nullptr, TRUE);
            MarkScreenDirty(w->rect);
        }
    }
}

}  // namespace user::detail
