/*
 * Keeps every menu in one table and implements the menu calls on top of it. A handle is a counter
 * value cast to HMENU, not a pointer, so each call looks it up and a stale handle fails cleanly.
 * Entries name their submenus by handle, which makes a menu a tree of table lookups. Locate walks
 * that tree to turn a position or a command into an entry and the menu holding it, and the calls
 * that edit or query a single item by command rely on it.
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
    // Starts at 1, so a null handle never matches a menu.
    uintptr_t next = 1;
};

MenuTable& Table() {
    static MenuTable table;
    return table;
}

uintptr_t Key(HMENU menu) {
    return reinterpret_cast<uintptr_t>(menu);
}

// The pointer survives the creation of other menus, since unordered_map doesn't move its elements,
// but not the erasing of this one.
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
    // MF_BYPOSITION says how the caller addresses an item and is no property of the entry, so it
    // isn't stored.
    entry.flags = flags & ~static_cast<UINT>(MF_BYPOSITION);
    // One parameter carries either a submenu handle or a command, depending on the flags; a
    // separator takes neither, nor any text.
    if (entry.Popup()) {
        entry.submenu = reinterpret_cast<HMENU>(idOrSubmenu);
    } else if (!entry.Separator()) {
        entry.id = static_cast<UINT>(idOrSubmenu);
    }
    if (text && !entry.Separator()) entry.text = text;
    return entry;
}

// An item by position, or by command anywhere below `menu` (submenus searched depth first).
MenuEntry* Locate(HMENU menu, UINT item, UINT flags, HMENU* owner = nullptr,
                  size_t* index = nullptr) {
    MenuData* data = Find(menu);
    if (!data) return nullptr;
    // A position counts only within `menu` itself; submenus are not entered.
    if (flags & MF_BYPOSITION) {
        if (item >= data->entries.size()) return nullptr;
        if (owner) *owner = menu;
        if (index) *index = item;
        return &data->entries[item];
    }
    for (size_t i = 0; i < data->entries.size(); ++i) {
        MenuEntry& entry = data->entries[i];
        // A popup item never matches a command itself, only what lies below it. If a command
        // occurs twice, the first one found in this order wins.
        if (entry.Popup()) {
            if (MenuEntry* found = Locate(entry.submenu, item, flags, owner, index)) return found;
        } else if (!entry.Separator() && entry.id == item) {
            // Reports the menu that really holds the item, which may be a submenu, so that callers
            // edit the right list.
            if (owner) *owner = menu;
            if (index) *index = i;
            return &entry;
        }
    }
    return nullptr;
}

HMENU Build(std::span<const res::MenuItem> items) {
    HMENU menu = NewMenu();
    for (const res::MenuItem& item : items) {
        const UINT flags =
            item.flags & (MF_POPUP | MF_SEPARATOR | MF_GRAYED | MF_CHECKED | MF_DISABLED);
        // The children become a menu of their own first, because the entry stores the resulting
        // handle.
        const UINT_PTR idOrSubmenu =
            (flags & MF_POPUP) ? reinterpret_cast<UINT_PTR>(Build(item.children)) : item.id;
        Find(menu)->entries.push_back(MakeEntry(flags, idOrSubmenu, item.text));
    }
    return menu;
}

// Returns the previous state of the `mask` bits, or -1 when there is no such item. `flags` also
// carries MF_BYPOSITION for the lookup; the mask keeps it out of the entry. Enabling a greyed item
// passes neither state bit, so both are cleared and MF_GRAYED is returned.
UINT ChangeFlags(HMENU menu, UINT item, UINT flags, UINT mask) {
    MenuEntry* entry = Locate(menu, item, flags);
    if (!entry) return static_cast<UINT>(-1);
    const UINT previous = entry->flags & mask;
    entry->flags = (entry->flags & ~mask) | (flags & mask);
    return previous;
}

}  // namespace

// Points at the live list: adding or removing items, or destroying the menu, invalidates it and
// pointers to its entries.
const std::vector<MenuEntry>* MenuEntries(HMENU menu) {
    MenuData* data = Find(menu);
    return data ? &data->entries : nullptr;
}

}  // namespace user::controls

using user::controls::MenuEntry;

HMENU CreatePopupMenu() {
    return user::controls::NewMenu();
}

HMENU LoadMenu(HINSTANCE, int id) {
    const res::Menu* menu = res::FindMenu(id);
    return menu ? user::controls::Build(menu->items) : nullptr;
}

BOOL IsMenu(HMENU menu) {
    return user::controls::Find(menu) != nullptr;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrSubmenu, const wchar_t* text) {
    // -1 becomes the largest UINT, a position past the end, which InsertMenu turns into an append.
    return InsertMenu(menu, static_cast<UINT>(-1), flags | MF_BYPOSITION, idOrSubmenu, text);
}

BOOL InsertMenu(HMENU menu, UINT pos, UINT flags, UINT_PTR idOrSubmenu, const wchar_t* text) {
    auto* data = user::controls::Find(menu);
    if (!data) return FALSE;
    MenuEntry entry = user::controls::MakeEntry(flags, idOrSubmenu, text);
    // Checked before anything is inserted, so a failed call leaves the menu unchanged.
    if (entry.Popup() && !IsMenu(entry.submenu)) return FALSE;
    // By command, the new item goes in front of the one found, in whichever submenu that is.
    if (!(flags & MF_BYPOSITION)) {
        HMENU owner = nullptr;
        size_t index = 0;
        if (!user::controls::Locate(menu, pos, flags, &owner, &index)) return FALSE;
        auto& entries = user::controls::Find(owner)->entries;
        entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(index), std::move(entry));
        return TRUE;
    }
    auto& entries = data->entries;
    const size_t at = pos >= entries.size() ? entries.size() : pos;
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
    return TRUE;
}

BOOL DestroyMenu(HMENU menu) {
    auto* data = user::controls::Find(menu);
    if (!data) return FALSE;
    // The entries are moved out and the menu erased before the submenus go. The list thus outlives
    // its menu, and a menu reachable from itself ends the recursion, as its handle is no longer
    // found.
    const std::vector<MenuEntry> entries = std::move(data->entries);
    user::controls::Table().menus.erase(user::controls::Key(menu));
    for (const MenuEntry& entry : entries) {
        if (entry.Popup()) DestroyMenu(entry.submenu);
    }
    return TRUE;
}

namespace {

BOOL Take(HMENU menu, UINT item, UINT flags, bool destroySubmenu) {
    HMENU owner = nullptr;
    size_t index = 0;
    if (!user::controls::Locate(menu, item, flags, &owner, &index)) return FALSE;
    auto& entries = user::controls::Find(owner)->entries;
    // Copied, because the erase below destroys the original while its submenu handle is still
    // needed.
    const MenuEntry entry = entries[index];
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
    if (destroySubmenu && entry.Popup()) DestroyMenu(entry.submenu);
    return TRUE;
}

}  // namespace

BOOL DeleteMenu(HMENU menu, UINT item, UINT flags) {
    return Take(menu, item, flags, true);
}
BOOL RemoveMenu(HMENU menu, UINT item, UINT flags) {
    // The submenu stays in the table, so its handle remains valid and can be attached elsewhere or
    // destroyed by the caller.
    return Take(menu, item, flags, false);
}

HMENU GetSubMenu(HMENU menu, int pos) {
    const auto* entries = user::controls::MenuEntries(menu);
    if (!entries || pos < 0 || static_cast<size_t>(pos) >= entries->size()) return nullptr;
    const MenuEntry& entry = (*entries)[static_cast<size_t>(pos)];
    return entry.Popup() ? entry.submenu : nullptr;
}

int GetMenuItemCount(HMENU menu) {
    const auto* entries = user::controls::MenuEntries(menu);
    return entries ? static_cast<int>(entries->size()) : -1;
}

// -1 stands for a popup item as well as for a bad menu or position.
UINT GetMenuItemID(HMENU menu, int pos) {
    const auto* entries = user::controls::MenuEntries(menu);
    if (!entries || pos < 0 || static_cast<size_t>(pos) >= entries->size())
        return static_cast<UINT>(-1);
    const MenuEntry& entry = (*entries)[static_cast<size_t>(pos)];
    return entry.Popup() ? static_cast<UINT>(-1) : entry.id;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    const MenuEntry* entry = user::controls::Locate(menu, item, flags);
    return entry ? entry->flags : static_cast<UINT>(-1);
}

// Without a buffer, returns the full length. Otherwise the text is cut to leave room for the
// terminator: "Open" into 3 characters stores "Op" and returns 2.
int GetMenuString(HMENU menu, UINT item, wchar_t* buffer, int bufferChars, UINT flags) {
    const MenuEntry* entry = user::controls::Locate(menu, item, flags);
    if (!entry) return 0;
    const int length = static_cast<int>(entry->text.size());
    if (!buffer || bufferChars <= 0) return length;
    const int copied = length < bufferChars - 1 ? length : bufferChars - 1;
    entry->text.copy(buffer, static_cast<size_t>(copied));
    buffer[copied] = 0;
    return copied;
}

UINT EnableMenuItem(HMENU menu, UINT id, UINT flags) {
    return user::controls::ChangeFlags(menu, id, flags, MF_GRAYED | MF_DISABLED);
}

DWORD CheckMenuItem(HMENU menu, UINT id, UINT flags) {
    return user::controls::ChangeFlags(menu, id, flags, MF_CHECKED);
}
