// The fixture script compiled by the build itself: what rc2cpp writes must compile and hold the
// values the script gives.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/user/Messages.h"
#include "tools/rc2cpp/tests/fixture/FixtureResources.h"

namespace {

// Hands out a reference, so the table must outlive the call that returned it; the tests keep
// references into it across many checks.
const res::ResourceTable& Table() {
    return *rc2cpp_fixture::Resources();
}

TEST(GeneratedTables, DialogHeaderAndItems) {
    ASSERT_EQ(Table().dialogs.size(), 1u);
    const res::DialogTemplate& d = Table().dialogs[0];
    EXPECT_EQ(d.id, 200);
    EXPECT_EQ(d.style, DWORD(WS_POPUP | WS_CAPTION) | DWORD(DS_SETFONT));
    EXPECT_EQ(d.exStyle, DWORD(WS_EX_CAPTIONOKBTN));
    // Comparing the four numbers as one vector shows the whole rectangle when any of them differs.
    EXPECT_EQ((std::vector<int>{d.x, d.y, d.cx, d.cy}), (std::vector<int>{0, 0, 145, 162}));
    EXPECT_STREQ(d.caption, L"Fixture");
    EXPECT_STREQ(d.fontFace, L"System");
    EXPECT_EQ(d.fontPoints, 8);

    const DWORD child = WS_CHILD | WS_VISIBLE;
    struct Expected {
        const wchar_t* className;
        const wchar_t* text;
        int id;
        DWORD style;
        DWORD exStyle;
        short x, y, cx, cy;
    };
    // Rows follow the order of the items in the table, since they are compared by index. The
    // hidden button has no WS_VISIBLE, which shows that a default style can be removed. The last
    // row names its icon by number in the text, "#157", the id under which the images test finds
    // the icon.
    const Expected expected[] = {
        {L"BUTTON", L"OK", 1, child | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 104, 3, 26, 14},
        {L"BUTTON", L"", 1005, child | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 13, 27, 10, 10},
        {L"STATIC", L"Name:", -1, child | WS_GROUP | SS_LEFT, 0, 2, 40, 30, 8},
        {L"EDIT", L"", 1053, child | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 34, 40, 100, 12},
        {L"LISTBOX", L"", 1010, child | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_SORT, 0, 9, 115,
         119, 37},
        {L"COMBOBOX", L"", 1092, child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | 0x40, 0, 2, 3,
         124, 118},
        {L"BUTTON", L"Hidden", 1011, WS_CHILD | WS_DISABLED | WS_TABSTOP, 0, 14, 112, 54, 14},
        {L"STATIC", L"Tap \"here\"", 1095, child | SS_NOTIFY, 0x20000, 39, 23, 19, 8},
        {L"STATIC", L"#157", 1096, child | SS_ICON, 0, 127, 3, 0, 0},
    };
    // Has to stop the test on a mismatch: the loop runs over the table's items, and extra ones
    // would index past the end of the expected rows.
    ASSERT_EQ(d.items.size(), std::size(expected));
    for (size_t i = 0; i < d.items.size(); ++i) {
        const res::DialogItem& item = d.items[i];
        const Expected& e = expected[i];
        SCOPED_TRACE("item " + std::to_string(e.id));
        EXPECT_STREQ(item.className, e.className);
        EXPECT_STREQ(item.text, e.text);
        EXPECT_EQ(item.id, e.id);
        EXPECT_EQ(item.style, e.style);
        EXPECT_EQ(item.exStyle, e.exStyle);
        EXPECT_EQ((std::vector<int>{item.x, item.y, item.cx, item.cy}),
                  (std::vector<int>{e.x, e.y, e.cx, e.cy}));
    }
}

// Walks the menu from the outside in: one popup, "Set", holding a command, a separator and a
// second popup with two commands. Each size is asserted before its children are indexed. Flags are
// compared whole, so a stray extra bit fails as well as a missing one.
TEST(GeneratedTables, NestedMenuWithFlags) {
    ASSERT_EQ(Table().menus.size(), 1u);
    const res::Menu& menu = Table().menus[0];
    EXPECT_EQ(menu.id, 300);
    ASSERT_EQ(menu.items.size(), 1u);
    const res::MenuItem& set = menu.items[0];
    EXPECT_STREQ(set.text, L"Set");
    EXPECT_EQ(set.flags, UINT(res::kMenuPopup));
    ASSERT_EQ(set.children.size(), 3u);
    EXPECT_STREQ(set.children[0].text, L"Previous");
    EXPECT_EQ(set.children[0].id, 4467u);
    // A separator has a null text, not an empty one, so code that reads the table must check for
    // null before using it.
    EXPECT_EQ(set.children[1].text, nullptr);
    EXPECT_EQ(set.children[1].flags, UINT(res::kMenuSeparator));
    const res::MenuItem& presets = set.children[2];
    EXPECT_EQ(presets.flags, UINT(res::kMenuPopup));
    ASSERT_EQ(presets.children.size(), 2u);
    EXPECT_EQ(presets.children[0].id, 32847u);
    EXPECT_EQ(presets.children[0].flags, UINT(res::kMenuChecked));
    EXPECT_EQ(presets.children[1].flags, UINT(res::kMenuGrayed));
}

// The bar refers to other resources by number: its menu id is that of the menu tested above, and
// subMenu counts that menu's top-level items.
TEST(GeneratedTables, MenuBarButtons) {
    ASSERT_EQ(Table().menuBars.size(), 1u);
    const res::MenuBar& bar = Table().menuBars[0];
    EXPECT_EQ(bar.id, 301);
    EXPECT_EQ(bar.menuId, 300);
    ASSERT_EQ(bar.buttons.size(), 2u);
    EXPECT_TRUE(bar.buttons[0].dropDown);
    // Index 0 is the "Set" popup, the only item at the top of menu 300.
    EXPECT_EQ(bar.buttons[0].subMenu, 0);
    EXPECT_EQ(bar.buttons[0].stringId, 400);
    EXPECT_FALSE(bar.buttons[1].dropDown);
    EXPECT_EQ(bar.buttons[1].command, 311u);  // defined as an expression over another id
    EXPECT_EQ(bar.buttons[1].stringId, 401);
}

TEST(GeneratedTables, StringsKeepEscapesAndNonAsciiText) {
    ASSERT_EQ(Table().strings.size(), 3u);
    EXPECT_STREQ(Table().strings[1].text, L"Next\tScreen \"two\"");
    EXPECT_EQ(Table().strings[2].id, 57671);
    EXPECT_STREQ(Table().strings[2].text, L"Uhr %s f\u00fcr Pocket PC\n\nZeile");
}

TEST(GeneratedTables, ImagesHoldTheFileBytes) {
    // Binary mode keeps the bytes unchanged on platforms that translate line endings.
    std::ifstream in(RC2CPP_FIXTURE_DIR "/tiny.bmp", std::ios::binary);
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function instead of a vector.
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    ASSERT_EQ(Table().bitmaps.size(), 1u);
    ASSERT_EQ(Table().icons.size(), 1u);
    EXPECT_EQ(Table().bitmaps[0].id, 169);
    EXPECT_EQ(Table().icons[0].id, 157);
    // Both entries are compared with the same file, in length and content, so an image that was
    // cut short, padded or stripped of its header would fail.
    for (const res::ImageData* image : {&Table().bitmaps[0], &Table().icons[0]}) {
        EXPECT_EQ(std::vector<uint8_t>(image->bytes.begin(), image->bytes.end()), file);
    }
}

}  // namespace
