// Fitting a template into less height: gaps and lists give way before rows of fixed controls.
#include <gtest/gtest.h>

#include "platform/user/DialogFit.h"
#include "platform/user/User.h"

using user::detail::FitTemplate;
using user::detail::FitTemplateOf;
using user::detail::VerticalFit;

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// A field, a list, a row of buttons: 162 units, 268 pixels where nothing needs to fit.
constexpr res::DialogItem kChooser[] = {
    {L"EDIT", L"", 10, kChild, 0, 2, 3, 141, 12},
    {L"LISTBOX", L"", 11, kChild, 0, 2, 19, 141, 110},
    {L"COMBOBOX", L"", 12, kChild, 0, 2, 131, 60, 80},  // 12 units closed, the rest is its list
    {L"BUTTON", L"OK", 1, kChild, 0, 18, 144, 50, 14},
};
constexpr res::DialogTemplate kChooserTemplate{1,   WS_POPUP,   0,         0, 0,       145,
                                               162, L"Chooser", L"Tahoma", 8, kChooser};
// Nine rows of 16 units: too little gap to give 78 pixels.
constexpr res::DialogItem kRows[] = {
    {L"BUTTON", L"", 1, kChild, 0, 0, 0, 100, 16},
    {L"BUTTON", L"", 2, kChild, 0, 0, 18, 100, 16},
    {L"BUTTON", L"", 3, kChild, 0, 0, 36, 100, 16},
    {L"BUTTON", L"", 4, kChild, 0, 0, 54, 100, 16},
    {L"BUTTON", L"", 5, kChild, 0, 0, 72, 100, 16},
    {L"BUTTON", L"", 6, kChild, 0, 0, 90, 100, 16},
    {L"BUTTON", L"", 7, kChild, 0, 0, 108, 100, 16},
    {L"BUTTON", L"", 8, kChild, 0, 0, 126, 100, 16},
    {L"BUTTON", L"", 9, kChild, 0, 0, 144, 100, 16},
};
constexpr res::DialogTemplate kRowsTemplate{2,   WS_POPUP, 0,         0, 0,    145,
                                            162, L"Rows",  L"Tahoma", 8, kRows};

// A group box whose first control sits just under its caption, below a fixed button.
constexpr res::DialogItem kGroup[] = {
    {L"BUTTON", L"Colour", 1, kChild, 0, 29, 11, 80, 14},
    {L"BUTTON", L"Only this", 2, kChild | BS_GROUPBOX, 0, 9, 27, 119, 40},
    {L"BUTTON", L"Inside", 3, kChild | BS_AUTOCHECKBOX, 0, 16, 38, 71, 10},
    {L"BUTTON", L"", 4, kChild | BS_GROUPBOX, 0, 9, 80, 119, 40},  // no caption
    {L"BUTTON", L"Inside too", 5, kChild | BS_AUTOCHECKBOX, 0, 16, 84, 71, 10},
};
constexpr res::DialogTemplate kGroupTemplate{3,   WS_POPUP, 0,         0, 0,     145,
                                             162, L"Group", L"Tahoma", 8, kGroup};
constexpr int kCaptionPixels = 13;

// A template's fit, with its items' rectangles by their place in the template.
struct Fitted {
    Fitted(const res::DialogTemplate& tmpl, int room)
        : items(FitTemplateOf(tmpl, kCaptionPixels)), fit(items, room) {}
    RECT Item(size_t i) const { return fit.ItemRect(items.items[i]); }
    FitTemplate items;
    VerticalFit fit;
};

int Height(const RECT& rc) {
    return rc.bottom - rc.top;
}

}  // namespace

TEST(DialogFit, WithRoomEnoughTheTemplateKeepsItsOwnLayout) {
    const Fitted chooser(kChooserTemplate, 300);
    EXPECT_EQ(chooser.fit.DialogHeight(), 268);
    const RECT ok = chooser.Item(3);
    EXPECT_EQ(ok.top, 238);  // 144 units
    EXPECT_EQ(Height(ok), 23);
}

TEST(DialogFit, GapsAndListsGiveWayAndFixedControlsKeepTheirHeight) {
    const Fitted chooser(kChooserTemplate, 189);
    EXPECT_EQ(chooser.fit.DialogHeight(), 189);
    const RECT field = chooser.Item(0);
    const RECT list = chooser.Item(1);
    const RECT combo = chooser.Item(2);
    const RECT ok = chooser.Item(3);
    EXPECT_NEAR(Height(field), 20, 1);
    EXPECT_NEAR(Height(ok), 23, 1);
    EXPECT_LT(Height(list), 182);  // 110 units
    EXPECT_GT(Height(list), 60);
    // The combo box keeps the height of its list; it closes itself to its field.
    EXPECT_EQ(Height(combo), 132);
    // Still in order, and all inside the room.
    EXPECT_LE(field.bottom, list.top);
    EXPECT_LE(list.bottom, combo.top);
    EXPECT_LE(combo.top + 20, ok.top);
    EXPECT_LE(ok.bottom, 189);
}

TEST(DialogFit, WhenGapsAreNotEnoughEverythingShrinksAlike) {
    const Fitted rows(kRowsTemplate, 190);
    int lastBottom = 0;
    for (size_t i = 0; i < std::size(kRows); ++i) {
        const RECT rc = rows.Item(i);
        EXPECT_NEAR(Height(rc), 16 * 190 / 162, 1) << i;
        EXPECT_GE(rc.top, lastBottom) << i;
        lastBottom = rc.bottom;
    }
    EXPECT_LE(lastBottom, 190);
}

TEST(DialogFit, AGroupBoxFrameGivesWayButItsCaptionLineStaysClear) {
    const Fitted natural(kGroupTemplate, 300);
    const Fitted squeezed(kGroupTemplate, 150);
    const RECT button = squeezed.Item(0);
    const RECT group = squeezed.Item(1);
    const RECT inside = squeezed.Item(2);
    EXPECT_GE(inside.top - group.top, kCaptionPixels);
    // Everything else about the group still gives way: the gap above it and its frame.
    EXPECT_LT(group.top - button.bottom, natural.Item(1).top - natural.Item(0).bottom);
    EXPECT_LT(Height(group), Height(natural.Item(1)));
    EXPECT_LT(inside.top - group.top, natural.Item(2).top - natural.Item(1).top);
    // A group box without a caption keeps no line free.
    EXPECT_LT(squeezed.Item(4).top - squeezed.Item(3).top, kCaptionPixels / 2);
}
