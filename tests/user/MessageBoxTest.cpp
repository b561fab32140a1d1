/*
 * Drives MessageBox from outside while its modal loop runs: a test opens the box, taps a button or
 * presses a key, and reads the recorded answer back. Show clears one static record and starts the
 * box through StartModal, which must come back while the box is still open. The record is filled
 * in only once MessageBox returns, so the same flag shows both that a box is up and that it has
 * closed.
 */
#include "tests/user/ControlTestSupport.h"

namespace controls_test {
namespace {

// An open box is told from a closed one by returned, not by result: 0 is also what MessageBox
// gives when it fails.
struct Shown {
    int result = 0;
    bool returned = false;
};
Shown& Box() {
    static Shown shown;
    return shown;
}

class MessageBoxTest : public ControlTest {
  protected:
    void Show(const wchar_t* text, const wchar_t* caption, UINT type) {
        // Cleared before each box, or the returned flag of the previous case would make a box that
        // has just opened look closed.
        Box() = Shown{};
        // A local copy, so that the lambda carries the handle itself and not a pointer to the
        // fixture.
        HWND owner = m_parent;
        StartModal([=] {
            Box().result = MessageBox(owner, text, caption, type);
            Box().returned = true;
        });
    }
    HWND Front() {
        return Ui([] { return GetActiveWindow(); });
    }
    Shown Result() {
        return Ui([] { return Box(); });
    }
};

TEST_F(MessageBoxTest, AnswersPerButtonKind) {
    struct Case {
        UINT type;
        int tapped;  // 0: a key instead
        unsigned key;
        int expected;
    };
    // Return follows the default button, which MB_DEFBUTTON2 moves from Yes to No. Escape must
    // answer even where there is no Cancel button: IDOK in an MB_OK box, IDNO in a Yes/No box.
    const Case cases[] = {
        {MB_OK, IDOK, 0, IDOK},
        {MB_OK, 0, VK_RETURN, IDOK},
        {MB_OK, 0, VK_ESCAPE, IDOK},
        {MB_OKCANCEL, IDCANCEL, 0, IDCANCEL},
        {MB_OKCANCEL, 0, VK_RETURN, IDOK},
        {MB_OKCANCEL, 0, VK_ESCAPE, IDCANCEL},
        {MB_YESNO, IDYES, 0, IDYES},
        {MB_YESNO, IDNO, 0, IDNO},
        {MB_YESNO, 0, VK_RETURN, IDYES},
        {MB_YESNO, 0, VK_ESCAPE, IDNO},
        {MB_YESNO | MB_DEFBUTTON2, 0, VK_RETURN, IDNO},
    };
    for (const Case& c : cases) {
        Show(L"Sure?", L"Vorlix", c.type | MB_ICONQUESTION);
        HWND box = Front();
        // If the parent were still active, no box would have opened and the key below would go to
        // the wrong window.
        ASSERT_NE(box, m_parent);
        ASSERT_FALSE(Result().returned);
        if (c.tapped) {
            ASSERT_TRUE(m_session.TapControl(box, c.tapped))
                << "type " << c.type << " has " << c.tapped;
        } else {
            m_session.Key(c.key);
        }
        ASSERT_TRUE(Result().returned) << "type " << c.type;
        EXPECT_EQ(Result().result, c.expected)
            << "type " << c.type << " tap " << c.tapped << " key " << c.key;
        m_session.Advance(1000);
    }
}

TEST_F(MessageBoxTest, IsCentredModalAndCarriesTheCaption) {
    Show(L"Cannot change timer settings while any timers are active", L"Timers",
         MB_OK | MB_ICONEXCLAMATION);
    HWND box = Front();
    HWND owner = m_parent;
    EXPECT_EQ(Ui([=] { return GetParent(box); }), owner);
    EXPECT_FALSE(Ui([=] { return IsWindowEnabled(owner); }));
    EXPECT_EQ(m_session.FindWindowByTitle(L"Timers"), box);
    EXPECT_TRUE(Ui(
        [=] { return GetDlgItem(box, IDCANCEL) == nullptr && GetDlgItem(box, IDOK) != nullptr; }));
    const RECT rc = m_session.ScreenRectOf(box);
    // left + right is twice the centre, so 240 puts it at x = 120. The one pixel of tolerance is
    // for odd sizes: a box from 69 to 170 sums to 239.
    EXPECT_LE(std::abs((rc.left + rc.right) - 240), 1);
    EXPECT_LE(std::abs((rc.top + rc.bottom) - 320), 1);

    m_session.Key(VK_RETURN);
    EXPECT_TRUE(Result().returned);
    EXPECT_TRUE(Ui([=] { return IsWindowEnabled(owner); }));
    EXPECT_FALSE(Ui([=] { return IsWindow(box); }));
    EXPECT_EQ(Front(), m_parent);
}

TEST_F(MessageBoxTest, IconGlyphFollowsTheKind) {
    struct Case {
        UINT icon;
        COLORREF atGlyph;
    };
    // The row without an icon expects the plain window colour at the same spot, which shows that
    // the other two colours come from the glyph.
    const Case cases[] = {
        {MB_ICONSTOP, RGB(204, 0, 0)},
        {MB_ICONEXCLAMATION, RGB(255, 204, 0)},
        {0, GetSysColor(COLOR_WINDOW)},
    };
    for (const Case& c : cases) {
        Show(L"error creating or opening key", L"Vorlix", MB_OK | c.icon);
        const RECT rc = m_session.ScreenRectOf(Front());
        // Inside the glyph, clear of its cross or mark: 8 px in from the box's corner.
        EXPECT_EQ(PixelAt(rc.left + 8 + 6, rc.top + 8 + 19), Pixel(c.atGlyph)) << "icon " << c.icon;
        m_session.Key(VK_RETURN);
        ASSERT_TRUE(Result().returned);
    }
}

}  // namespace
}  // namespace controls_test
