// The program's compiled resource tables: what the screens look up by id must be there, with
// the texts, commands and artwork sizes they rely on.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/user/Messages.h"
#include "res/ProgramResources.h"
#include "res/resource.h"

namespace {

// The helpers and tests below reach the tables through this reference, so ProgramResources() has
// to return a non-null pointer before anything here can run.
const res::ResourceTable& Table() {
    return *vorlix::ProgramResources();
}

// Linear search that works for any table whose entries have an `id`. If an id occurs twice, the
// first entry wins; a missing id gives null, which callers check with ASSERT_NE where they go on
// to use the entry's fields. The result points into the table itself, not to a copy.
template <typename T>
const T* Find(std::span<const T> list, int id) {
    for (const T& entry : list) {
        if (entry.id == id) return &entry;
    }
    return nullptr;
}

// An unknown id gives a marker text instead of null, so a comparison with the expected text fails
// with a readable message.
std::wstring String(int id) {
    const res::StringEntry* s = Find(Table().strings, id);
    return s ? s->text : L"<missing>";
}

// The popup that a soft key or Set button drops down.
const res::MenuItem& Popup(int menuId) {
    const res::Menu* menu = Find(Table().menus, menuId);
    EXPECT_NE(menu, nullptr) << menuId;
    // The menu is a wrapper around a single top item; the entries a user sees are that item's
    // children, which is what the callers go on to compare.
    EXPECT_EQ(menu->items.size(), 1u);
    return menu->items[0];
}

// "-" is a separator, "Settings" the shared submenu.
std::vector<std::wstring> Texts(std::span<const res::MenuItem> items) {
    std::vector<std::wstring> texts;
    // A separator has a null text, and std::wstring cannot be built from null. Writing it as "-"
    // also makes the position of each separator part of the comparison.
    for (const res::MenuItem& item : items) texts.push_back(item.text ? item.text : L"-");
    return texts;
}

// Walks the three bars with one row of expectations each: the bar's id, the menu its File button
// drops down, the command behind Next Screen and the texts of the File menu in order.
TEST(ProgramResources, SoftKeyBarsOfTheThreeScreens) {
    struct Bar {
        int id, menu;
        UINT next;
        std::vector<std::wstring> fileMenu;
    };
    const std::vector<std::wstring> common = {L"Settings", L"-", L"About", L"Help", L"-", L"Exit"};
    // Takes the head by value and appends the shared tail to that copy, so `common` stays
    // unchanged for the next row. The lap times row, for example, becomes 2 + 6 = 8 entries.
    auto with = [&](std::vector<std::wstring> head) {
        head.insert(head.end(), common.begin(), common.end());
        return head;
    };
    const Bar bars[] = {
        {60000, 60002, 312, with({L"Save timer sequence", L"Load timer sequence", L"-"})},
        {60008, 60010, 310, with({L"Save lap times", L"-"})},
        {60009, 60011, 311, common},
    };
    for (const Bar& b : bars) {
        SCOPED_TRACE(b.id);
        const res::MenuBar* bar = Find(Table().menuBars, b.id);
        // A fatal check, because the bar is dereferenced right after it; the same goes for the
        // button count before buttons[0] and buttons[1] are read.
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->menuId, b.menu);
        ASSERT_EQ(bar->buttons.size(), 2u);
        EXPECT_TRUE(bar->buttons[0].dropDown);
        EXPECT_EQ(bar->buttons[0].subMenu, 0);
        EXPECT_EQ(String(bar->buttons[0].stringId), L"File");
        EXPECT_FALSE(bar->buttons[1].dropDown);
        EXPECT_EQ(bar->buttons[1].command, b.next);
        EXPECT_EQ(String(bar->buttons[1].stringId), L"Next Screen");

        const res::MenuItem& file = Popup(b.menu);
        EXPECT_EQ(Texts(file.children), b.fileMenu);
        for (const res::MenuItem& item : file.children) {
            // The null test has to come first: separators have no text to build a string from.
            if (item.text && std::wstring(item.text) == L"Settings") {
                EXPECT_EQ(
                    Texts(item.children),
                    (std::vector<std::wstring>{L"Timers", L"Stopwatches", L"Clock", L"Buttons"}));
                std::vector<UINT> ids;
                for (const res::MenuItem& s : item.children) ids.push_back(s.id);
                // Compared as an ordered list, since the ids do not rise with the position: Timers
                // is 32800, Stopwatches 32794, Clock 32799 and Buttons 32810.
                EXPECT_EQ(ids, (std::vector<UINT>{32800, 32794, 32799, 32810}));
            }
        }
        // Holds the commands of all three File menus together. An entry missing from one menu goes
        // unnoticed in this loop, but the text comparison above has already required the exact
        // list for each bar.
        const std::map<std::wstring, UINT> commands = {{L"Save timer sequence", 32802},
                                                       {L"Load timer sequence", 32803},
                                                       {L"Save lap times", 32801},
                                                       {L"About", 32775},
                                                       {L"Help", 32795},
                                                       {L"Exit", 32778}};
        for (const res::MenuItem& item : file.children) {
            // Separators go straight to end(), and Settings is not in the map, so both are passed
            // over; Settings had its children checked above.
            auto command = item.text ? commands.find(item.text) : commands.end();
            if (command != commands.end()) {
                EXPECT_EQ(item.id, command->second);
            }
        }
    }
}

TEST(ProgramResources, ButtonSettingsBarSendsItsTwoCommands) {
    const res::MenuBar* bar = Find(Table().menuBars, 60015);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->buttons.size(), 2u);
    EXPECT_EQ(bar->buttons[0].command, 1001u);
    EXPECT_EQ(String(bar->buttons[0].stringId), L"Disable all");
    EXPECT_EQ(bar->buttons[1].command, 1002u);
    EXPECT_EQ(String(bar->buttons[1].stringId), L"Apply");
    // Neither button opens a menu, so a tap on one stands for its command alone.
    EXPECT_FALSE(bar->buttons[0].dropDown || bar->buttons[1].dropDown);
}

// Each preset item is labelled with the time it sets, so the labels are the same for all three.
TEST(ProgramResources, SetMenusOfTheThreeTimers) {
    // The order matters: the position of a label is also its offset from the menu's first preset
    // id.
    const wchar_t* labels[] = {L"00:00:15", L"00:00:20", L"00:00:30", L"00:01:00",
                               L"00:01:30", L"00:02:00", L"00:03:00", L"00:05:00",
                               L"00:10:00", L"00:15:00", L"00:20:00", L"00:30:00",
                               L"00:45:00", L"01:00:00", L"01:30:00", L"02:00:00"};
    struct SetMenu {
        int menu;
        UINT previous, zero, firstPreset;
    };
    // With 16 presets each, the three id ranges lie side by side without overlapping: 32831 to
    // 32846, 32847 to 32862 and 32863 to 32878. Adding a preset to one menu would run into the
    // next range or past the last one. Note that the menu with the lowest id, 4473, has the middle
    // range.
    const SetMenu menus[] = {
        {4473, 4467, 4464, 32847}, {4474, 4468, 4465, 32831}, {4475, 4469, 4466, 32863}};
    for (const SetMenu& m : menus) {
        SCOPED_TRACE(m.menu);
        const res::MenuItem& set = Popup(m.menu);
        // Fatal, because children 0 to 2 are read by index below.
        ASSERT_EQ(Texts(set.children),
                  (std::vector<std::wstring>{L"Previous", L"= 0", L"Presets"}));
        EXPECT_EQ(set.children[0].id, m.previous);
        EXPECT_EQ(set.children[1].id, m.zero);
        const res::MenuItem& presets = set.children[2];
        // Masked, so that other flag bits on the item do not matter here.
        EXPECT_EQ(presets.flags & res::kMenuPopup, UINT(res::kMenuPopup));
        // The loop indexes both lists with the same counter, so their lengths must agree first.
        ASSERT_EQ(presets.children.size(), std::size(labels));
        for (size_t i = 0; i < std::size(labels); ++i) {
            EXPECT_STREQ(presets.children[i].text, labels[i]);
            // In menu 4473, for example, "00:01:00" is at i = 3 and must have the id 32847 + 3 =
            // 32850.
            EXPECT_EQ(presets.children[i].id, m.firstPreset + i);
        }
    }
}

TEST(ProgramResources, DialogsTheProgramOpens) {
    struct Dialog {
        int id;
        short cx;
        const wchar_t* caption;
    };
    // The dialogs share the height, font and point size checked below; only the width and caption
    // vary, and 102 is the single narrower one.
    const Dialog dialogs[] = {{102, 135, L"Vorlix"},      {129, 145, L"Vorlix"},
                              {130, 145, L"Select File"}, {137, 145, L"Vorlix"},
                              {144, 145, L"Vorlix"},      {147, 145, L"Vorlix"},
                              {148, 145, L"Vorlix"},      {150, 145, L"Button Settings"},
                              {350, 145, L"Vorlix"},      {351, 145, L"Select File"}};
    for (const Dialog& d : dialogs) {
        SCOPED_TRACE(d.id);
        const res::DialogTemplate* t = Find(Table().dialogs, d.id);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->cx, d.cx);
        EXPECT_EQ(t->cy, 162);
        EXPECT_STREQ(t->caption, d.caption);
        EXPECT_STREQ(t->fontFace, L"System");
        EXPECT_EQ(t->fontPoints, 8);
        // Every control fits the dialog's client area.
        for (const res::DialogItem& item : t->items) {
            // Item and dialog sizes are in the same dialog units, so they compare directly.
            // Touching the edge is allowed: in a dialog 145 wide, an item at x = 100 may be up to
            // 45 wide.
            EXPECT_LE(item.x + item.cx, t->cx) << item.id;
            // A combo box's height includes its drop-down list.
            if (std::wcscmp(item.className, L"COMBOBOX") != 0) {
                EXPECT_LE(item.y + item.cy, t->cy) << item.id;
            }
        }
    }
}

// Controls that start hidden and disabled, and nothing else does.
TEST(ProgramResources, HiddenControls) {
    struct Hidden {
        int dialog;
        std::vector<int> ids;
    };
    const Hidden hidden[] = {{129, {1071}}, {144, {1099}}, {350, {1025, 1103}}};
    for (const Hidden& h : hidden) {
        const res::DialogTemplate* t = Find(Table().dialogs, h.dialog);
        ASSERT_NE(t, nullptr);
        for (const res::DialogItem& item : t->items) {
            // An id that is not listed must be visible and enabled, so the two checks below work
            // in both directions for every item of these three dialogs.
            bool expectHidden = std::find(h.ids.begin(), h.ids.end(), item.id) != h.ids.end();
            EXPECT_EQ((item.style & WS_VISIBLE) == 0, expectHidden) << h.dialog << "/" << item.id;
            EXPECT_EQ((item.style & WS_DISABLED) != 0, expectHidden) << h.dialog << "/" << item.id;
        }
    }
}

TEST(ProgramResources, AboutTextIsAFormatWithOneVersion) {
    std::wstring about = String(57671);
    // rfind with position 0 can match only at the very start, so a result of 0 means the text
    // begins with this prefix; anything else gives npos.
    EXPECT_EQ(about.rfind(L"Vorlix %s for Pocket PC\n\n", 0), 0u) << about;
    // The first and the last '%' are the same character only when there is just one. A second
    // conversion in a format string would need a second argument.
    EXPECT_EQ(about.find(L'%'), about.rfind(L'%'));  // one conversion only
}

// Pixel (x, y) of a decoded image is rgb[y * width + x].
struct BmpInfo {
    int width = 0, height = 0, bits = 0;
    std::vector<uint32_t> rgb;  // top row first, 0xRRGGBB
};

// Decodes an uncompressed 24-bit BMP with a positive height. The fields sit at fixed places in the
// header: the offset of the pixels at 10, width at 18, height at 22, bits per pixel at 28. The bit
// depth is handed back for the caller to check; the decoding itself takes three bytes per pixel
// for granted.
BmpInfo ReadBmp(std::span<const uint8_t> b) {
    // BMP fields are little-endian. Building them byte by byte avoids any dependence on alignment
    // or on the host's byte order.
    auto u32 = [&](size_t at) {
        return uint32_t(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24);
    };
    BmpInfo info;
    info.width = int(u32(18));
    info.height = int(u32(22));
    info.bits = b[28];
    // Each row is padded to a multiple of four bytes. At 18 pixels that is 54 bytes, rounded up to
    // 56; at 32 pixels the 96 bytes need no padding.
    size_t stride = (info.width * 3 + 3) & ~size_t(3);
    size_t offset = u32(10);
    // The data must end exactly with the last row: an 18 x 14 image has 56 * 14 = 784 bytes after
    // the offset.
    EXPECT_EQ(b.size(), offset + stride * info.height);
    // A positive height means the bottom row is stored first, so reading from the last stored row
    // to the first puts the top row at the front of `rgb`.
    for (int y = info.height - 1; y >= 0; --y) {
        for (int x = 0; x < info.width; ++x) {
            const uint8_t* p = &b[offset + y * stride + x * 3];
            // The stored order is blue, green, red.
            info.rgb.push_back(uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
        }
    }
    return info;
}

TEST(ProgramResources, ArtworkSizesAndTransparency) {
    struct Image {
        int id;
        bool icon;
        int width, height;
        bool magentaCorners;
    };
    const Image images[] = {{128, true, 32, 32, true},    {157, true, 32, 16, true},
                            {169, false, 100, 100, true}, {171, false, 100, 100, true},
                            {170, false, 18, 14, false},  {190, false, 18, 14, false}};
    constexpr uint32_t kMagenta = 0xFF00FF;
    for (const Image& i : images) {
        SCOPED_TRACE(i.id);
        // Icons and bitmaps are separate tables, so the flag decides where the id is looked up.
        const res::ImageData* data = Find(i.icon ? Table().icons : Table().bitmaps, i.id);
        ASSERT_NE(data, nullptr);
        BmpInfo bmp = ReadBmp(data->bytes);
        EXPECT_EQ(bmp.width, i.width);
        EXPECT_EQ(bmp.height, i.height);
        EXPECT_EQ(bmp.bits, 24);
        // The top left pixel, since the decoded rows start at the top.
        uint32_t corner = bmp.rgb[0];
        EXPECT_EQ(corner == kMagenta, i.magentaCorners);
    }
}

// The play/stop button lays the icon out as 28 x 13: the glyph must lie within that corner.
TEST(ProgramResources, PlayStopGlyphFillsOnlyTheTopLeftCorner) {
    BmpInfo bmp = ReadBmp(Find(Table().icons, 157)->bytes);
    int inside = 0;
    for (int y = 0; y < bmp.height; ++y) {
        for (int x = 0; x < bmp.width; ++x) {
            // Magenta is the background of the artwork, so any other colour counts as part of the
            // glyph.
            bool drawn = bmp.rgb[y * bmp.width + x] != 0xFF00FF;
            // In this 32 x 16 image that leaves the last 4 columns and the last 3 rows, which must
            // be background throughout.
            if (x < 28 && y < 13) {
                inside += drawn;
            } else {
                EXPECT_FALSE(drawn) << x << "," << y;
            }
        }
    }
    EXPECT_GT(inside, 60);  // a triangle and a square, not a stray pixel
}

}  // namespace
