// Painting: update regions, paint order and what reaches the screen.
#include <gtest/gtest.h>

#include "platform/gdi/Color.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/user/Screen.h"
#include "tests/user/CoreTestSupport.h"

using namespace coretest;

namespace {

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

struct PaintSeen {
    HWND wnd;
    RECT rcPaint;
};
// A window procedure gets no test object, so it reports through these globals. Tests clear the
// list between steps, but the count runs on through all of them, which keeps the colours changing.
std::vector<PaintSeen> g_paints;
int g_paintCount = 0;

// Fills the whole client area with a colour that changes on every paint: only the part inside
// the update region may change on screen.
LRESULT PaintingProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg != WM_PAINT) return DefWindowProc(wnd, msg, wp, lp);
    PAINTSTRUCT ps;
    // The DC from BeginPaint is clipped to the update region, which is why filling the whole
    // client area below is a fair test. BeginPaint also validates the region; without it WM_PAINT
    // would keep coming.
    HDC dc = BeginPaint(wnd, &ps);
    g_paints.push_back({wnd, ps.rcPaint});
    ++g_paintCount;
    // The cast wraps at 256: the 7th paint gives 280, so 24. Neighbouring paints always differ,
    // and a colour returns only after 32 paints.
    HBRUSH brush = CreateSolidBrush(RGB(static_cast<BYTE>(g_paintCount * 40), 0, 0));
    RECT all;
    GetClientRect(wnd, &all);
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    EndPaint(wnd, &ps);
    return 0;
}

struct Scene {
    HWND main, child;
};

class WindowPaint : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = session.RunOnWindowThread([] {
            RegisterClass(L"Painter", PaintingProc);
            HWND main = CreateWindowEx(0, L"Painter", L"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100,
                                       nullptr, 0, nullptr);
            HWND child = CreateWindowEx(0, L"Painter", L"", WS_CHILD | WS_VISIBLE, 50, 50, 30, 30,
                                        main, 1, nullptr);
            return Scene{main, child};
        });
        // Cleared in a separate call, so that the windows' first paints are over and do not enter
        // a test's counts.
        session.RunOnWindowThread([] { g_paints.clear(); });
    }
    // The tests read g_paints as soon as this returns, so they rely on the painting it causes
    // being finished by then.
    void Invalidate(HWND wnd, RECT rc) {
        session.RunOnWindowThread([&] { InvalidateRect(wnd, &rc, TRUE); });
    }
    host::TestSession session;
    Scene scene{};
};

TEST_F(WindowPaint, OnlyTheInvalidatedAreaIsPaintedAndChangesOnScreen) {
    // This pixel is outside the 10 by 10 area, so it must survive the paint even though the
    // procedure fills everything.
    uint32_t before = session.Capture().At(20, 20);
    Invalidate(scene.main, RECT{0, 0, 10, 10});
    ASSERT_EQ(g_paints.size(), 1u);
    EXPECT_EQ(g_paints[0].wnd, scene.main);
    EXPECT_TRUE(SameRect(g_paints[0].rcPaint, RECT{0, 0, 10, 10}));
    gdi::Surface screen = session.Capture();
    EXPECT_EQ(screen.At(5, 5), gdi::ToPixel(RGB(static_cast<BYTE>(g_paintCount * 40), 0, 0)));
    EXPECT_EQ(screen.At(20, 20), before);
}

TEST_F(WindowPaint, InvalidatingAParentAreaRepaintsTheChildUnderItAfterTheParent) {
    Invalidate(scene.main, RECT{40, 40, 60, 60});
    // The child covers 50 to 80 on both axes, so the area from 40 to 60 meets it in 50 to 60,
    // which is 0 to 10 in the child's own coordinates.
    ASSERT_EQ(g_paints.size(), 2u);
    EXPECT_EQ(g_paints[0].wnd, scene.main);
    EXPECT_EQ(g_paints[1].wnd, scene.child);
    EXPECT_TRUE(SameRect(g_paints[1].rcPaint, RECT{0, 0, 10, 10}));
    // The child's paint is clipped to its own part of the area: beyond it stays as it was.
    gdi::Surface screen = session.Capture();
    // The child painted last, so the current count gives its colour. (65, 65) is also in the child
    // but outside the update, and keeps the colour of an earlier paint.
    EXPECT_EQ(screen.At(55, 55), gdi::ToPixel(RGB(static_cast<BYTE>(g_paintCount * 40), 0, 0)));
    EXPECT_NE(screen.At(65, 65), screen.At(55, 55));
}

TEST_F(WindowPaint, HiddenWindowsAreNotPaintedAndAWindowOnTopCoversTheOneBelow) {
    session.RunOnWindowThread([&] {
        ShowWindow(scene.child, SW_HIDE);
        // Clearing after the hide leaves the child no excuse: an entry for it from here on is a
        // paint while hidden. Main may well be painted, where the child used to be.
        g_paints.clear();
        InvalidateRect(scene.child, nullptr, TRUE);
    });
    for (const auto& p : g_paints) EXPECT_NE(p.wnd, scene.child);
    uint32_t mainColour = session.Capture().At(10, 10);
    session.RunOnWindowThread([] {
        // The new popup spans 0 to 20, so it covers the first probe at (10, 10) and leaves (30,
        // 30) to main.
        CreateWindowEx(0, L"Painter", L"", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, nullptr, 0,
                       nullptr);
    });
    gdi::Surface screen = session.Capture();
    EXPECT_NE(screen.At(10, 10), mainColour);
    EXPECT_EQ(screen.At(30, 30), mainColour);
}

TEST_F(WindowPaint, AWindowWhollyCoveredPaintsOnceItShowsAgainAndTheScreenComposesBottomUp) {
    // This point lies outside all the windows made below, so it shows the bare desktop throughout.
    const uint32_t desktop = session.Capture().At(150, 150);
    HWND cover = session.RunOnWindowThread([] {
        return CreateWindowEx(0, L"Painter", L"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, 0,
                              nullptr);
    });
    // The corner spans 90 to 110 and main and its cover end at 100, so (95, 95) tests it over a
    // window and (105, 105) over the desktop.
    HWND corner = session.RunOnWindowThread([] {
        return CreateWindowEx(0, L"Painter", L"", WS_POPUP | WS_VISIBLE, 90, 90, 20, 20, nullptr, 0,
                              nullptr);
    });
    session.RunOnWindowThread([] { g_paints.clear(); });
    Invalidate(scene.main, RECT{0, 0, 100, 100});
    EXPECT_TRUE(g_paints.empty());  // nothing of it can be seen
    gdi::Surface screen = session.Capture();
    const uint32_t coverColour = screen.At(50, 50);
    EXPECT_EQ(screen.At(95, 95), screen.At(105, 105));  // the corner over the cover
    EXPECT_NE(screen.At(95, 95), coverColour);
    EXPECT_EQ(screen.At(150, 150), desktop);

    // The area invalidated under the cover was not lost: hiding the cover lets main paint without
    // a new InvalidateRect.
    session.RunOnWindowThread([&] { ShowWindow(cover, SW_HIDE); });
    ASSERT_FALSE(g_paints.empty());
    EXPECT_EQ(g_paints.front().wnd, scene.main);  // then its child, under the same update
    screen = session.Capture();
    EXPECT_NE(screen.At(20, 20), coverColour);
    EXPECT_NE(screen.At(95, 95), screen.At(20, 20));
    EXPECT_EQ(screen.At(95, 95), screen.At(105, 105));
    session.RunOnWindowThread([&] { DestroyWindow(corner); });
}

// A DC taken to measure text (a label's new text, a date's room) leaves the screen as it was:
// nothing to compose or send. One that draws, even a single pixel, is sent.
TEST_F(WindowPaint, ADcThatOnlyMeasuresSendsNothingToTheScreen) {
    struct Case {
        const char* name;
        void (*use)(HDC);
        bool sent;
    } cases[] = {
        {"measure",
         [](HDC dc) {
             RECT rc{0, 0, 100, 100};
             // DT_CALCRECT only works out the rectangle and draws nothing.
             DrawText(dc, L"12:34", 5, &rc, DT_LEFT | DT_CALCRECT);
         },
         false},
        {"fill",
         [](HDC dc) {
             RECT rc{0, 0, 5, 5};
             FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
         },
         true},
        {"pixel", [](HDC dc) { SetPixel(dc, 3, 3, RGB(1, 2, 3)); }, true},
    };
    for (const Case& c : cases) {
        const bool sent = session.RunOnWindowThread([&] {
            // Flushed first, so that changes from the setup or from the previous case are not
            // counted. The whole sequence stays in one call, because the loop could otherwise
            // present the drawing before the question is asked.
            user::FlushScreen();
            HDC dc = GetDC(scene.child);
            c.use(dc);
            ReleaseDC(scene.child, dc);
            return user::ScreenHasChanges();
        });
        EXPECT_EQ(sent, c.sent) << c.name;
    }
}

// Paints the same stripes every time, so that a repaint shows exactly what was there.
LRESULT StripesProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg != WM_PAINT) return DefWindowProc(wnd, msg, wp, lp);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(wnd, &ps);
    RECT all;
    GetClientRect(wnd, &all);
    // The bands are 7 pixels high, and both width and colour depend on y and the client size
    // alone, never on a paint counter. In a window 120 wide the band at y 35 is 60 + 5 = 65 pixels
    // long.
    for (int y = 0; y < all.bottom; y += 7) {
        RECT stripe{0, y, all.right / 2 + y % 30, y + 7};
        HBRUSH brush =
            CreateSolidBrush(RGB(static_cast<BYTE>(y * 3), 90, static_cast<BYTE>(255 - y)));
        FillRect(dc, &stripe, brush);
        DeleteObject(brush);
    }
    EndPaint(wnd, &ps);
    return 0;
}

// A window that cannot be seen gives its pixels' memory back; seen again, by whichever way, it
// shows what it showed before.
TEST(WindowSurfaces, AWindowSeenAgainShowsTheSamePixels) {
    // Both steps receive both handles, since some cases act on the window and others on its cover.
    struct Case {
        const char* name;
        void (*cover)(HWND window, HWND cover);
        void (*uncover)(HWND window, HWND cover);
    };
    // A cover moved to (150, 150) clears the window, which ends at x 130 and y 150. The last case
    // leaves the cover hidden and hides the window itself.
    const Case cases[] = {
        {"covered, the cover hidden", [](HWND, HWND c) { ShowWindow(c, SW_SHOW); },
         [](HWND, HWND c) { ShowWindow(c, SW_HIDE); }},
        {"covered, the cover destroyed", [](HWND, HWND c) { ShowWindow(c, SW_SHOW); },
         [](HWND, HWND c) { DestroyWindow(c); }},
        {"covered, raised over the cover", [](HWND, HWND c) { ShowWindow(c, SW_SHOW); },
         [](HWND w, HWND) { SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }},
        {"covered, the cover moved away", [](HWND, HWND c) { ShowWindow(c, SW_SHOW); },
         [](HWND, HWND c) { SetWindowPos(c, nullptr, 150, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }},
        {"hidden and shown", [](HWND w, HWND) { ShowWindow(w, SW_HIDE); },
         [](HWND w, HWND) { ShowWindow(w, SW_SHOW); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own session, because the steps destroy, move or restack the windows.
        host::TestSession session;
        const auto windows = session.RunOnWindowThread([] {
            RegisterClass(L"Stripes", StripesProc);
            RegisterClass(L"Painter", PaintingProc);
            HWND w = CreateWindowEx(0, L"Stripes", L"", WS_POPUP | WS_VISIBLE, 10, 10, 120, 140,
                                    nullptr, 0, nullptr);
            // Made without WS_VISIBLE, so the first capture sees the stripes. Its 200 by 200
            // pixels hide the window completely once it is shown.
            HWND cov =
                CreateWindowEx(0, L"Painter", L"", WS_POPUP, 0, 0, 200, 200, nullptr, 0, nullptr);
            return std::pair{w, cov};
        });
        const HWND window = windows.first;
        const HWND cover = windows.second;
        // The window's own area of the screen.
        const auto area = [&session] {
            const gdi::Surface screen = session.Capture();
            std::vector<uint32_t> pixels;
            for (int y = 10; y < 150; ++y)
                for (int x = 10; x < 130; ++x) pixels.push_back(screen.At(x, y));
            return pixels;
        };
        const std::vector<uint32_t> before = area();
        session.RunOnWindowThread([&] { c.cover(window, cover); });
        // Makes sure that the window really went out of sight; otherwise the last comparison would
        // hold without testing anything.
        EXPECT_NE(area(), before);
        session.RunOnWindowThread([&] { c.uncover(window, cover); });
        // Whether the pixels were kept or painted again makes no difference here, as the stripes
        // come out the same each time.
        EXPECT_EQ(area(), before);
    }
}

}  // namespace
