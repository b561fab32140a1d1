// The timers screen's own controls as a user sees them: the faces of the bitmap push buttons,
// their menu and default-button handling, double taps, and the alarm boxes' colour.
#include <string>

#include "app/AppGlobals.h"
#include "app/Settings.h"
#include "platform/gdi/Png.h"
#include "platform/user/User.h"
#include "res/resource.h"
#include "tests/program/ProgramFixture.h"
#include "timers/TimerState.h"

namespace {

constexpr uint32_t kBlack = 0x000000;
// Anti-aliased captions may move a little between font builds; shapes may not.
constexpr int kFaceTolerance = 8;

// A COLORREF (red in the low byte) as a screen pixel (red in the high byte).
uint32_t Pixel(COLORREF c) {
    return (uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) | GetBValue(c);
}

gdi::Surface Crop(const gdi::Surface& screen, const RECT& rc) {
    gdi::Surface part(rc.right - rc.left, rc.bottom - rc.top);
    for (int y = 0; y < part.Height(); ++y)
        for (int x = 0; x < part.Width(); ++x) part.Set(x, y, screen.At(rc.left + x, rc.top + y));
    return part;
}

}  // namespace

class ControlsTest : public ProgramTest {
  protected:
    gdi::Surface Face(int id) {
        return Crop(Session().Capture(),
                    Session().ScreenRectOf(Session().DialogItem(MainWindow(), id)));
    }
    void ExpectFace(int id, const std::string& golden) {
        const auto result = gdi::CompareWithGolden(
            Face(id), std::string(VORLIX_SOURCE_DIR) + "/tests/program/golden/" + golden + ".png",
            kFaceTolerance);
        EXPECT_TRUE(result.matched) << golden << ": " << result.message;
    }
    // The black frame of a default or focused button around its 3-D border.
    bool Framed(int id) {
        const gdi::Surface face = Face(id);
        return face.At(face.Width() / 2, 0) == kBlack && face.At(0, face.Height() / 2) == kBlack;
    }
    // The top edge of the 3-D border: shadow when sunken (pressed), highlight when raised.
    bool Sunken(int id) {
        const gdi::Surface face = Face(id);
        const int inset = Framed(id) ? 1 : 0;
        const uint32_t edge = face.At(face.Width() / 2, inset);
        const uint32_t shadow =
            Session().RunOnWindowThread([] { return Pixel(GetSysColor(COLOR_BTNSHADOW)); });
        const uint32_t highlight =
            Session().RunOnWindowThread([] { return Pixel(GetSysColor(COLOR_BTNHIGHLIGHT)); });
        EXPECT_TRUE(edge == shadow || edge == highlight)
            << std::hex << edge << " on " << std::dec << id;
        return edge == shadow;
    }
    bool TimerRunning(int index) {
        return Session().RunOnWindowThread([index] { return g_aTimers[index]->Running(); });
    }
};

TEST_F(ControlsTest, ButtonFacesIdlePressedDisabledAndWithIcon) {
    Start();
    ExpectFace(IDC_START2, "start_idle_default");
    ExpectFace(IDC_ALARM2, "alarm_idle");
    ExpectFace(IDC_PLAY2, "play_idle");
    EXPECT_TRUE(Framed(IDC_START2));
    EXPECT_FALSE(Framed(IDC_ALARM2));

    const auto centre = Session().ControlCenter(MainWindow(), IDC_START3);
    ASSERT_TRUE(centre.has_value());
    Session().Down(centre->x, centre->y);
    ExpectFace(IDC_START3, "start_pressed");
    EXPECT_TRUE(Sunken(IDC_START3));
    Session().Up(centre->x, centre->y);
    EXPECT_FALSE(Sunken(IDC_START3));
    EXPECT_TRUE(TimerRunning(2));

    // "Set" is disabled while its timer runs; its caption is embossed.
    ExpectFace(IDC_SET3, "set_disabled");
}

TEST_F(ControlsTest, SetDrawsPressedWhileItsMenuIsOpenAndNotAfter) {
    Start();
    EXPECT_FALSE(Sunken(IDC_SET2));
    TapControl(IDC_SET2);
    EXPECT_TRUE(Sunken(IDC_SET2));
    ASSERT_TRUE(ChooseMenuItem(L"= 0"));
    EXPECT_FALSE(Sunken(IDC_SET2));
    EXPECT_EQ(TimerText(1), L"00:00:00");

    Session().Advance(600);
    TapControl(IDC_SET2);
    EXPECT_TRUE(Sunken(IDC_SET2));
    Session().Key(VK_ESCAPE);
    EXPECT_FALSE(Sunken(IDC_SET2));
    EXPECT_EQ(TimerText(1), L"00:00:00");
}

TEST_F(ControlsTest, MovingTheDefaultAwayAndBackKeepsTheOwnerDrawnFaceAndItsFrame) {
    Start();
    HWND main = MainWindow();
    auto setDefault = [&](int id) {
        Session().RunOnWindowThread([&] { SendMessage(main, DM_SETDEFID, id, 0); });
    };
    auto dlgCode = [&](int id) {
        return Session().RunOnWindowThread([&] {
            return SendMessage(GetDlgItem(main, id), WM_GETDLGCODE, 0, 0) &
                   (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON);
        });
    };
    // Start 1 holds the focus, which frames it whatever its style; Start 2 shows the default frame
    // alone.
    setDefault(IDC_START2);
    EXPECT_TRUE(Framed(IDC_START2));
    setDefault(IDC_ALARM2);
    EXPECT_FALSE(Framed(IDC_START2));
    EXPECT_EQ(dlgCode(IDC_START2), DLGC_UNDEFPUSHBUTTON);
    EXPECT_TRUE(Framed(IDC_ALARM2));
    EXPECT_EQ(dlgCode(IDC_ALARM2), DLGC_DEFPUSHBUTTON);
    EXPECT_FALSE(Sunken(IDC_ALARM2));  // still our 3-D face, not a standard push button's
    setDefault(IDC_START2);
    EXPECT_FALSE(Framed(IDC_ALARM2));
    EXPECT_EQ(dlgCode(IDC_ALARM2), DLGC_UNDEFPUSHBUTTON);
    EXPECT_EQ(dlgCode(IDC_START2), DLGC_DEFPUSHBUTTON);
    ExpectFace(IDC_START2, "start_idle_default");
    ExpectFace(IDC_ALARM2, "alarm_idle");
    // The other default-style buttons kept their frames.
    EXPECT_TRUE(Framed(IDC_SET2));
    EXPECT_TRUE(Framed(IDC_START3));
}

TEST_F(ControlsTest, ADoubleTapOnStartIsTwoPresses) {
    Start();
    HWND main = MainWindow();
    ASSERT_TRUE(Session().TapControl(main, IDC_START1));
    EXPECT_TRUE(TimerRunning(0));
    Session().Advance(200);
    ASSERT_TRUE(Session().TapControl(main, IDC_START1));
    EXPECT_FALSE(TimerRunning(0));
    EXPECT_EQ(ControlText(main, IDC_START1), L"Start");
}

TEST_F(ControlsTest, TheAlarmBoxIsPaintedInTheTimerColourAndFollowsAChange) {
    Start();
    HWND main = MainWindow();
    // A point of the box's own area beside its square (the square sits at the left).
    auto boxPixel = [&] {
        const RECT rc = Session().ScreenRectOf(Session().DialogItem(main, IDC_ALARM_ON1));
        EXPECT_GT(rc.right - rc.left, 13 + 1);
        return Session().Capture().At(rc.right - 1, (rc.top + rc.bottom) / 2);
    };
    const uint32_t initial = Session().RunOnWindowThread([] { return Pixel(TimerColour()); });
    EXPECT_EQ(boxPixel(), initial);

    Session().RunOnWindowThread([&] {
        TimerRColor = 200;
        TimerGColor = 40;
        TimerBColor = 30;
        RebuildBrushes();
        InvalidateRect(main, nullptr, TRUE);
    });
    EXPECT_EQ(boxPixel(), 0xC8281Eu);
    // Ticking the box repaints it alone, with its own brush.
    TapControl(IDC_ALARM_ON1);
    ASSERT_EQ(Session().RunOnWindowThread([] { return g_aTimers[0]->bAlarmSet; }), 1);
    EXPECT_EQ(boxPixel(), 0xC8281Eu);
}

TEST_F(ControlsTest, ADisabledButtonPassesTheFocusToTheNextTabItem) {
    // The end of a sequence of two disables timer 2's Start button, which has the focus.
    WriteRegistry(
        "\"bSequentialTimers\"=hex(4):01\n\"nMin1\"=dword:00000000\n\"nSecs1\"=dword:00000002\n"
        "\"nMin2\"=dword:00000000\n\"nSecs2\"=dword:00000003\n");
    host::TestSession::Options square;
    square.screenHeight = 240;
    Start(square);
    HWND main = MainWindow();
    TapControl(IDC_START1);
    Session().Advance(2000);
    HWND start2 = Session().DialogItem(main, IDC_START2);
    ASSERT_EQ(Session().RunOnWindowThread([] { return GetFocus(); }), start2);
    Session().Advance(3000);
    ASSERT_FALSE(ControlEnabled(main, IDC_START2));
    HWND focus = Session().RunOnWindowThread([] { return GetFocus(); });
    ASSERT_NE(focus, nullptr);
    EXPECT_NE(focus, start2);
    EXPECT_TRUE(Session().RunOnWindowThread(
        [&] { return IsChild(main, focus) && IsWindowEnabled(focus) && IsWindowVisible(focus); }));
}

// A focused alarm box, no larger than its box, shows its focus inside the box.
TEST_F(ControlsTest, TheFocusedAlarmBoxShowsItsFocus) {
    Start();
    ExpectFace(IDC_ALARM_ON2, "alarm_box_unfocused");
    HWND box = Session().DialogItem(MainWindow(), IDC_ALARM_ON2);
    Session().RunOnWindowThread([&] { SetFocus(box); });
    Session().Advance(100);
    ExpectFace(IDC_ALARM_ON2, "alarm_box_focused");
}
