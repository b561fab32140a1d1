/*
 * Checks popup menus in three layers: the placement arithmetic, the building and destroying of
 * menus from resource tables, and the tracking of an open menu by taps and keys. The tracking
 * tests start the blocking TrackPopupMenuEx through StartModal and go on while the menu is still
 * up. The outcome lands in one static Tracked, which Open resets and the tests read through Ui.
 * Menu windows are found by screen point, so a test first locates the open level, then taps the
 * centre of a row or sends keys.
 */
#include "platform/kernel/Resources.h"
#include "platform/user/Menu.h"
#include "platform/user/MenuPlacement.h"
#include "platform/user/MenuPopup.h"
#include "tests/user/ControlTestSupport.h"

namespace controls_test {
namespace {

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

using user::controls::PlacePopupMenu;
using user::controls::PlaceSubmenu;

TEST(MenuPlacementTest, AlignsToThePointAndStaysOnScreen) {
    // On this 240 by 320 screen a left-aligned menu at (200, 300) would reach 300 and 380, so both
    // axes flip and the point becomes its bottom right corner, giving (100, 220). The centred menu
    // at x 230 would span 180 to 280 and is shifted left by 40 instead.
    const SIZE screen{240, 320};
    const SIZE menu{100, 80};
    struct Case {
        UINT flags;
        POINT at;
        RECT expected;
    };
    const Case cases[] = {
        {TPM_LEFTALIGN | TPM_TOPALIGN, {50, 60}, {50, 60, 150, 140}},
        {TPM_RIGHTALIGN | TPM_BOTTOMALIGN, {200, 300}, {100, 220, 200, 300}},
        {TPM_CENTERALIGN | TPM_VCENTERALIGN, {120, 160}, {70, 120, 170, 200}},
        {TPM_LEFTALIGN | TPM_TOPALIGN, {200, 300}, {100, 220, 200, 300}},  // flipped both ways
        {TPM_RIGHTALIGN | TPM_BOTTOMALIGN, {30, 20}, {30, 20, 130, 100}},  // flipped both ways
        {TPM_CENTERALIGN, {230, 10}, {140, 10, 240, 90}},                  // pushed back on
    };
    for (const Case& c : cases) {
        const RECT rc = PlacePopupMenu(menu, c.at, c.flags, screen);
        EXPECT_TRUE(SameRect(rc, c.expected))
            << c.flags << " at " << c.at.x << "," << c.at.y << " gave " << rc.left << "," << rc.top;
    }
    // 300 pixels fit on neither side of the point, so the left edge is held at 0 and the overflow
    // is on the right.
    const RECT tooWide = PlacePopupMenu(SIZE{300, 80}, POINT{50, 50}, 0, screen);
    EXPECT_EQ(tooWide.left, 0);
}

TEST(MenuPlacementTest, SubmenuOpensBesideItsParentLevelWithTheItem) {
    const SIZE screen{240, 320};
    // Only the item's top matters to the results here: 70 puts the submenu at 69, one pixel
    // higher. The horizontal place comes from the parent's edges, 160 on the right or 150 on the
    // left.
    const RECT item{101, 70, 199, 88};
    RECT rc = PlaceSubmenu(SIZE{60, 40}, RECT{60, 50, 160, 150}, item, screen);
    EXPECT_EQ(rc.left, 160);
    EXPECT_EQ(rc.top, 69);
    rc = PlaceSubmenu(SIZE{60, 40}, RECT{150, 50, 240, 150}, item, screen);
    EXPECT_EQ(rc.right, 150) << "no room on the right: it opens on the left";
    // Level with the item the submenu would run from 299 to 339, past the screen's 320, so it
    // moves up until its bottom touches the edge.
    rc = PlaceSubmenu(SIZE{60, 40}, RECT{100, 250, 200, 320}, RECT{101, 300, 199, 318}, screen);
    EXPECT_EQ(rc.bottom, 320);
}

TEST(MenuTableTest, LoadMenuBuildsItemsAndDestroysSubmenusWithTheirParent) {
    // The arrays are declared from the deepest level up, because a popup's row names the array
    // that holds its children.
    static const res::MenuItem deep[] = {{L"Deep", 201, 0, {}}};
    static const res::MenuItem popup[] = {{L"One", 101, 0, {}},
                                          {nullptr, 0, res::kMenuSeparator, {}},
                                          {L"Off", 102, res::kMenuGrayed, {}},
                                          {L"More", 0, res::kMenuPopup, deep}};
    static const res::MenuItem top[] = {{L"File", 0, res::kMenuPopup, popup}};
    static const res::Menu menus[] = {{4473, top}};
    res::ResourceTable table{};
    table.menus = menus;
    const res::ResourceTable* previous = res::Installed();
    res::Install(&table);

    HMENU root = LoadMenu(nullptr, 4473);
    HMENU file = GetSubMenu(root, 0);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(GetSubMenu(file, 0), nullptr) << "an item, not a popup";
    // Positions count the separator too: One is 0, the separator 1, Off 2 and More 3.
    EXPECT_NE(GetSubMenu(file, 3), nullptr);
    EXPECT_EQ(GetSubMenu(file, 4), nullptr) << "past the last item";

    EXPECT_TRUE(DestroyMenu(root));
    EXPECT_FALSE(DestroyMenu(file)) << "gone with its parent";
    res::Install(previous);
}

// The menu of the tracking tests: One, Two, separator, Grayed (disabled), More > Deep.
struct Tracked {
    // No test expects -1, so a result that was never written cannot pass for the 0 of a menu
    // closed without a choice.
    BOOL result = -1;
    bool returned = false;
};
Tracked& Tracking() {
    static Tracked tracked;
    return tracked;
}

class MenuTrackingTest : public ControlTest {
  protected:
    void Open(UINT flags, int x, int y) {
        // Without this reset a second Open in one test would still find the previous round's
        // returned flag set.
        Tracking() = Tracked{};
        // Open returns while the lambda is still running, so everything it needs is captured by
        // value, the owner's handle through this local.
        HWND owner = m_parent;
        StartModal([=] {
            static const res::MenuItem deep[] = {{L"Deep", 201, 0, {}}};
            static const res::MenuItem items[] = {{L"One", 101, 0, {}},
                                                  {L"Two", 102, 0, {}},
                                                  {nullptr, 0, res::kMenuSeparator, {}},
                                                  {L"Grayed", 103, res::kMenuGrayed, {}},
                                                  {L"More", 0, res::kMenuPopup, deep}};
            static const res::MenuItem top[] = {{L"Menu", 0, res::kMenuPopup, items}};
            static const res::Menu menus[] = {{4474, top}};
            static res::ResourceTable table{};
            table.menus = menus;
            const res::ResourceTable* previous = res::Installed();
            res::Install(&table);
            HMENU root = LoadMenu(nullptr, 4474);
            // The table is needed only for LoadMenu. The previous one goes back before the
            // tracking call, which blocks until the menu closes.
            res::Install(previous);
            Tracking().result = TrackPopupMenuEx(GetSubMenu(root, 0), flags, x, y, owner, nullptr);
            Tracking().returned = true;
            DestroyMenu(root);
        });
    }
    // The menu window under a screen point, if a menu is open there.
    HWND MenuAt(int x, int y) {
        return Ui([=]() -> HWND {
            // The point may hit the owner or another ordinary window; OpenLevelOf filters those
            // out, so null also serves as the proof that a menu has closed.
            HWND wnd = WindowFromPoint(POINT{x, y});
            return user::controls::OpenLevelOf(wnd) ? wnd : nullptr;
        });
    }
    RECT RectOf(HWND wnd) {
        return Ui([=] {
            RECT rc{};
            GetWindowRect(wnd, &rc);
            return rc;
        });
    }
    // Screen centre of item `index` of the menu shown in `wnd`.
    POINT Item(HWND wnd, int index) {
        return Ui([=] {
            // The level is used unchecked, so `wnd` must be a menu that is open now. Rows count
            // from the window's corner: a row from 20 to 40 in a window whose top is 50 has its
            // centre at y 80.
            const auto* level = user::controls::OpenLevelOf(wnd);
            const RECT row = level->rows[static_cast<size_t>(index)];
            RECT rc{};
            GetWindowRect(wnd, &rc);
            return POINT{rc.left + (row.left + row.right) / 2, rc.top + (row.top + row.bottom) / 2};
        });
    }
    bool Returned() {
        return Ui([] { return Tracking().returned; });
    }
};

TEST_F(MenuTrackingTest, OpensAtThePointAndPostsTheTappedCommandToTheOwner) {
    Open(TPM_LEFTALIGN | TPM_TOPALIGN, 40, 50);
    HWND menu = MenuAt(41, 51);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(RectOf(menu).left, 40);
    EXPECT_EQ(RectOf(menu).top, 50);
    EXPECT_FALSE(Returned());

    Tap(Item(menu, 1));
    EXPECT_TRUE(Returned());
    EXPECT_EQ(MenuAt(41, 51), nullptr);
    // Without TPM_RETURNCMD the choice reaches the owner as a notice, here with Two's id.
    EXPECT_EQ(Notices(), (std::vector<Notice>{{102, 0, nullptr}}));
}

TEST_F(MenuTrackingTest, SubmenuOpensBesideItsItemOnATap) {
    Open(0, 20, 40);
    HWND menu = MenuAt(21, 41);
    ASSERT_NE(menu, nullptr);
    const POINT more = Item(menu, 4);
    Tap(more);
    const RECT parent = RectOf(menu);
    // Five pixels beyond the parent's right edge, at the tapped item's height, is inside the
    // submenu only if it opened beside that item.
    HWND submenu = MenuAt(parent.right + 5, more.y);
    ASSERT_NE(submenu, nullptr);
    EXPECT_NE(submenu, menu);
    EXPECT_EQ(RectOf(submenu).left, parent.right);
    EXPECT_TRUE(Notices().empty());

    Tap(Item(submenu, 0));
    EXPECT_TRUE(Returned());
    EXPECT_EQ(Notices(), (std::vector<Notice>{{201, 0, nullptr}}));
    EXPECT_EQ(MenuAt(parent.right + 5, more.y), nullptr);
}

TEST_F(MenuTrackingTest, GrayedItemsDoNothingAndATapOutsideClosesSilently) {
    // With TPM_RETURNCMD the choice is the call's return value, and 0 means that nothing was
    // chosen.
    Open(TPM_RETURNCMD, 20, 40);
    HWND menu = MenuAt(21, 41);
    ASSERT_NE(menu, nullptr);
    Tap(Item(menu, 3));
    Tap(Item(menu, 2));  // the separator
    EXPECT_FALSE(Returned());

    // Emptied here so that only the closing tap could leave a stylus entry.
    ClearLog();
    Tap(200, 300);
    EXPECT_TRUE(Returned());
    EXPECT_EQ(Ui([] { return Tracking().result; }), 0);
    EXPECT_TRUE(Notices().empty());
    EXPECT_TRUE(Ui([] { return Log().stylus; }).empty()) << "the closing tap goes to nobody";
}

TEST_F(MenuTrackingTest, KeysWalkTheItemsAndOpenSubmenus) {
    struct Case {
        std::vector<unsigned> keys;
        BOOL chosen;
    };
    // With nothing selected the first Down lands on One. Grayed can be selected but not chosen, so
    // four Downs go One, Two, Grayed, More; the first Return then opens the submenu and the second
    // picks Deep.
    const Case cases[] = {
        {{VK_DOWN, VK_DOWN, VK_RETURN}, 102},
        {{VK_UP, VK_RIGHT, VK_RETURN}, 201},  // Up wraps to the last item
        {{VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN, VK_RETURN}, 201},  // skips the separator
        {{VK_UP, VK_RIGHT, VK_LEFT, VK_UP, VK_RETURN}, 0},                  // Grayed: nothing
        {{VK_ESCAPE}, 0},
    };
    for (const Case& c : cases) {
        Open(TPM_RETURNCMD, 20, 40);
        for (unsigned key : c.keys) m_session.Key(key);
        // A sequence that chose nothing leaves the menu open. Two Escapes are enough for a submenu
        // and its parent.
        if (!Returned()) m_session.Key(VK_ESCAPE);
        if (!Returned()) m_session.Key(VK_ESCAPE);
        ASSERT_TRUE(Returned());
        EXPECT_EQ(Ui([] { return Tracking().result; }), c.chosen) << c.keys.size() << " keys";
    }
}

TEST_F(MenuTrackingTest, OtherWindowsTimersKeepRunning) {
    static int ticks = 0;
    // The counter is static because a lambda passed as a timer procedure cannot capture; it is
    // zeroed for repeated runs in one process.
    ticks = 0;
    HWND parent = m_parent;
    Ui([=] { SetTimer(parent, 9, 100, [](HWND, UINT, UINT_PTR, DWORD) { ++ticks; }); });
    Open(0, 20, 40);
    m_session.Advance(1000);
    EXPECT_FALSE(Returned());
    // About ten ticks fit into the second. Five is enough to show that the menu's own loop serves
    // other windows' timers.
    EXPECT_GE(Ui([] { return ticks; }), 5);
    m_session.Key(VK_ESCAPE);
    EXPECT_TRUE(Returned());
}

}  // namespace
}  // namespace controls_test
