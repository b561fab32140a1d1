#pragma once
// What a script declares, before it is written out as tables. Texts are UTF-8.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/rc2cpp/Diagnostic.h"

namespace rc2cpp {

struct ItemModel {
    std::string className;
    std::string text;
    int id = 0;
    uint32_t style = 0;
    uint32_t exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
};

struct DialogModel {
    int id = 0;
    uint32_t style = 0;
    uint32_t exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::string caption;
    std::string fontFace;
    int fontPoints = 0;
    std::vector<ItemModel> items;
    SourcePos pos;
};

// Initial data of a dialog: strings added to its list and combo boxes when it is created.
struct DialogInitItemModel {
    int control = 0;
    unsigned message = 0;  // LB_ADDSTRING or CB_ADDSTRING
    std::string text;
};

struct DialogInitModel {
    int id = 0;  // the dialog's id
    std::vector<DialogInitItemModel> items;
    SourcePos pos;
};

struct MenuItemModel {
    std::string text;  // empty for a separator
    unsigned id = 0;
    unsigned flags = 0;
    std::vector<MenuItemModel> children;
};

struct MenuModel {
    int id = 0;
    std::vector<MenuItemModel> items;
    SourcePos pos;
};

struct MenuBarButtonModel {
    unsigned command = 0;
    int stringId = 0;
    bool dropDown = false;
    int subMenu = -1;
};

struct MenuBarModel {
    int id = 0;
    int menuId = 0;
    std::vector<MenuBarButtonModel> buttons;
    SourcePos pos;
};

struct StringModel {
    int id = 0;
    std::string text;
    SourcePos pos;
};

struct ImageModel {
    int id = 0;
    std::string path;
    std::vector<uint8_t> bytes;
    SourcePos pos;
};

struct ResourceModel {
    std::vector<DialogModel> dialogs;
    std::vector<DialogInitModel> dialogInits;
    std::vector<MenuModel> menus;
    std::vector<MenuBarModel> menuBars;
    std::vector<StringModel> strings;
    std::vector<ImageModel> bitmaps;
    std::vector<ImageModel> icons;
    std::vector<std::string> filesRead;  // for the build's dependency file
};

}  // namespace rc2cpp
