#pragma once
// The program's resources as tables compiled from res/vorlix.rc. The build step that
// reads the script emits one ResourceTable; the program installs it at start-up.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/kernel/Types.h"

namespace res {

struct DialogItem {
    const wchar_t*
        className;  // "BUTTON", "STATIC", "EDIT", "LISTBOX", "COMBOBOX", or a custom class
    const wchar_t* text;
    int id;
    DWORD style;  // includes WS_CHILD | WS_VISIBLE unless the script says NOT WS_VISIBLE
    DWORD exStyle;
    short x, y, cx, cy;  // dialog units
};

struct DialogTemplate {
    int id;
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy;  // dialog units
    const wchar_t* caption;
    const wchar_t* fontFace;
    int fontPoints;
    std::span<const DialogItem> items;
};

// A string that a dialog's list or combo box receives when the dialog is created.
struct DialogInitItem {
    int control;
    UINT message;  // LB_ADDSTRING or CB_ADDSTRING
    const wchar_t* text;
};

struct DialogInit {
    int id;  // the dialog's
    std::span<const DialogInitItem> items;
};

// Menu item flags, as in a menu resource.
enum : UINT {
    kMenuPopup = 0x10,
    kMenuSeparator = 0x800,
    kMenuGrayed = 0x1,
    kMenuChecked = 0x8,
};

struct MenuItem {
    const wchar_t* text;  // nullptr for a separator
    UINT id;              // command, 0 for a popup or separator
    UINT flags;
    std::span<const MenuItem> children;  // popup only
};

struct Menu {
    int id;
    std::span<const MenuItem> items;  // top level: usually one popup whose children are the menu
};

// A soft-key bar: each button is a command or drops down submenu `subMenu` of menu `menuId`.
struct MenuBarButton {
    UINT command;
    int stringId;  // label from the string table
    bool dropDown;
    int subMenu;  // index into the bar menu's top-level items when dropDown
};

struct MenuBar {
    int id;
    int menuId;
    std::span<const MenuBarButton> buttons;
};

struct StringEntry {
    int id;
    const wchar_t* text;
};

// A bitmap or icon: the bytes of its file (BMP, 24 or 32 bits; icons use magenta as transparent).
struct ImageData {
    int id;
    std::span<const uint8_t> bytes;
};

struct ResourceTable {
    std::span<const DialogTemplate> dialogs;
    std::span<const Menu> menus;
    std::span<const MenuBar> menuBars;
    std::span<const StringEntry> strings;
    std::span<const ImageData> bitmaps;
    std::span<const ImageData> icons;
    std::span<const DialogInit> dialogInits;
};

void Install(const ResourceTable* table);
const ResourceTable* Installed();

const DialogTemplate* FindDialog(int id);
const DialogInit* FindDialogInit(int dialogId);  // nullptr when the dialog has none
const Menu* FindMenu(int id);
const MenuBar* FindMenuBar(int id);
const wchar_t* FindString(int id);  // nullptr when absent
const ImageData* FindBitmap(int id);
const ImageData* FindIcon(int id);

}  // namespace res

// The handheld's resource calls over the installed table.
int LoadString(HINSTANCE inst, UINT id, wchar_t* buffer, int bufferChars);
HINSTANCE GetModuleHandle(const wchar_t* name);  // the program's own resource module
