/*
 * Puts notification bubbles on the simulated screen and checks what they show, where they sit and
 * how they go away. Add() posts one through SHNotificationAdd and Bubbles() reads back what the
 * shell is showing, both on the session's window thread. Taps, elapsed time and
 * SHNotificationRemove then take bubbles down, while the fixture's window log tells which commands
 * reached the sink.
 */
#include <algorithm>

#include "ShellFixture.h"
#include "platform/gdi/DeviceContext.h"

namespace shelltest {
namespace {

std::vector<shell::ShownBubble> Bubbles(host::TestSession& session) {
    return session.RunOnWindowThread([] { return shell::ShownBubbles(); });
}

// The lambda captures the arguments by reference, which works because the call waits for its
// result. Everything but the id, title, sink and icon is the same for each bubble; without a sink,
// no window is told about the soft keys.
LRESULT Add(host::TestSession& session, DWORD id, const wchar_t* title, HWND sink = nullptr,
            HICON icon = nullptr) {
    return session.RunOnWindowThread([&] {
        SHNOTIFICATIONDATA data{};
        data.cbStruct = kNotificationDataSize;
        data.dwID = id;
        data.npPriority = SHNP_INFORM;
        // In seconds, so the bubble is due to leave 15000 ms after it was added.
        data.csDuration = 15;
        data.grfFlags = 256;
        data.hwndSink = sink;
        data.hicon = icon;
        data.pszHTML = L"Timer #1 has completed";
        data.pszTitle = title;
        data.rgskn[0] = {L"Dismiss", {1003, SHNSKF_DISMISS}};
        data.rgskn[1] = {L"Hide Me", {1004, SHNSKF_HIDE}};
        return SHNotificationAdd(&data);
    });
}

TEST_F(ShellTest, BubbleShowsTitleBodyAndSoftKeysThenLeavesAfterItsDuration) {
    HWND screen = CreateScreen(L"Timers");
    CreateBar(screen, kBarWithMenu);
    ASSERT_EQ(Add(*session, 1, L"Vorlix Alarm #1"), SHN_OK);
    std::vector<shell::ShownBubble> shown = Bubbles(*session);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, L"Vorlix Alarm #1");
    EXPECT_EQ(shown[0].body, L"Timer #1 has completed");
    EXPECT_EQ(shown[0].softKeys[0], L"Dismiss");
    EXPECT_EQ(shown[0].softKeys[1], L"Hide Me");
    // The soft keys sit where the bar is, and the bubble is what a tap there reaches.
    EXPECT_EQ(shown[0].softKeyRects[0].bottom, 320);
    EXPECT_EQ(shown[0].softKeyRects[0].top, 320 - shell::kBarHeight);
    const POINT key = Centre(shown[0].softKeyRects[0]);
    EXPECT_EQ(session->RunOnWindowThread([&] { return WindowFromPoint(key); }), shown[0].window);

    // Steps to either side of the 15 seconds: at 14.9 s the bubble must still be there, at 15.1 s
    // it must be gone.
    session->Advance(14900);
    EXPECT_EQ(Bubbles(*session).size(), 1u);
    session->Advance(200);
    EXPECT_TRUE(Bubbles(*session).empty());
    // Running out of time is not a key press, and this bubble had no sink anyway.
    EXPECT_TRUE(ReceivedBy(screen).commands.empty());
}

TEST_F(ShellTest, BubbleSoftKeysCloseItAndTellTheSink) {
    HWND sink = CreateScreen(L"Timers");
    for (int key : {0, 1}) {
        ASSERT_EQ(Add(*session, 2, L"Vorlix Alarm #2", sink), SHN_OK);
        // at(0) throws if no bubble is shown, so the test stops there instead of tapping at a
        // meaningless point.
        const POINT at = Centre(Bubbles(*session).at(0).softKeyRects[key]);
        session->Tap(at.x, at.y);
        EXPECT_TRUE(Bubbles(*session).empty()) << "soft key " << key;
        session->Advance(600);
    }
    // Both kinds of key, dismiss and hide, close the bubble and send their own command, in the
    // order tapped.
    EXPECT_EQ(ReceivedBy(sink).commands, (std::vector<UINT>{1003, 1004}));
}

TEST_F(ShellTest, BubblesAreReplacedAndRemovedById) {
    ASSERT_EQ(Add(*session, 1, L"first"), SHN_OK);
    // The same id again replaces the first bubble in place, so three calls leave two bubbles with
    // "again" still in front of "third".
    ASSERT_EQ(Add(*session, 1, L"again"), SHN_OK);
    ASSERT_EQ(Add(*session, 3, L"third"), SHN_OK);
    std::vector<shell::ShownBubble> shown = Bubbles(*session);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, L"again");

    const CLSID none;
    EXPECT_EQ(session->RunOnWindowThread([&] { return SHNotificationRemove(&none, 1); }), SHN_OK);
    // The first call took the bubble away, so the same id is now unknown.
    EXPECT_EQ(session->RunOnWindowThread([&] { return SHNotificationRemove(&none, 1); }),
              SHN_NOT_FOUND);
    shown = Bubbles(*session);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].id, 3u);

    EXPECT_EQ(session->RunOnWindowThread([] {
        SHNOTIFICATIONDATA data{};
        // Any size but the expected one marks the structure as unusable; 12 is too small to hold
        // it.
        data.cbStruct = 12;
        return SHNotificationAdd(&data);
    }),
              SHN_INVALID_PARAMETER);
}

TEST_F(ShellTest, BubbleIconFitsItsTitleBarBeforeTheTitle) {
    // A program icon is 32 x 32; the title bar has room for 16 x 16.
    constexpr uint32_t kGreen = 0x00FF00;
    // The bubble is given this local's address, so it has to be removed before the test ends,
    // which the last call does.
    gdi::Icon icon(gdi::Surface(32, 32, kGreen));
    ASSERT_EQ(Add(*session, 1, L"Vorlix Alarm #1", nullptr, &icon), SHN_OK);
    const RECT bubble = RectOf(Bubbles(*session).at(0).window);
    const gdi::Surface shot = session->Capture();
    // Starts inside out, with left and top at their largest and right and bottom at 0, so the
    // first green pixel sets all four sides. Right and bottom are one past the last pixel: columns
    // 10 to 25 give 26 - 10 = 16. If no green is found, the width comes out negative and the
    // checks fail.
    RECT iconAt{shot.Width(), shot.Height(), 0, 0};
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0; x < shot.Width(); ++x)
            if (shot.At(x, y) == kGreen) {
                iconAt.left = std::min<LONG>(iconAt.left, x);
                iconAt.top = std::min<LONG>(iconAt.top, y);
                iconAt.right = std::max<LONG>(iconAt.right, x + 1);
                iconAt.bottom = std::max<LONG>(iconAt.bottom, y + 1);
            }
    EXPECT_EQ(iconAt.right - iconAt.left, 16);
    EXPECT_EQ(iconAt.bottom - iconAt.top, 16);
    EXPECT_GE(iconAt.top, bubble.top);
    EXPECT_LE(iconAt.bottom, bubble.top + 20);
    // The title starts after the icon: no title-text colour left of the icon's right edge.
    bool textBeside = false;
    // Looks for white, the colour of the title text, in the 40 columns to the right of the icon
    // and within its rows; a single pixel is enough.
    for (int y = iconAt.top; y < iconAt.bottom; ++y)
        for (int x = iconAt.right; x < iconAt.right + 40; ++x)
            textBeside = textBeside || shot.At(x, y) == 0xFFFFFF;
    EXPECT_TRUE(textBeside);
    session->RunOnWindowThread([] {
        const CLSID none;
        SHNotificationRemove(&none, 1);
    });
}

}  // namespace
}  // namespace shelltest
