#include "platform/user/MenuPlacement.h"

#include <algorithm>

#include "platform/user/Messages.h"

namespace user::controls {
namespace {

enum class Anchor { Start, Centre, End };

// One axis: the menu's start for an anchor at `at`; a menu that would leave the screen on one
// side is flipped to the other side of the point when it fits there, else pushed back on.
int PlaceAxis(int length, int at, Anchor anchor, int screen) {
    int start = anchor == Anchor::Start ? at
                : anchor == Anchor::End ? at - length
                                        : at - length / 2;
    if (start + length > screen && anchor == Anchor::Start && at - length >= 0) start = at - length;
    if (start < 0 && anchor == Anchor::End && at + length <= screen) start = at;
    return std::max(0, std::min(start, screen - length));
}

Anchor Horizontal(UINT flags) {
    if (flags & TPM_RIGHTALIGN) return Anchor::End;
    if (flags & TPM_CENTERALIGN) return Anchor::Centre;
    return Anchor::Start;
}

Anchor Vertical(UINT flags) {
    if (flags & TPM_BOTTOMALIGN) return Anchor::End;
    if (flags & TPM_VCENTERALIGN) return Anchor::Centre;
    return Anchor::Start;
}

}  // namespace

RECT PlacePopupMenu(SIZE size, POINT at, UINT flags, SIZE screen) {
    const int x = PlaceAxis(size.cx, at.x, Horizontal(flags), screen.cx);
    const int y = PlaceAxis(size.cy, at.y, Vertical(flags), screen.cy);
    return RECT{x, y, x + size.cx, y + size.cy};
}

RECT PlaceSubmenu(SIZE size, const RECT& parentMenu, const RECT& item, SIZE screen) {
    int x = parentMenu.right;
    if (x + size.cx > screen.cx && parentMenu.left - size.cx >= 0) x = parentMenu.left - size.cx;
    x = std::max(0, std::min<int>(x, screen.cx - size.cx));
    const int y = std::max(0, std::min<int>(item.top - 1, screen.cy - size.cy));
    return RECT{x, y, x + size.cx, y + size.cy};
}

}  // namespace user::controls
