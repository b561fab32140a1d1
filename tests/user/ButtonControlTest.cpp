/*
 * Tests the button window class from outside: stylus input goes in through Tap and m_session, and
 * the results are read as notices to the parent, check states, draw requests and pixels. Direct
 * API calls go through Ui, and Log holds what the parent received as well as the brush it answers
 * with. Rectangles and taps share one coordinate system, so a button at 10,10,90,40 is hit by a
 * tap at 50,25. Log keeps growing within a test, so tests clear it before a step whose notices
 * they count.
 */
#include "tests/user/ControlTestSupport.h"

namespace controls_test {
namespace {

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class ButtonControlTest : public ControlTest {};

TEST_F(ButtonControlTest, ClickOnlyWhenReleasedInside) {
    HWND button = Create(kButtonClass, L"Go", BS_PUSHBUTTON, {10, 10, 90, 40}, 101);
    Tap(50, 25);
    EXPECT_EQ(Notices(), (std::vector<Notice>{{101, BN_CLICKED, button}}));

    ClearLog();
    // The pause keeps the next press from forming a double click with the tap before.
    m_session.Advance(1000);
    m_session.Down(50, 25);
    // The pushed state follows the stylus while it is down: set inside the button, cleared at
    // 150,100, which is outside. Lifting it there must not send a click.
    EXPECT_EQ(Send(button, BM_GETSTATE) & BST_PUSHED, BST_PUSHED);
    m_session.Move(150, 100);
    EXPECT_EQ(Send(button, BM_GETSTATE) & BST_PUSHED, 0);
    m_session.Up(150, 100);
    EXPECT_TRUE(Notices().empty());
}

TEST_F(ButtonControlTest, DoubleTapIsTwoClicksAndNotifyStyleHearsTheDouble) {
    HWND plain = Create(kButtonClass, L"A", BS_PUSHBUTTON, {10, 10, 90, 40}, 1);
    HWND notify = Create(kButtonClass, L"B", BS_PUSHBUTTON | BS_NOTIFY, {10, 60, 90, 90}, 2);
    m_session.Tap(50, 25);
    m_session.Tap(50, 25);
    // Separates the two pairs of taps, so that the first tap on B starts a new series.
    m_session.Advance(1000);
    m_session.Tap(50, 75);
    m_session.Tap(50, 75);
    std::vector<Notice> clicks;
    // BS_NOTIFY also turns on focus notices, so only the two click codes are kept.
    for (const Notice& n : Notices()) {
        if (n.code == BN_CLICKED || n.code == BN_DOUBLECLICKED) clicks.push_back(n);
    }
    // Without BS_NOTIFY the second tap is just another click. With it, the second tap gives
    // BN_DOUBLECLICKED and then BN_CLICKED, which makes three notices for two taps.
    EXPECT_EQ(clicks, (std::vector<Notice>{{1, BN_CLICKED, plain},
                                           {1, BN_CLICKED, plain},
                                           {2, BN_CLICKED, notify},
                                           {2, BN_DOUBLECLICKED, notify},
                                           {2, BN_CLICKED, notify}}));
}

TEST_F(ButtonControlTest, CheckBoxesChangeTheirCheckOnlyWhenAutomatic) {
    struct Case {
        DWORD style;
        // One expected state for each tap, so the length is also the number of taps.
        std::vector<WPARAM> checksAfterTaps;
    };
    // BS_CHECKBOX leaves the change to its parent and stays unchecked, though its taps are still
    // reported. From checked, the two-state box goes back to unchecked, while BS_AUTO3STATE moves
    // on to indeterminate.
    const Case cases[] = {
        {BS_AUTOCHECKBOX, {BST_CHECKED, BST_UNCHECKED}},
        {BS_CHECKBOX, {BST_UNCHECKED, BST_UNCHECKED}},
        {BS_AUTO3STATE, {BST_CHECKED, BST_INDETERMINATE}},
    };
    int id = 10;
    for (const Case& c : cases) {
        ClearLog();
        HWND box = Create(kButtonClass, L"Check", c.style, {10, 10, 150, 30}, ++id);
        for (WPARAM expected : c.checksAfterTaps) {
            Tap(20, 20);
            EXPECT_EQ(static_cast<WPARAM>(Send(box, BM_GETCHECK)), expected) << "style " << c.style;
        }
        EXPECT_EQ(Notices().size(), c.checksAfterTaps.size()) << "every tap is a click";
        // All boxes use the same place, so each is removed before the next one is made and tapped.
        Ui([=] { DestroyWindow(box); });
    }
}

TEST_F(ButtonControlTest, TheFocusedCheckBoxAndRadioButtonFrameTheirCaption) {
    for (DWORD style : {DWORD{BS_AUTOCHECKBOX}, DWORD{BS_AUTORADIOBUTTON}}) {
        HWND box = Create(kButtonClass, L"Check", style, {10, 10, 150, 30}, 30);
        HWND other = Create(kButtonClass, L"Other", BS_PUSHBUTTON, {10, 50, 150, 70}, 31);
        // Puts the focus elsewhere first, so that the two captures show the box without and with
        // it.
        Ui([=] { return SetFocus(other); });
        const gdi::Surface before = m_session.Capture();
        Ui([=] { return SetFocus(box); });
        const gdi::Surface after = m_session.Capture();
        // Somewhere on the caption's frame (left of the text, right of the box) a pixel changes.
        int changed = 0;
        // The scan starts at x = 10 + 13 + 2 = 25 and covers y from 10 to 29, so neither the box
        // nor the other button, which starts at y = 50, is counted.
        for (int y = 10; y < 30; ++y)
            for (int x = 10 + 13 + 2; x < 150; ++x) changed += before.At(x, y) != after.At(x, y);
        // The limit leaves the exact pattern of the frame open but rejects a few stray pixels.
        EXPECT_GT(changed, 20) << "style " << style;
        Ui([=] {
            DestroyWindow(box);
            DestroyWindow(other);
        });
    }
}

TEST_F(ButtonControlTest, AutoRadioButtonUnchecksOnlyItsOwnGroup) {
    const DWORD radio = BS_AUTORADIOBUTTON;
    // A group runs from a WS_GROUP control, in creation order, to the next one: A, B and C belong
    // together, and D starts another group.
    HWND a = Create(kButtonClass, L"A", radio | WS_GROUP, {10, 10, 150, 30}, 1);
    HWND b = Create(kButtonClass, L"B", radio, {10, 40, 150, 60}, 2);
    HWND c = Create(kButtonClass, L"C", radio, {10, 70, 150, 90}, 3);
    HWND other = Create(kButtonClass, L"D", radio | WS_GROUP, {10, 100, 150, 120}, 4);
    Send(a, BM_SETCHECK, BST_CHECKED);
    Send(other, BM_SETCHECK, BST_CHECKED);

    // y = 50 is in B, which spans 40 to 60. A loses its check, while D, outside the group, keeps
    // its own.
    Tap(20, 50);
    EXPECT_EQ(Send(a, BM_GETCHECK), BST_UNCHECKED);
    EXPECT_EQ(Send(b, BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(Send(c, BM_GETCHECK), BST_UNCHECKED);
    EXPECT_EQ(Send(other, BM_GETCHECK), BST_CHECKED);

    Tap(20, 80);
    EXPECT_EQ(Send(b, BM_GETCHECK), BST_UNCHECKED);
    EXPECT_EQ(Send(c, BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(Send(c, WM_GETDLGCODE) & DLGC_RADIOBUTTON, DLGC_RADIOBUTTON);
}

TEST_F(ButtonControlTest, DefaultPushButtonFollowsItsStyle) {
    HWND button =
        Create(kButtonClass, L"", DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP, {10, 10, 90, 40}, 1);
    EXPECT_TRUE(Send(button, WM_GETDLGCODE) & DLGC_DEFPUSHBUTTON);
    // The default button has a second frame line inside the first.
    EXPECT_EQ(PixelAt(11, 20), Pixel(RGB(0, 0, 0)));

    // The TRUE asks for a redraw, which the pixel check below needs.
    Send(button, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_TRUE(Send(button, WM_GETDLGCODE) & DLGC_UNDEFPUSHBUTTON);
    EXPECT_FALSE(Send(button, WM_GETDLGCODE) & DLGC_DEFPUSHBUTTON);
    EXPECT_NE(PixelAt(11, 20), Pixel(RGB(0, 0, 0)));

    Send(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_TRUE(Send(button, WM_GETDLGCODE) & DLGC_DEFPUSHBUTTON);
    // BM_SETSTYLE may change the button's own style bits only; WS_TABSTOP from creation must
    // survive both calls.
    EXPECT_TRUE(Ui([=] { return GetWindowLong(button, GWL_STYLE); }) & WS_TABSTOP);
}

TEST_F(ButtonControlTest, OwnerDrawnButtonAsksItsParentToDraw) {
    HWND button = Create(kButtonClass, L"", BS_OWNERDRAW, {10, 10, 90, 40}, 7);
    // Fetches the newest draw request at each call, so it is called after the step it checks.
    // Calling back() on an empty list is undefined, hence the ASSERT before the first use.
    auto lastItem = [&] { return Ui([] { return Log().drawItems.back(); }); };
    ASSERT_FALSE(Ui([] { return Log().drawItems.empty(); }));
    DRAWITEMSTRUCT item = lastItem();
    EXPECT_EQ(item.CtlType, ODT_BUTTON);
    EXPECT_EQ(item.CtlID, 7u);
    EXPECT_EQ(item.hwndItem, button);
    EXPECT_NE(item.hDC, nullptr);
    // Relative to the button itself: 90 - 10 = 80 wide and 40 - 10 = 30 high.
    const RECT whole{0, 0, 80, 30};
    EXPECT_TRUE(SameRect(item.rcItem, whole));
    EXPECT_EQ(item.itemState, 0u);

    m_session.Down(50, 25);
    // Pressing the button also gives it the focus, so both flags are set. After the release only
    // the focus flag is left.
    EXPECT_EQ(lastItem().itemState, UINT{ODS_SELECTED} | UINT{ODS_FOCUS});
    m_session.Up(50, 25);
    EXPECT_EQ(lastItem().itemState, ODS_FOCUS);

    Ui([=] { EnableWindow(button, FALSE); });
    // Tests the one bit, so it does not matter whether the focus flag is still set.
    EXPECT_TRUE(lastItem().itemState & ODS_DISABLED);
}

TEST_F(ButtonControlTest, ParentColourAnswerPaintsTheBackground) {
    struct Case {
        DWORD style;
        UINT request;
    };
    // Only the push button asks with WM_CTLCOLORBTN; check box, radio button and group box ask as
    // static controls do.
    const Case cases[] = {{BS_PUSHBUTTON, WM_CTLCOLORBTN},
                          {BS_AUTOCHECKBOX, WM_CTLCOLORSTATIC},
                          {BS_AUTORADIOBUTTON, WM_CTLCOLORSTATIC},
                          {BS_GROUPBOX, WM_CTLCOLORSTATIC}};
    // Set once for all rounds, although ClearLog runs in each of them.
    Ui([] { Log().answer = CreateSolidBrush(RGB(255, 0, 0)); });
    for (const Case& c : cases) {
        ClearLog();
        HWND button = Create(kButtonClass, L"", c.style, {10, 10, 110, 60}, 1);
        EXPECT_EQ(Ui([] { return Log().colorRequests; }), std::vector<UINT>{c.request});
        // The point 100,50 is inside the control and away from its box. A group box is left out
        // because it draws a frame and caption and does not fill its inside.
        if (c.style != BS_GROUPBOX) {
            EXPECT_EQ(PixelAt(100, 50), Pixel(RGB(255, 0, 0))) << c.style;
        }
        Ui([=] { DestroyWindow(button); });
    }
}

TEST_F(ButtonControlTest, HollowBrushLeavesTheParentBackground) {
    Ui([] { Log().answer = static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH)); });
    Create(kButtonClass, L"", BS_AUTOCHECKBOX, {10, 10, 110, 60}, 1);
    // A hollow brush paints nothing, so the blue seen here is the parent's own background.
    EXPECT_EQ(PixelAt(100, 50), Pixel(RGB(0, 0, 255)));
    Ui([] { Log().answer = nullptr; });  // stock: not to be deleted
}

// A group box framing a check box, made before it as a dialog template makes them, lets a tap
// through to the box; a tap on the frame alone reaches the parent.
TEST_F(ButtonControlTest, AGroupBoxLetsTheStylusThroughToTheControlsItFrames) {
    Create(kButtonClass, L"Group", BS_GROUPBOX, {10, 10, 200, 100}, 1);
    HWND box = Create(kButtonClass, L"Box", BS_AUTOCHECKBOX, {20, 30, 150, 50}, 2);
    // 60,40 lies in both rectangles. The group box was made first and so is above the check box;
    // the tap gets through only because the group box lets hits pass.
    Tap(60, 40);
    EXPECT_EQ(Send(box, BM_GETCHECK), BST_CHECKED);
    // 100,80 is inside the group box but below the check box, which ends at y = 50, so the parent
    // is what the point finds.
    EXPECT_EQ(Ui([] { return WindowFromPoint(POINT{100, 80}); }), m_parent);
}

}  // namespace
}  // namespace controls_test
