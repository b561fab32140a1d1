/*
 * Checks what happens to the whole screen: rotation by key or by host request, and the wait
 * cursor. Rotation is followed from the input event to the new screen size, the message the
 * program's window receives and the places of both bars. The cursor is judged by the shell's state
 * together with a pixel at the centre of the screen.
 */
#include "ShellFixture.h"

namespace shelltest {
namespace {

TEST_F(ShellTest, CtrlRRotatesTheScreenAndTheBarsFollow) {
    HWND screen = CreateScreen(L"Timers");
    HWND bar = CreateBar(screen, kBarSingle);
    // Ctrl has to be down while R is struck, and is released afterwards so that it does not affect
    // later input.
    session->KeyDown(VK_CONTROL);
    session->Key('R');
    session->KeyUp(VK_CONTROL);

    EXPECT_EQ(session->RunOnWindowThread([] { return user::ScreenWidth(); }), 320);
    EXPECT_EQ(session->RunOnWindowThread([] { return user::ScreenHeight(); }), 240);
    const std::vector<WPARAM> changes = ReceivedBy(screen).settingChanges;
    // One rotation must tell the window exactly once.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], 0x3002u);
    EXPECT_TRUE(ReceivedBy(screen).commands.empty()) << "the key reached the program";

    const RECT barRect = RectOf(bar);
    // The bar stays at the bottom edge, which has moved from 320 up to 240.
    EXPECT_EQ(barRect.bottom, 240);
    EXPECT_EQ(barRect.right, 320);
    const RECT navRect =
        RectOf(session->RunOnWindowThread([] { return shell::NavigationBar().window; }));
    EXPECT_EQ(navRect.right, 320);

    // The host's own rotate request turns it back.
    session->Send({{host::InputEvent::Kind::Rotate}});
    EXPECT_EQ(session->RunOnWindowThread([] { return user::ScreenWidth(); }), 240);
    EXPECT_EQ(RectOf(bar).bottom, 320);
}

TEST_F(ShellTest, SquareScreenStaysSquare) {
    host::TestSession::Options square;
    // Width and height are both 240, so swapping them changes nothing.
    square.screenHeight = 240;
    Restart(square);
    session->Send({{host::InputEvent::Kind::Rotate}});
    EXPECT_EQ(session->RunOnWindowThread([] { return user::ScreenWidth(); }), 240);
    EXPECT_EQ(session->RunOnWindowThread([] { return user::ScreenHeight(); }), 240);
}

TEST_F(ShellTest, WaitCursorShowsAtTheCentreWhileSet) {
    CreateScreen(L"Timers");
    const uint32_t before = PixelAt(120, 160);
    session->RunOnWindowThread([] { SetCursor(LoadCursor(nullptr, IDC_WAIT)); });
    EXPECT_TRUE(session->RunOnWindowThread([] { return shell::WaitCursorVisible(); }));
    EXPECT_NE(PixelAt(120, 160), before);
    session->RunOnWindowThread([] { SetCursor(nullptr); });
    EXPECT_FALSE(session->RunOnWindowThread([] { return shell::WaitCursorVisible(); }));
    // The pixel under the cursor must come back exactly, not just change again.
    EXPECT_EQ(PixelAt(120, 160), before);
}

}  // namespace
}  // namespace shelltest
