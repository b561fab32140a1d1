// Faults that only show once the whole script is read: an id used twice for one kind or
// within one dialog, and menu bars whose labels or drop-down menus are missing.
#include <algorithm>
#include <map>
#include <string>

#include "platform/kernel/Resources.h"
#include "tools/rc2cpp/ParseContext.h"

namespace rc2cpp {
namespace {

// Remembers the first entry seen for each id and throws at the position of the second, naming the
// line of the first. With the ids 101, 102, 101 the third entry is the one reported. The map holds
// pointers into the list, which stay valid because the list is not changed here.
template <typename T>
void CheckUnique(const std::vector<T>& list, const char* kind) {
    std::map<int, const T*> seen;
    for (const T& entry : list) {
        // When the id is already present, emplace inserts nothing and returns the existing
        // element, so it->second is the earlier definition.
        auto [it, fresh] = seen.emplace(entry.id, &entry);
        if (!fresh) {
            throw CompileError(entry.pos, std::string(kind) + " " + std::to_string(entry.id) +
                                              " is defined twice (first at line " +
                                              std::to_string(it->second->pos.line) + ")");
        }
    }
}

// Statics share -1; any other id names one control of its dialog.
void CheckControlIds(const DialogModel& dialog) {
    std::map<int, size_t> seen;
    for (size_t i = 0; i < dialog.items.size(); ++i) {
        int id = dialog.items[i].id;
        // The test for -1 comes first, so shared statics never enter the map. The error carries
        // the dialog's position, with the id in the message to find the control by.
        if (id != -1 && !seen.emplace(id, i).second) {
            throw CompileError(dialog.pos, "dialog " + std::to_string(dialog.id) + ": control id " +
                                               std::to_string(id) + " is used twice");
        }
    }
}

// The menu is looked up once, before the loop, but its absence is a fault only when a drop-down
// button needs it. A bar with plain buttons alone passes even if its menu is not defined.
void CheckMenuBar(const ResourceModel& model, const MenuBarModel& bar) {
    std::string name = "menu bar " + std::to_string(bar.id);
    auto menu = std::find_if(model.menus.begin(), model.menus.end(),
                             [&](const MenuModel& m) { return m.id == bar.menuId; });
    for (const MenuBarButtonModel& button : bar.buttons) {
        bool hasString = std::any_of(model.strings.begin(), model.strings.end(),
                                     [&](const StringModel& s) { return s.id == button.stringId; });
        if (!hasString) {
            throw CompileError(bar.pos, name + ": string " + std::to_string(button.stringId) +
                                            " is not in the string table");
        }
        if (!button.dropDown) continue;
        if (menu == model.menus.end()) {
            throw CompileError(bar.pos, name + ": menu " + std::to_string(bar.menuId) +
                                            " for its drop-down button is not defined");
        }
        // The index counts the menu's top-level items from 0, so a menu of two items accepts 0 and
        // 1, and only where that item is a popup. The range tests must stay in front of the flag
        // test, which reads the item.
        bool valid = button.subMenu >= 0 && button.subMenu < static_cast<int>(menu->items.size()) &&
                     (menu->items[button.subMenu].flags & res::kMenuPopup) != 0;
        if (!valid) {
            throw CompileError(bar.pos, name + ": menu " + std::to_string(bar.menuId) +
                                            " has no popup at index " +
                                            std::to_string(button.subMenu));
        }
    }
}

// Initial data belongs to a dialog of the script and to controls of that dialog.
void CheckDialogInit(const ResourceModel& model, const DialogInitModel& init) {
    std::string name = "initial data of dialog " + std::to_string(init.id);
    // The search stops at the first match, which is the only one because dialog ids were checked
    // for duplicates earlier.
    auto dialog = std::find_if(model.dialogs.begin(), model.dialogs.end(),
                               [&](const DialogModel& d) { return d.id == init.id; });
    if (dialog == model.dialogs.end()) throw CompileError(init.pos, name + ": no such dialog");
    for (const DialogInitItemModel& item : init.items) {
        bool found = std::any_of(dialog->items.begin(), dialog->items.end(),
                                 [&](const ItemModel& c) { return c.id == item.control; });
        if (!found) {
            throw CompileError(init.pos,
                               name + ": the dialog has no control " + std::to_string(item.control));
        }
    }
}

}  // namespace

// Duplicates are checked first, so that the later searches by id can have just one match. The
// first fault throws, so a run reports one at a time.
void CheckReferences(const ResourceModel& model) {
    CheckUnique(model.dialogs, "dialog");
    CheckUnique(model.dialogInits, "initial data of dialog");
    CheckUnique(model.menus, "menu");
    CheckUnique(model.menuBars, "menu bar");
    CheckUnique(model.strings, "string");
    CheckUnique(model.bitmaps, "bitmap");
    CheckUnique(model.icons, "icon");
    for (const DialogModel& dialog : model.dialogs) CheckControlIds(dialog);
    for (const MenuBarModel& bar : model.menuBars) CheckMenuBar(model, bar);
    for (const DialogInitModel& init : model.dialogInits) CheckDialogInit(model, init);
}

}  // namespace rc2cpp
