// The drop-down combo box's field as text editing, without a window.
#include <gtest/gtest.h>

#include "platform/user/ComboField.h"

using user::controls::ComboField;

// The return value tells whether the text changed. The trace is "N", "No", then "xNo" with the
// caret at 1; deleting forward takes the N, and backspace takes the x before the caret.
TEST(ComboField, TypingReplacesASelectedTextAndEditsAtTheCaret) {
    ComboField f;
    f.Set(L"Button 1");
    f.SelectAll();
    EXPECT_TRUE(f.Type(L'N'));
    EXPECT_EQ(f.Text(), L"N");
    EXPECT_TRUE(f.Type(L'o'));
    f.MoveCaret(ComboField::Move::Home);
    EXPECT_TRUE(f.Type(L'x'));
    EXPECT_EQ(f.Text(), L"xNo");
    EXPECT_EQ(f.Caret(), 1u);
    EXPECT_TRUE(f.DeleteForward());
    EXPECT_EQ(f.Text(), L"xo");
    EXPECT_TRUE(f.Type(8));  // backspace
    EXPECT_EQ(f.Text(), L"o");
    EXPECT_FALSE(f.Type(8)) << "nothing before the caret";
    f.MoveCaret(ComboField::Move::End);
    EXPECT_FALSE(f.DeleteForward()) << "nothing after the caret";
    EXPECT_FALSE(f.Type(L'\t')) << "control characters are not text";
    // With everything selected, backspace clears the whole text wherever the caret was.
    f.SelectAll();
    EXPECT_TRUE(f.Type(8));
    EXPECT_EQ(f.Text(), L"");
    EXPECT_FALSE(f.AllSelected()) << "an empty field has nothing selected";
}
