// Fitting a template into less height: gaps and lists give way before rows of fixed controls.
#include <gtest/gtest.h>

#include "platform/user/DialogFit.h"
#include "platform/user/User.h"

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

int Height(const RECT& rc) {
    return rc.bottom - rc.top;
}

}  // namespace

TEST(DialogFit, WithRoomEnoughTheTemplateKeepsItsOwnLayout) {
    const VerticalFit fit(kChooserTemplate, 300);
    EXPECT_EQ(fit.DialogHeight(), 268);
    const RECT ok = fit.ItemRect(kChooser[3]);
    EXPECT_EQ(ok.top, 238);  // 144 units
    EXPECT_EQ(Height(ok), 23);
}

TEST(DialogFit, GapsAndListsGiveWayAndFixedControlsKeepTheirHeight) {
    const VerticalFit fit(kChooserTemplate, 189);
    EXPECT_EQ(fit.DialogHeight(), 189);
    const RECT field = fit.ItemRect(kChooser[0]);
    const RECT list = fit.ItemRect(kChooser[1]);
    const RECT combo = fit.ItemRect(kChooser[2]);
    const RECT ok = fit.ItemRect(kChooser[3]);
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
    const VerticalFit fit(kRowsTemplate, 190);
    int lastBottom = 0;
    for (const res::DialogItem& row : kRows) {
        const RECT rc = fit.ItemRect(row);
        EXPECT_NEAR(Height(rc), 16 * 190 / 162, 1) << row.id;
        EXPECT_GE(rc.top, lastBottom) << row.id;
        lastBottom = rc.bottom;
    }
    EXPECT_LE(lastBottom, 190);
}
