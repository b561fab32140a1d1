// Queries over the window tree: relations, coordinates and hit testing.
#include <algorithm>
#include <cwctype>

#include "platform/user/ControlMessages.h"
#include "platform/user/Covering.h"
#include "platform/user/WindowTable.h"

namespace user::detail {

void RaiseTopLevel(HWND wnd) {
    auto& order = Table().topLevels;
    Window* w = Find(wnd);
    if (!w || w->IsChild()) return;
    // Taken out first, so that the insertion point is found in a list without this window and
    // stays valid for the insert.
    std::erase(order, wnd);
    bool topmost = (w->exStyle & WS_EX_TOPMOST) != 0;
    // The list runs bottom first with topmost windows at the end. Raising ordinary A in [A, B, T],
    // where T is topmost, inserts it before T and gives [B, A, T].
    auto at = topmost ? order.end() : std::find_if(order.begin(), order.end(), [](HWND h) {
        return (Find(h)->exStyle & WS_EX_TOPMOST) != 0;
    });
    order.insert(at, wnd);
    // Owned windows always stay above their owner.
    std::vector<HWND> owned;
    // Collected before any is raised, because each recursive call rearranges `order` and would
    // break this loop.
    for (HWND h : order) {
        if (h != wnd && Find(h)->owner == wnd) owned.push_back(h);
    }
    // Raising them from the bottom up keeps their order among themselves, and each call brings
    // along the windows that one owns in turn.
    for (HWND h : owned) RaiseTopLevel(h);
    TopLevelsChanged();
    if (IsWindowVisible(wnd)) MarkScreenDirty(w->rect);
}

}  // namespace user::detail

using namespace user::detail;

namespace {

// Siblings in z-order, top first.
std::vector<HWND> SiblingsOf(Window* w) {
    // Children are already stored top first, while the top-level list is bottom first and has to
    // be reversed. Both paths return a copy, so the stored order is not touched.
    if (w->IsChild()) return Find(w->parent)->children;
    auto order = Table().topLevels;
    std::reverse(order.begin(), order.end());
    return order;
}

// A group box only frames the controls inside it: the stylus reaches them through it.
bool PassesTheStylusOn(const Window& w) {
    // The name must have exactly six characters, which keeps the loop within bounds; letter case
    // is ignored.
    if (w.className.size() != 6) return false;
    for (size_t i = 0; i < 6; ++i)
        if (std::towupper(static_cast<wint_t>(w.className[i])) !=
            static_cast<wint_t>(kButtonClass[i]))
            return false;
    // The button type is a number held in the low style bits, not a flag, so it is masked out
    // before comparing.
    return (w.style & BS_TYPEMASK) == BS_GROUPBOX;
}

// The deepest visible and enabled child under a point given in `wnd`'s client coordinates.
HWND DeepestChildAt(HWND wnd, POINT pt) {
    // Each pass goes down one level and makes the point relative to the child found: (50,40) over
    // a child at (30,10) becomes (20,30). Children are stored top first, so the first hit is the
    // uppermost. With no hit, the window reached so far is the answer.
    for (;;) {
        Window* w = Find(wnd);
        HWND next = nullptr;
        for (HWND c : w->children) {
            Window* child = Find(c);
            if (child->Visible() && child->Enabled() && !PassesTheStylusOn(*child) &&
                PtInRect(&child->rect, pt)) {
                next = c;
                pt.x -= child->rect.left;
                pt.y -= child->rect.top;
                break;
            }
        }
        if (!next) return wnd;
        wnd = next;
    }
}

}  // namespace

BOOL IsWindow(HWND wnd) {
    return Find(wnd) ? TRUE : FALSE;
}

HWND GetParent(HWND wnd) {
    Window* w = Find(wnd);
    if (!w) return nullptr;
    // For a top-level window this gives the owner, so a non-null result does not prove that the
    // window is a child.
    return w->IsChild() ? w->parent : w->owner;
}

HWND GetWindow(HWND wnd, UINT relation) {
    Window* w = Find(wnd);
    if (!w) return nullptr;
    if (relation == GW_OWNER) return w->IsChild() ? nullptr : w->owner;
    if (relation == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
    // The desktop answers only for its owner and first child, not for siblings.
    if (wnd == Table().desktop) return nullptr;
    auto siblings = SiblingsOf(w);
    auto it = std::find(siblings.begin(), siblings.end(), wnd);
    switch (relation) {
        case GW_HWNDFIRST:
            return siblings.front();
        case GW_HWNDLAST:
            return siblings.back();
        case GW_HWNDNEXT:
            // Siblings are listed top first, so "next" means one step down in z-order and "first"
            // is the uppermost.
            return (it + 1) == siblings.end() ? nullptr : *(it + 1);
        case GW_HWNDPREV:
            return it == siblings.begin() ? nullptr : *(it - 1);
        default:
            return nullptr;
    }
}

BOOL IsChild(HWND parent, HWND wnd) {
    // A window is not its own child. Owned windows do not count either, because the walk follows
    // only the parents of WS_CHILD windows.
    return parent != wnd && Find(parent) && IsSelfOrDescendant(parent, wnd) ? TRUE : FALSE;
}

BOOL GetWindowRect(HWND wnd, RECT* rc) {
    if (!Find(wnd) || !rc) return FALSE;
    *rc = ScreenRect(wnd);
    return TRUE;
}

BOOL GetClientRect(HWND wnd, RECT* rc) {
    Window* w = Find(wnd);
    // The client area is the whole window, with no frame taken off, which is why ClientToScreen
    // can simply add the window's screen origin.
    if (!w || !rc) return FALSE;
    *rc = RECT{0, 0, w->Width(), w->Height()};
    return TRUE;
}

BOOL ClientToScreen(HWND wnd, POINT* pt) {
    if (!Find(wnd) || !pt) return FALSE;
    RECT rc = ScreenRect(wnd);
    pt->x += rc.left;
    pt->y += rc.top;
    return TRUE;
}

BOOL ScreenToClient(HWND wnd, POINT* pt) {
    if (!Find(wnd) || !pt) return FALSE;
    RECT rc = ScreenRect(wnd);
    pt->x -= rc.left;
    pt->y -= rc.top;
    return TRUE;
}

// The highest visible top-level window under the point, then its deepest visible enabled child.
// A disabled top-level window is returned as it is: it takes the tap so that nothing beneath
// does.
HWND WindowFromPoint(POINT screenPt) {
    auto& order = Table().topLevels;
    // Walked backwards because the list is bottom first.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Window* w = Find(*it);
        if (!w->Visible() || !PtInRect(&w->rect, screenPt)) continue;
        if (!w->Enabled()) return *it;
        return DeepestChildAt(*it, POINT{screenPt.x - w->rect.left, screenPt.y - w->rect.top});
    }
    return nullptr;
}

BOOL IsWindowVisible(HWND wnd) {
    Window* w = Find(wnd);
    if (!w) return FALSE;
    // Every ancestor must be visible as well; the walk ends at the top-level window and does not
    // look at its owner.
    for (; w; w = w->IsChild() ? Find(w->parent) : nullptr) {
        if (!w->Visible()) return FALSE;
    }
    return TRUE;
}

BOOL IsWindowEnabled(HWND wnd) {
    Window* w = Find(wnd);
    // Looks at the window's own bit only: a child of a disabled window still counts as enabled.
    return w && w->Enabled() ? TRUE : FALSE;
}

int GetDlgCtrlID(HWND wnd) {
    Window* w = Find(wnd);
    return w ? w->id : 0;
}

HWND GetDlgItem(HWND dialog, int id) {
    Window* w = Find(dialog);
    if (!w) return nullptr;
    // Searches direct children only; when ids repeat, the uppermost child wins.
    for (HWND c : w->children) {
        if (Find(c)->id == id) return c;
    }
    return nullptr;
}
