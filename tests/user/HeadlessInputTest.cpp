// Stylus and key routing through the headless session.
#include <gtest/gtest.h>

#include "tests/user/CoreTestSupport.h"

using namespace coretest;

namespace {

// A logged message with its coordinates unpacked, comparable so that a test can state a whole
// sequence as one expected list.
struct Stylus {
    HWND wnd;
    UINT msg;
    WPARAM keys;
    int x, y;
    bool operator==(const Stylus&) const = default;
};

// Returns the stylus messages since the last call and empties the whole log, other kinds included.
// Tests also call it just to discard what an earlier tap left behind.
std::vector<Stylus> StylusMessages(host::TestSession& session) {
    return session.RunOnWindowThread([] {
        std::vector<Stylus> out;
        for (const auto& r : Log()) {
            // The range holds the move, the left button's down and up, and its double click, which
            // have consecutive values.
            if (r.msg >= WM_MOUSEMOVE && r.msg <= WM_LBUTTONDBLCLK) {
                // These macros keep the sign, so a position left of or above the window comes out
                // negative and not as a large number.
                out.push_back({r.wnd, r.msg, r.wp, GET_X_LPARAM(r.lp), GET_Y_LPARAM(r.lp)});
            }
        }
        Log().clear();
        return out;
    });
}

struct Tree {
    HWND main, child, grandchild;
};

class HeadlessInput : public ::testing::Test {
  protected:
    // Positions are relative to the parent, so the child starts at 20,20 on the screen and the
    // grandchild at 30,30, reaching to 60,60. Messages from creating them are dropped.
    void SetUp() override {
        tree = session.RunOnWindowThread([] {
            Prepare();
            Tree t{};
            t.main = MakeWindow(0, 0, 240, 320);
            t.child = MakeWindow(20, 20, 100, 100, t.main);
            t.grandchild = MakeWindow(10, 10, 30, 30, t.child);
            Log().clear();
            return t;
        });
    }
    host::TestSession session;
    Tree tree{};
};

TEST_F(HeadlessInput, TapGoesToTheDeepestChildInClientCoordinates) {
    // The grandchild starts at 30,30, so the tap at 35,36 is 5,6 in its client area.
    session.Tap(35, 36);
    std::vector<Stylus> expected = {{tree.grandchild, WM_LBUTTONDOWN, MK_LBUTTON, 5, 6},
                                    {tree.grandchild, WM_LBUTTONUP, 0, 5, 6}};
    EXPECT_EQ(StylusMessages(session), expected);
}

TEST_F(HeadlessInput, ADisabledChildLeavesTheTapToItsParentAndADisabledTopLevelTakesNone) {
    session.RunOnWindowThread([&] { EnableWindow(tree.grandchild, FALSE); });
    session.Tap(35, 36);
    auto got = StylusMessages(session);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0].wnd, tree.child);

    // Moves the clock on so that the next tap, at the same spot, cannot pair with the last one.
    session.Advance(1000);
    session.RunOnWindowThread([&] { EnableWindow(tree.main, FALSE); });
    session.Tap(35, 36);
    EXPECT_TRUE(StylusMessages(session).empty());
}

// All three positions are relative to the grandchild that took the down: 200,300 less 30,30 gives
// 170,270, far outside its 30 by 30 area. The up carries no MK_LBUTTON because the button is
// already released.
TEST_F(HeadlessInput, TheWindowTakingTheDownGetsMovesAndTheUpWhereverTheyAre) {
    session.Down(35, 36);
    session.Move(200, 300);
    session.Up(201, 301);
    std::vector<Stylus> expected = {{tree.grandchild, WM_LBUTTONDOWN, MK_LBUTTON, 5, 6},
                                    {tree.grandchild, WM_MOUSEMOVE, MK_LBUTTON, 170, 270},
                                    {tree.grandchild, WM_LBUTTONUP, 0, 171, 271}};
    EXPECT_EQ(StylusMessages(session), expected);
}

TEST_F(HeadlessInput, ASecondTapSoonAndCloseIsADoubleTap) {
    // The cases sit on both sides of each limit: 4 pixels still pairs and 5 does not, 499 ms still
    // pairs and 500 does not.
    struct Case {
        uint32_t gapMs;
        int dx;
        UINT second;
    } cases[] = {{100, 0, WM_LBUTTONDBLCLK},
                 {100, 4, WM_LBUTTONDBLCLK},
                 {100, 5, WM_LBUTTONDOWN},
                 {499, 0, WM_LBUTTONDBLCLK},
                 {500, 0, WM_LBUTTONDOWN}};
    session.RunOnWindowThread([] { SetClassDoubleClicks(kRecorder, TRUE); });
    for (const auto& c : cases) {
        // Separates this case from the taps of the one before. The point 150,200 lies outside the
        // child, so the main window gets the taps.
        session.Advance(1000);
        session.Tap(150, 200);
        session.Advance(c.gapMs);
        // Empties the log of the first tap, so that `got[0]` is the down of the second.
        StylusMessages(session);
        session.Tap(150 + c.dx, 200);
        auto got = StylusMessages(session);
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got[0].msg, c.second) << "gap " << c.gapMs << " dx " << c.dx;
    }
    // A third tap after a double tap starts a new pair.
    session.Advance(1000);
    session.Tap(150, 200);
    session.Tap(150, 200);
    StylusMessages(session);
    session.Tap(150, 200);
    EXPECT_EQ(StylusMessages(session)[0].msg, WM_LBUTTONDOWN);

    // A class that did not ask for double taps gets two plain downs.
    session.RunOnWindowThread([] { SetClassDoubleClicks(kRecorder, FALSE); });
    session.Advance(1000);
    session.Tap(150, 200);
    StylusMessages(session);
    session.Tap(150, 200);
    EXPECT_EQ(StylusMessages(session)[0].msg, WM_LBUTTONDOWN);
}

TEST_F(HeadlessInput, ATapOnAnInactiveTopLevelWindowActivatesIt) {
    // Owned, so that it stays above the main window when that is activated.
    HWND other = session.RunOnWindowThread(
        [&] { return MakeWindow(150, 250, 50, 50, tree.main, WS_POPUP); });
    session.RunOnWindowThread([&] {
        SetActiveWindow(tree.main);
        Log().clear();
    });
    session.Tap(160, 260);
    auto activations = session.RunOnWindowThread([] { return Only(WM_ACTIVATE); });
    // The window losing activation hears of it before the one gaining it, and WA_CLICKACTIVE tells
    // a tap from activation by a program.
    ASSERT_EQ(activations.size(), 2u);
    EXPECT_EQ(activations[0].wnd, tree.main);
    EXPECT_EQ(LOWORD(activations[0].wp), WA_INACTIVE);
    EXPECT_EQ(activations[1].wnd, other);
    EXPECT_EQ(LOWORD(activations[1].wp), WA_CLICKACTIVE);
    EXPECT_EQ(session.ForegroundWindow(), other);
}

TEST_F(HeadlessInput, HotKeyComesOnDownAndAgainWithTheReleaseBitOnUp) {
    session.RunOnWindowThread([&] {
        SetFocus(tree.child);
        EXPECT_TRUE(RegisterHotKey(tree.main, 193, 0x1008, 193));
        // The combination is held: another window gets it only after it was taken away.
        EXPECT_FALSE(RegisterHotKey(tree.child, 193, 0x1008, 193));
        Log().clear();
    });
    session.KeyDown(193);
    session.KeyDown(193);  // held: the key repeats
    session.KeyUp(193);
    auto hotKeys = session.RunOnWindowThread([] { return Only(WM_HOTKEY); });
    // Two for the downs, since the repeat counts as well, and one for the up. The up's low word
    // differs from the first down's by the 0x1000 bit.
    ASSERT_EQ(hotKeys.size(), 3u);
    for (const auto& h : hotKeys) {
        EXPECT_EQ(h.wnd, tree.main);
        EXPECT_EQ(h.wp, 193u);
        EXPECT_EQ(HIWORD(h.lp), 193);
    }
    EXPECT_EQ(LOWORD(hotKeys[0].lp), 0x0008);
    EXPECT_EQ(LOWORD(hotKeys[2].lp), 0x1008);
    // While the combination is registered, the focus window sees no ordinary key-down for it.
    EXPECT_TRUE(session.RunOnWindowThread([] { return Only(WM_KEYDOWN).empty(); }));

    // Released, the key goes to the focus window as an ordinary key.
    session.RunOnWindowThread([&] {
        UnregisterHotKey(tree.main, 193);
        Log().clear();
    });
    session.Key(193);
    auto keys = session.RunOnWindowThread([] { return Only(WM_KEYDOWN); });
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].wnd, tree.child);

    // The child can take the combination only if UnregisterFunc1 really freed it from the main
    // window; a combination still held is refused, as shown above.
    EXPECT_TRUE(session.RunOnWindowThread([&] {
        RegisterHotKey(tree.main, 194, 0x1008, 194);
        UnregisterFunc1(0x1008, 194);
        return RegisterHotKey(tree.child, 194, 0x1008, 194);
    }));
}

TEST_F(HeadlessInput, TheShellKeyFilterSeesKeysFirst) {
    session.RunOnWindowThread([&] {
        SetFocus(tree.child);
        // Returning true swallows the key. R therefore leaves neither a key-down nor a key-up in
        // the log, and S leaves one of each.
        user::Hooks().keyFilter = [](unsigned vk, bool, bool) { return vk == 'R'; };
        Log().clear();
    });
    session.Key('R');
    session.Key('S');
    auto keys = session.RunOnWindowThread([] { return Only(WM_KEYDOWN); });
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].wp, static_cast<WPARAM>('S'));
    EXPECT_EQ(session.RunOnWindowThread([] { return Only(WM_KEYUP).size(); }), 1u);
}

// The window in front is an owned popup, so the close has to go from it to its owner, and it is
// the owner that must be gone afterwards.
TEST_F(HeadlessInput, TheHostCloseButtonClosesTheMainWindowOfTheFrontWindow) {
    HWND owned =
        session.RunOnWindowThread([&] { return MakeWindow(0, 0, 50, 50, tree.main, WS_POPUP); });
    session.RunOnWindowThread([&] { SetActiveWindow(owned); });
    session.Close();
    EXPECT_FALSE(session.RunOnWindowThread([&] { return IsWindow(tree.main); }));
}

}  // namespace
