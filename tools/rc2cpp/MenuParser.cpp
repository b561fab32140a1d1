// MENU: nested POPUP blocks, MENUITEM commands and separators.
#include <strings.h>

#include "platform/kernel/Resources.h"
#include "tools/rc2cpp/Expression.h"
#include "tools/rc2cpp/ParseContext.h"

namespace rc2cpp {
namespace {

struct MenuOption {
    const char* keyword;
    unsigned flag;
};

constexpr unsigned kMenuInactive = 0x2;
constexpr MenuOption kOptions[] = {
    {"GRAYED", res::kMenuGrayed}, {"CHECKED", res::kMenuChecked}, {"INACTIVE", kMenuInactive}};

// Options follow the text or id, separated by commas or blanks.
unsigned ParseOptions(Cursor& cursor) {
    unsigned flags = 0;
    while (true) {
        bool comma = cursor.IsPunct(',');
        // The comma is looked past, not taken, until a known option is found after it. Without a
        // comma an unknown word simply ends the options, because it may begin the next item.
        size_t ahead = comma ? 1 : 0;
        const MenuOption* found = nullptr;
        for (const MenuOption& option : kOptions) {
            if (cursor.IsKeyword(option.keyword, ahead)) found = &option;
        }
        if (!found) {
            if (comma) cursor.Fail("unknown menu option " + Describe(cursor.Peek(1)));
            return flags;
        }
        if (comma) cursor.Next();
        cursor.Next();
        flags |= found->flag;
    }
}

// Declared early because ParseItem and ParseItems call each other, once per level of nested
// popups.
std::vector<MenuItemModel> ParseItems(Cursor& cursor);

MenuItemModel ParseItem(Cursor& cursor) {
    MenuItemModel item;
    if (cursor.AcceptKeyword("POPUP")) {
        item.text = cursor.ExpectString("the popup's text");
        item.flags = res::kMenuPopup | ParseOptions(cursor);
        // The nested call takes the popup's own END, so the caller's loop goes on with the next
        // sibling.
        item.children = ParseItems(cursor);
        return item;
    }
    if (!cursor.AcceptKeyword("MENUITEM")) {
        cursor.Fail("expected POPUP, MENUITEM or END, found " + Describe(cursor.Peek()));
    }
    // Tested before the text, as a separator has none; its id stays 0.
    if (cursor.AcceptKeyword("SEPARATOR")) {
        item.flags = res::kMenuSeparator;
        return item;
    }
    item.text = cursor.ExpectString("the item's text");
    if (item.text.empty()) cursor.Fail("a menu item needs a text (use MENUITEM SEPARATOR)");
    cursor.Expect(',', "between the item's text and its command");
    item.id = static_cast<unsigned>(ParseNumber(cursor, "a command id"));
    item.flags = ParseOptions(cursor);
    return item;
}

// Returns with the cursor past the block's end; an empty block gives an empty list.
std::vector<MenuItemModel> ParseItems(Cursor& cursor) {
    cursor.ExpectBegin("of the menu's items");
    std::vector<MenuItemModel> items;
    while (!cursor.IsEnd()) items.push_back(ParseItem(cursor));
    cursor.Next();
    return items;
}

}  // namespace

void ParseMenu(ParseContext& ctx, int id, const SourcePos& pos) {
    // The items are parsed in full before push_back runs, so a CompileError adds no half-read
    // menu.
    ctx.model.menus.push_back(MenuModel{id, ParseItems(ctx.cursor), pos});
}

}  // namespace rc2cpp
