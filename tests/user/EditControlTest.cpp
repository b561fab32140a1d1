/*
 * Drives a single-line edit control the way a user and a program would, through typed keys, taps
 * and edit messages, and checks its text, selection, change notices and caret. The fixture's
 * readers fetch text and selection through Ui, while the caret has no query here and is found by
 * looking for dark columns in a screen capture. Tests create the control first, then act on it,
 * then read it back.
 */
#include "tests/user/ControlTestSupport.h"

namespace controls_test {
namespace {

class EditControlTest : public ControlTest {
  protected:
    std::wstring Text(HWND wnd) {
        return Ui([=] {
            // The extra element makes room for the terminator that GetWindowText writes; the
            // second resize then cuts the string to the count actually copied.
            std::wstring text(static_cast<size_t>(GetWindowTextLength(wnd)) + 1, L'\0');
            text.resize(static_cast<size_t>(
                GetWindowText(wnd, text.data(), static_cast<int>(text.size()))));
            return text;
        });
    }
    std::pair<DWORD, DWORD> Selection(HWND edit) {
        return Ui([=] {
            DWORD start = 0, end = 0;
            SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                        reinterpret_cast<LPARAM>(&end));
            return std::pair{start, end};
        });
    }
    int Changes() {
        int count = 0;
        for (const Notice& n : Notices()) count += n.code == EN_CHANGE;
        return count;
    }
    // Columns of the text area that are dark over the caret's full height: the caret line.
    std::vector<int> CaretColumns(const RECT& rc) {
        const gdi::Surface shot = m_session.Capture();
        std::vector<int> columns;
        for (int x = rc.left + 1; x < rc.right - 1; ++x) {
            int run = 0, longest = 0;
            for (int y = rc.top + 1; y < rc.bottom - 1; ++y) {
                // The mask drops the top byte, so only the colour counts. A pixel that is not
                // black ends the run, which keeps separate strokes of a letter from adding up.
                run = (shot.At(x, y) & 0xFFFFFF) == 0 ? run + 1 : 0;
                longest = std::max(longest, run);
            }
            // For a box from 10 to 32 the column needs 11 black pixels in a row, more than short
            // strokes give.
            if (longest >= (rc.bottom - rc.top) / 2) columns.push_back(x);
        }
        return columns;
    }
};

TEST_F(EditControlTest, TypingAndBackspaceChangeTheTextAndNotify) {
    HWND edit = Create(kEditClass, L"", WS_BORDER, {10, 10, 200, 32}, 3);
    Tap(100, 20);
    m_session.Type(L"abc");
    m_session.Key(VK_BACK);
    EXPECT_EQ(Text(edit), L"ab");
    // Three typed characters and one backspace make one notice each.
    EXPECT_EQ(Changes(), 4);
    EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{2, 2}));

    Send(edit, EM_SETSEL, 0, 1);
    m_session.Type(L"X");
    EXPECT_EQ(Text(edit), L"Xb") << "typing replaces the selection";

    Send(edit, EM_SETREADONLY, TRUE);
    m_session.Type(L"z");
    m_session.Key(VK_BACK);
    EXPECT_EQ(Text(edit), L"Xb");
}

TEST_F(EditControlTest, SetSelectionPlacesTheCaret) {
    HWND edit = Create(kEditClass, L"/home/user/folder", WS_BORDER, {10, 10, 200, 32}, 3);
    const DWORD length = 17;
    struct Case {
        WPARAM start;
        LPARAM end;
        std::pair<DWORD, DWORD> selection;
    };
    // A start of -1 puts the caret at the end whatever the end value is, while an end of -1
    // selects from start to the end. An end past the text is cut to its length, so 3, 99 gives 3,
    // 17.
    const Case cases[] = {
        {static_cast<WPARAM>(-1), -1, {length, length}},
        {static_cast<WPARAM>(-1), 0, {length, length}},
        {length, static_cast<LPARAM>(length), {length, length}},
        {0, -1, {0, length}},
        {3, 99, {3, length}},
        {0, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        Send(edit, EM_SETSEL, c.start, c.end);
        EXPECT_EQ(Selection(edit), c.selection) << static_cast<intptr_t>(c.start) << ", " << c.end;
    }
}

TEST_F(EditControlTest, CaretAtTheEndOfALongTextStaysVisible) {
    const RECT rc{10, 10, 110, 32};
    const std::wstring path = L"/home/user/Documents/a rather long folder name/timer sequences";
    HWND edit = Create(kEditClass, path.c_str(), WS_BORDER, rc, 3);
    Ui([=] { SetFocus(edit); });
    Send(edit, EM_SETSEL, path.size(), static_cast<LPARAM>(path.size()));
    std::vector<int> caret = CaretColumns(rc);
    ASSERT_FALSE(caret.empty()) << "the caret is on screen";
    EXPECT_GT(caret.back(), rc.left + (rc.right - rc.left) / 2) << "and near the right end";

    Send(edit, EM_SETSEL, 0, 0);
    caret = CaretColumns(rc);
    ASSERT_FALSE(caret.empty());
    EXPECT_LT(caret.front(), rc.left + 6);
}

}  // namespace
}  // namespace controls_test
