/*
 * Exercises combo boxes from outside: taps and keys go in through the session, and the selection,
 * the text and the parent's notices are read back. A list-only box is tested for dropping,
 * choosing and folding up, and an editable one for keeping its selection in step with the typed
 * text. Change notices are counted from the parent's log, so a test clears the log where earlier
 * events must not count.
 */
#include "tests/user/ControlTestSupport.h"

namespace controls_test {
namespace {

class ComboBoxControlTest : public ControlTest {
  protected:
    HWND MakeCombo() {
        HWND combo = Create(kComboBoxClass, L"", CBS_DROPDOWNLIST, {10, 10, 130, 120}, 1070);
        for (const wchar_t* item : {L"None", L"Button 1", L"Button 2", L"Button 3"}) {
            Send(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        }
        // Setting the selection by message sends no CBN_SELCHANGE, so SelChanges() counts only
        // what the user chooses.
        Send(combo, CB_SETCURSEL, 0);
        return combo;
    }
    int SelChanges() {
        int count = 0;
        for (const Notice& n : Notices()) count += n.code == CBN_SELCHANGE;
        return count;
    }
    // The box is asked for its real rectangle because the height given at creation includes the
    // dropped list.
    RECT Box(HWND combo) { return m_session.ScreenRectOf(combo); }
};

TEST_F(ComboBoxControlTest, TapDropsTheListAndATapInItSelects) {
    HWND combo = MakeCombo();
    const RECT box = Box(combo);
    EXPECT_LT(box.bottom - box.top, 40) << "the closed box is one line high";

    Tap(60, (box.top + box.bottom) / 2);
    EXPECT_TRUE(Send(combo, CB_GETDROPPEDSTATE));
    // The row height comes from the list itself, found 4 pixels below the box while it is dropped.
    const int row = static_cast<int>(Ui([=] {
        HWND list = WindowFromPoint(POINT{60, box.bottom + 4});
        return SendMessage(list, LB_GETITEMHEIGHT, 0, 0);
    }));
    // One pixel, two whole rows and half a row down is the middle of the third row, item 2. With
    // rows of 16 that is 1 + 32 + 8 = 41 pixels below the box.
    Tap(60, box.bottom + 1 + 2 * row + row / 2);
    EXPECT_FALSE(Send(combo, CB_GETDROPPEDSTATE));
    EXPECT_EQ(Send(combo, CB_GETCURSEL), 2);
    EXPECT_EQ(SelChanges(), 1);
    wchar_t text[32] = {};
    Send(combo, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, L"Button 2");
    EXPECT_EQ(Ui([=] { return GetWindowTextLength(combo); }), 8) << "the box shows the selection";

    Tap(60, (box.top + box.bottom) / 2);
    Tap(60, box.bottom + 1 + 2 * row + row / 2);
    EXPECT_EQ(SelChanges(), 1) << "choosing the same item again is no change";
}

TEST_F(ComboBoxControlTest, TapOutsideFoldsTheListUpUnchanged) {
    HWND combo = MakeCombo();
    const RECT box = Box(combo);
    Tap(60, (box.top + box.bottom) / 2);
    // Clearing after the opening tap leaves only the outside tap to be judged. It lands on the
    // parent, yet the parent must not see it: folding the list up uses it.
    ClearLog();
    Tap(200, 300);
    EXPECT_FALSE(Send(combo, CB_GETDROPPEDSTATE));
    EXPECT_EQ(Send(combo, CB_GETCURSEL), 0);
    EXPECT_EQ(SelChanges(), 0);
    EXPECT_TRUE(Ui([] { return Log().stylus; }).empty());
}

TEST_F(ComboBoxControlTest, TheFieldOfADropDownBoxTakesTypingAndFindsTheItem) {
    HWND combo = Create(kComboBoxClass, L"", CBS_DROPDOWN, {10, 10, 130, 120}, 1088);
    for (const wchar_t* item : {L"0", L"1", L"2", L"12"})
        Send(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    Send(combo, CB_SETCURSEL, 1);
    // The text is copied into a string on the window thread, so no pointer to the local buffer
    // leaves it.
    auto text = [&] {
        return Ui([=] {
            wchar_t buffer[32] = {};
            GetWindowText(combo, buffer, 32);
            return std::wstring(buffer);
        });
    };
    Ui([=] { return SetFocus(combo); });
    ClearLog();
    // The focus selects the whole field: the first key replaces it.
    m_session.Type(L"2");
    EXPECT_EQ(text(), L"2");
    EXPECT_EQ(Send(combo, CB_GETCURSEL), 2);
    EXPECT_EQ(SelChanges(), 1);
    // A text no item has leaves no selection; backspace edits back to one.
    m_session.Type(L"9");
    EXPECT_EQ(text(), L"29");
    EXPECT_EQ(Send(combo, CB_GETCURSEL), -1);
    m_session.Type(L"\b");
    EXPECT_EQ(Send(combo, CB_GETCURSEL), 2);
    // The caret moves: "1" typed at the start makes "12".
    m_session.Key(VK_HOME);
    m_session.Type(L"1");
    EXPECT_EQ(text(), L"12");
    // The match is on the whole text: "12" is item 3, although item 1 is "1".
    EXPECT_EQ(Send(combo, CB_GETCURSEL), 3);
    m_session.Key(VK_DELETE);
    EXPECT_EQ(text(), L"1");
    // Arrows still step through the items, and the field shows each.
    m_session.Key(VK_DOWN);
    // Deleting the "2" left "1", which is item 1 again, so one step down reaches item 2.
    EXPECT_EQ(Send(combo, CB_GETCURSEL), 2);
    EXPECT_EQ(text(), L"2");
}

}  // namespace
}  // namespace controls_test
