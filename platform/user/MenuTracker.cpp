// Tracking a popup menu: the open levels, the stylus and keys while it is open, and the nested
// loop that runs until it closes.
#include <vector>

#include "platform/user/ControlMessages.h"
#include "platform/user/Menu.h"
#include "platform/user/MenuModalLoop.h"
#include "platform/user/MenuPlacement.h"
#include "platform/user/MenuPopup.h"
#include "platform/user/Screen.h"

namespace user::controls {
namespace {

// m_levels is a stack: index 0 is the menu first opened, and each later level is a submenu opened
// from the one before it. Input only sets m_done and m_chosen; the loop in TrackPopupMenuEx sees
// Done() and the destructor takes down what is still open.
class MenuTracking {
  public:
    MenuTracking(HWND owner, UINT flags) : m_owner(owner), m_flags(flags) {}
    ~MenuTracking() { CloseLevelsFrom(0); }
    MenuTracking(const MenuTracking&) = delete;
    MenuTracking& operator=(const MenuTracking&) = delete;

    bool Open(HMENU menu, POINT at) {
        return OpenLevel(menu, 0,
                         [&](SIZE size) { return PlacePopupMenu(size, at, m_flags, Screen()); });
    }
    // After a tap outside, the loop runs on until the matching up has been swallowed.
    bool Done() const { return m_done && !m_swallowUp; }
    // Drops the wait for a pending up as well, so Done() is true at once.
    void Close() {
        m_done = true;
        m_swallowUp = false;
        // Lets the menu's loop, perhaps waiting, look at its end.
        if (!m_levels.empty() && m_levels.front().wnd)
            PostMessage(m_levels.front().wnd, WM_NULL, 0, 0);
    }
    UINT Chosen() const { return m_chosen; }

    // The pointer leads into m_levels, so it holds only until a level is opened or closed.
    const MenuLevel* LevelOf(HWND wnd) const {
        for (const MenuLevel& level : m_levels) {
            if (level.wnd == wnd) return &level;
        }
        return nullptr;
    }

    // Every stylus and key message belongs to the menu while it is open.
    bool Filter(const MSG& msg) {
        if (IsStylusMessage(msg.message)) {
            Stylus(msg.message, StylusScreenPoint(msg));
            return true;
        }
        // Key-ups and the other key messages are taken too but do nothing; only a key-down acts.
        if (IsKeyMessage(msg.message)) {
            if (msg.message == WM_KEYDOWN) Key(msg.wParam);
            return true;
        }
        // Nothing under an open menu scrolls.
        return msg.message == WM_MOUSEWHEEL;
    }

  private:
    static SIZE Screen() { return SIZE{user::ScreenWidth(), user::ScreenHeight()}; }

    template <typename Place>
    bool OpenLevel(HMENU menu, int openerIndex, Place place) {
        // Checked before the owner hears of it, so WM_INITMENUPOPUP is sent only for a live menu.
        // The owner is told before the items are measured, so changes it makes then still count in
        // the size.
        if (!IsMenu(menu)) return false;
        if (m_owner) {
            SendMessage(m_owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu),
                        MAKELPARAM(static_cast<WORD>(openerIndex), FALSE));
        }
        MenuLevel level;
        level.menu = menu;
        const SIZE size = MeasureMenu(menu, level.rows);
        level.screenRect = place(size);
        // The level is stored before its window exists. Until wnd is filled in below, LevelOf
        // finds nothing for messages sent during creation.
        m_levels.push_back(std::move(level));
        const RECT& rc = m_levels.back().screenRect;
        HWND wnd = CreateWindowEx(kPopupExStyle, kPopupMenuClass, L"", WS_POPUP, rc.left, rc.top,
                                  rc.right - rc.left, rc.bottom - rc.top, m_owner, 0, nullptr);
        if (!wnd) {
            // Takes the level back, so that no level stays without a window.
            m_levels.pop_back();
            return false;
        }
        m_levels.back().wnd = wnd;
        ShowWindow(wnd, SW_SHOWNA);  // menus never take activation from the window they serve
        return true;
    }

    void CloseLevelsFrom(size_t first) {
        while (m_levels.size() > first) {
            HWND wnd = m_levels.back().wnd;
            // The level goes before its window, so messages sent while the window is destroyed no
            // longer find it. Submenus go before their parents.
            m_levels.pop_back();
            if (wnd) DestroyWindow(wnd);
        }
    }

    // Looks the menu up afresh each time, so a destroyed menu or an index of -1 gives nullptr and
    // callers need only that one test.
    const MenuEntry* Entry(size_t level, int index) const {
        const auto* entries = MenuEntries(m_levels[level].menu);
        if (!entries || index < 0 || static_cast<size_t>(index) >= entries->size()) return nullptr;
        return &(*entries)[static_cast<size_t>(index)];
    }

    void SetHot(size_t level, int index) {
        MenuLevel& l = m_levels[level];
        if (l.hot == index) return;
        l.hot = index;
        InvalidateRect(l.wnd, nullptr, FALSE);
    }

    bool OpenSubmenu(size_t level, int index) {
        const MenuEntry* entry = Entry(level, index);
        if (!entry || !entry->Popup() || !entry->Selectable()) return false;
        // Submenus open deeper go first, so the new one becomes exactly level + 1, which Key
        // relies on after a success.
        CloseLevelsFrom(level + 1);
        RECT item = m_levels[level].rows[static_cast<size_t>(index)];
        const RECT parent = m_levels[level].screenRect;
        // Rows are in client coordinates but placement works on the screen. An item at (2, 20) in
        // a popup at (100, 50) becomes (102, 70). The copy is shifted, not the stored row.
        OffsetRect(&item, parent.left, parent.top);
        return OpenLevel(entry->submenu, index,
                         [&](SIZE size) { return PlaceSubmenu(size, parent, item, Screen()); });
    }

    // A tap completed on an item: a command closes every level, a popup opens beside it.
    void Activate(size_t level, int index) {
        const MenuEntry* entry = Entry(level, index);
        if (!entry || !entry->Selectable()) return;
        if (entry->Popup()) {
            OpenSubmenu(level, index);
            return;
        }
        // An id of 0 can't be told from no choice, as TrackPopupMenuEx reads 0 as nothing chosen.
        m_chosen = entry->id;
        m_done = true;
    }

    // The deepest level under a screen point and the item there (-1: border or nothing).
    bool HitTest(POINT pt, size_t& level, int& index) const {
        // Goes from the deepest level back, because a submenu may overlap its parent and then gets
        // the tap.
        for (size_t i = m_levels.size(); i-- > 0;) {
            const MenuLevel& l = m_levels[i];
            if (!PtInRect(&l.screenRect, pt)) continue;
            level = i;
            index = -1;
            const POINT client{pt.x - l.screenRect.left, pt.y - l.screenRect.top};
            for (size_t row = 0; row < l.rows.size(); ++row) {
                if (PtInRect(&l.rows[row], client)) index = static_cast<int>(row);
            }
            return true;
        }
        return false;
    }

    void Stylus(UINT msg, POINT pt) {
        size_t level = 0;
        int index = -1;
        const bool onMenu = HitTest(pt, level, index);
        // Called only when HitTest found a level. A separator or the border clears the highlight,
        // while an item that can't be selected still shows it; Activate is what refuses it.
        const auto highlight = [&] {
            const MenuEntry* entry = Entry(level, index);
            SetHot(level, entry && !entry->Separator() ? index : -1);
        };
        switch (msg) {
            case WM_LBUTTONDOWN:
            case WM_LBUTTONDBLCLK:
                if (!onMenu) {
                    // A tap outside closes every level and chooses nothing; the rest of that
                    // tap belongs to the menu too, so no window sees half a tap.
                    CloseLevelsFrom(0);
                    m_done = true;
                    m_swallowUp = true;
                    return;
                }
                m_stylusDown = true;
                highlight();
                return;
            case WM_MOUSEMOVE:
                // Leaving the menu with the stylus down keeps the last highlight.
                if (m_stylusDown && onMenu) highlight();
                return;
            case WM_LBUTTONUP:
                if (m_swallowUp) {
                    m_swallowUp = false;
                    return;
                }
                // An up without a down on the menu is the end of the tap that opened it.
                if (!m_stylusDown) return;
                m_stylusDown = false;
                // The item under the stylus when it lifts counts, not the one first touched;
                // lifting off the items chooses nothing.
                if (onMenu && index >= 0) Activate(level, index);
                return;
            default:
                return;
        }
    }

    // Steps around the ring of items and skips separators only, so it can stop on an item that
    // Activate refuses. With 4 items, from 0 and step -1, the first try is (-1 + 4) % 4 = 3, the
    // last one. The final try is `from` itself, so a lone item is found again; an empty menu gives
    // -1.
    int NextSelectable(size_t level, int from, int step) const {
        const int count = static_cast<int>(m_levels[level].rows.size());
        for (int n = 1; n <= count; ++n) {
            const int i = ((from + step * n) % count + count) % count;
            const MenuEntry* entry = Entry(level, i);
            if (entry && !entry->Separator()) return i;
        }
        return -1;
    }

    void Key(WPARAM key) {
        // The levels are already gone between the down and the up of a tap outside.
        if (m_levels.empty()) return;
        const size_t deepest = m_levels.size() - 1;
        const int hot = m_levels[deepest].hot;
        switch (key) {
            case VK_DOWN:
                // With nothing highlighted, starting from -1 makes the first try item 0; for
                // VK_UP, starting from 0 makes it the last item.
                SetHot(deepest, NextSelectable(deepest, hot < 0 ? -1 : hot, 1));
                break;
            case VK_UP:
                SetHot(deepest, NextSelectable(deepest, hot < 0 ? 0 : hot, -1));
                break;
            case VK_RIGHT:
                if (OpenSubmenu(deepest, hot))
                    SetHot(deepest + 1, NextSelectable(deepest + 1, -1, 1));
                break;
            case VK_LEFT:
                if (deepest > 0) CloseLevelsFrom(deepest);
                break;
            case VK_RETURN:
                Activate(deepest, hot);
                // Activate adds a level only when it opened a submenu; its first item is then
                // highlighted, as after VK_RIGHT.
                if (!m_done && m_levels.size() > deepest + 1) {
                    SetHot(deepest + 1, NextSelectable(deepest + 1, -1, 1));
                }
                break;
            case VK_ESCAPE:
                // Escape leaves one level at a time, and at the first one ends the menu with
                // m_chosen still 0.
                if (deepest > 0) {
                    CloseLevelsFrom(deepest);
                } else {
                    m_done = true;
                }
                break;
            default:
                break;
        }
    }

    HWND m_owner;
    UINT m_flags;
    std::vector<MenuLevel> m_levels;
    bool m_done = false;
    bool m_stylusDown = false;
    bool m_swallowUp = false;
    UINT m_chosen = 0;
};

// Points at the local object of the running TrackPopupMenuEx and is null otherwise, so one menu at
// most is tracked at a time.
MenuTracking* g_tracking = nullptr;

}  // namespace

const MenuLevel* OpenLevelOf(HWND wnd) {
    return g_tracking ? g_tracking->LevelOf(wnd) : nullptr;
}

}  // namespace user::controls

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, void*) {
    using user::controls::g_tracking;
    if (g_tracking || !IsMenu(menu)) return FALSE;
    user::controls::MenuTracking tracking(owner, flags);
    // Set before Open, because the popup's window procedure finds its level through OpenLevelOf.
    g_tracking = &tracking;
    if (tracking.Open(menu, POINT{x, y})) {
        const user::controls::ScreenTurnWatch screen;
        // A turn of the screen also ends the menu, since its levels were placed for the old screen
        // size.
        user::controls::RunModalLoop([&] { return tracking.Done() || screen.Turned(); },
                                     [&](const MSG& msg) { return tracking.Filter(msg); });
    }
    g_tracking = nullptr;
    const UINT chosen = tracking.Chosen();
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
    // Posted rather than sent, so the owner handles the command after this function has returned
    // and the destructor has destroyed the popups.
    if (chosen && owner)
        PostMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
    return TRUE;
}

BOOL EndMenu() {
    if (!user::controls::g_tracking) return FALSE;
    user::controls::g_tracking->Close();
    return TRUE;
}
