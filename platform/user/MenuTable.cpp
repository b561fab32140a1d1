/*
 * Keeps menus in one process-wide table that maps a handle's number to the entries of that menu.
 * Build turns a menu resource into such records depth first, and the public functions look the
 * handle up again on each call. A popup entry holds its submenu's handle, so a tree of menus is
 * separate records linked by handles, which DestroyMenu follows to remove it.
 */
#include <cstdint>
#include <unordered_map>

#include "platform/user/Menu.h"

namespace user::controls {
namespace {

struct MenuData {
    std::vector<MenuEntry> entries;
};

// Handles count up and are never reused, so a destroyed menu's handle finds nothing.
struct MenuTable {
    std::unordered_map<uintptr_t, MenuData> menus;
    // Starts at 1, so a null HMENU never matches a menu.
    uintptr_t next = 1;
};

MenuTable& Table() {
    static MenuTable table;
    return table;
}

uintptr_t Key(HMENU menu) {
    return reinterpret_cast<uintptr_t>(menu);
}

MenuData* Find(HMENU menu) {
    auto it = Table().menus.find(Key(menu));
    return it == Table().menus.end() ? nullptr : &it->second;
}

HMENU NewMenu() {
    MenuTable& table = Table();
    const uintptr_t key = table.next++;
    table.menus.emplace(key, MenuData{});
    return reinterpret_cast<HMENU>(key);
}

MenuEntry MakeEntry(UINT flags, UINT_PTR idOrSubmenu, const wchar_t* text) {
    MenuEntry entry;
    // The flags must be stored first, since Popup() and Separator() below decide from them what
    // idOrSubmenu means.
    entry.flags = flags & ~static_cast<UINT>(MF_BYPOSITION);
    if (entry.Popup()) {
        entry.submenu = reinterpret_cast<HMENU>(idOrSubmenu);
    } else if (!entry.Separator()) {
        entry.id = static_cast<UINT>(idOrSubmenu);
    }
    if (text && !entry.Separator()) entry.text = text;
    return entry;
}

HMENU Build(std::span<const res::MenuItem> items) {
    HMENU menu = NewMenu();
    for (const res::MenuItem& item : items) {
        const UINT flags =
            item.flags & (MF_POPUP | MF_SEPARATOR | MF_GRAYED | MF_CHECKED | MF_DISABLED);
        // A popup item's children become a menu of their own first, and its handle then takes the
        // place of the command id.
        const UINT_PTR idOrSubmenu =
            (flags & MF_POPUP) ? reinterpret_cast<UINT_PTR>(Build(item.children)) : item.id;
        Find(menu)->entries.push_back(MakeEntry(flags, idOrSubmenu, item.text));
    }
    return menu;
}

}  // namespace

const std::vector<MenuEntry>* MenuEntries(HMENU menu) {
    MenuData* data = Find(menu);
    return data ? &data->entries : nullptr;
}

}  // namespace user::controls

using user::controls::MenuEntry;

// Builds a new set of menus on each call, so two loads of one id are destroyed separately.
HMENU LoadMenu(HINSTANCE, int id) {
    const res::Menu* menu = res::FindMenu(id);
    return menu ? user::controls::Build(menu->items) : nullptr;
}

BOOL IsMenu(HMENU menu) {
    return user::controls::Find(menu) != nullptr;
}

BOOL DestroyMenu(HMENU menu) {
    auto* data = user::controls::Find(menu);
    if (!data) return FALSE;
    // The entries are moved out and the record erased before the submenus are followed, so a menu
    // reached a second time, even through itself, is no longer found and the recursion ends.
    const std::vector<MenuEntry> entries = std::move(data->entries);
    user::controls::Table().menus.erase(user::controls::Key(menu));
    for (const MenuEntry& entry : entries) {
        if (entry.Popup()) DestroyMenu(entry.submenu);
    }
    return TRUE;
}

namespace {}  // namespace

HMENU GetSubMenu(HMENU menu, int pos) {
    const auto* entries = user::controls::MenuEntries(menu);
    if (!entries || pos < 0 || static_cast<size_t>(pos) >= entries->size()) return nullptr;
    const MenuEntry& entry = (*entries)[static_cast<size_t>(pos)];
    return entry.Popup() ? entry.submenu : nullptr;
}
