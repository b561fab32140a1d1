// SHMENUBAR: "menuId, count," then seven numbers per button:
// image, command, state, style, string id, 0, submenu index.
#include "tools/rc2cpp/Constants.h"
#include "tools/rc2cpp/Expression.h"
#include "tools/rc2cpp/ParseContext.h"

namespace rc2cpp {
namespace {

// The order is the script's order of the values, as the names index each button's slice;
// kFieldCount becomes 7 by standing last.
enum Field { kImage, kCommand, kState, kStyle, kString, kReserved, kSubMenu, kFieldCount };

}  // namespace

void ParseMenuBar(ParseContext& ctx, int id, const SourcePos& pos) {
    Cursor& cursor = ctx.cursor;
    cursor.ExpectBegin("of the menu bar");
    std::vector<int64_t> values;
    while (!cursor.IsEnd()) {
        if (!values.empty()) {
            cursor.Expect(',', "between the menu bar's values");
            if (cursor.IsEnd()) break;  // a comma after the last value is common
        }
        values.push_back(ParseNumber(cursor, "a menu bar value"));
    }
    cursor.Next();
    if (values.size() < 2) {
        throw CompileError(pos, "a menu bar starts with its menu id and its button count");
    }
    size_t count = static_cast<size_t>(values[1]);
    // A negative count is caught first, because count has already wrapped to a huge number. With
    // "100, 2" the list must hold 2 + 2 * 7 = 16 values, which keeps the indexing below in range.
    if (values[1] < 0 || values.size() != 2 + count * kFieldCount) {
        throw CompileError(pos, "menu bar declares " + std::to_string(values[1]) +
                                    " buttons but gives " + std::to_string(values.size() - 2) +
                                    " values (7 per button)");
    }
    MenuBarModel bar{id, static_cast<int>(values[0]), {}, pos};
    for (size_t b = 0; b < count; ++b) {
        // Button 1 starts at index 9. Image, state and the reserved value are read but not kept.
        const int64_t* f = &values[2 + b * kFieldCount];
        MenuBarButtonModel button;
        button.command = static_cast<unsigned>(f[kCommand]);
        button.stringId = static_cast<int>(f[kString]);
        button.dropDown = (static_cast<uint32_t>(f[kStyle]) & kDropDownButtonStyle) != 0;
        // The submenu number counts only for a drop-down button; otherwise -1 replaces whatever
        // the script gives.
        button.subMenu = button.dropDown ? static_cast<int>(f[kSubMenu]) : -1;
        bar.buttons.push_back(button);
    }
    ctx.model.menuBars.push_back(std::move(bar));
}

}  // namespace rc2cpp
