/*
 * Checks device contexts and fonts by drawing into a real window of the headless window system and
 * reading pixels back. The fixture creates a visible window and forces its first paint, which is
 * blue; later paints are green, so a pixel's colour tells which paint reached it. Further tests
 * follow a DC from creation to release, select a pen and put the old one back, and compare font
 * heights.
 */
#include <gtest/gtest.h>

#include "platform/host/headless/TestSession.h"
#include "platform/toolkit/Afx.h"
#include "tests/toolkit/WindowSystemFixture.h"

namespace {

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

constexpr COLORREF kGreen = RGB(0, 200, 0);
constexpr COLORREF kBlue = RGB(0, 0, 200);

class PaintingWnd : public CWnd {
  public:
    PAINTSTRUCT lastPaint{};
    int paints = 0;

  protected:
    afx_msg void OnPaint() {
        CPaintDC dc(this);
        const RECT whole{0, 0, 20, 20};
        dc.FillSolidRect(&whole, paints == 0 ? kBlue : kGreen);
        // Copied while the DC is still held, so a test can look at the paint area and try to end
        // the same paint again.
        lastPaint = dc.m_ps;
        ++paints;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PaintingWnd, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

class DeviceContextTest : public WindowSystemTest {
  protected:
    void SetUp() override {
        WindowSystemTest::SetUp();
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr, 0));
        wnd.UpdateWindow();  // the first paint of the new window, in blue
    }
    PaintingWnd wnd;
};

TEST_F(DeviceContextTest, PaintDcEndsThePaintItBegan) {
    const RECT part{0, 0, 10, 10};
    wnd.InvalidateRect(&part, FALSE);
    wnd.UpdateWindow();
    ASSERT_EQ(2, wnd.paints);
    EXPECT_TRUE(SameRect(part, wnd.lastPaint.rcPaint));
    // CPaintDC ended the paint when OnPaint returned, so a second EndPaint with the saved
    // structure has to fail.
    EXPECT_FALSE(::EndPaint(wnd.m_hWnd, &wnd.lastPaint)) << "the DC was still held";
    EXPECT_FALSE(host::WindowAwaitsPaint(wnd.m_hWnd));
    wnd.UpdateWindow();
    EXPECT_EQ(2, wnd.paints);

    CClientDC dc(&wnd);
    EXPECT_EQ(kGreen, dc.GetPixel(5, 5));
    EXPECT_EQ(kBlue, dc.GetPixel(15, 15)) << "painting is clipped to the invalid area";
}

TEST_F(DeviceContextTest, ClientDcReleasesItsDcAndSelectionsRoundTrip) {
    HDC taken = nullptr;
    {
        CClientDC dc(&wnd);
        taken = dc.m_hDC;
        ASSERT_NE(nullptr, taken);
        CPen pen(PS_SOLID, 1, kGreen);
        CPen* old = dc.SelectObject(&pen);
        ASSERT_NE(nullptr, old);
        // Selecting returns the object that was selected before, so this both proves the pen was
        // in use and takes it out before it is destroyed, which happens ahead of the DC.
        EXPECT_EQ(pen.m_hObject, dc.SelectObject(old)->m_hObject);

        // Top and left in the first colour; the far corners belong to the second.
        const RECT frame{0, 0, 10, 6};
        // The right and bottom edges are exclusive: for a 10 by 6 frame the last column is x = 9
        // and the last row y = 5.
        dc.Draw3dRect(&frame, RGB(255, 255, 255), RGB(0, 0, 0));
        const struct {
            int x, y;
            COLORREF color;
        } pixels[] = {
            {0, 0, RGB(255, 255, 255)}, {8, 0, RGB(255, 255, 255)}, {0, 4, RGB(255, 255, 255)},
            {9, 0, RGB(0, 0, 0)},       {0, 5, RGB(0, 0, 0)},       {9, 5, RGB(0, 0, 0)},
        };
        for (const auto& p : pixels) EXPECT_EQ(p.color, dc.GetPixel(p.x, p.y)) << p.x << "," << p.y;
    }
    EXPECT_EQ(0, ::ReleaseDC(wnd.m_hWnd, taken)) << "already released by the object";
}

TEST(CFontTest, PointFontHeightIsTruncatedPixels) {
    const struct {
        int tenths;
        LONG height;
    } cases[] = {{80, -10}, {90, -12}, {100, -13}, {220, -29}};
    for (const auto& c : cases) {
        CFont font;
        ASSERT_TRUE(font.CreatePointFont(c.tenths, L"Tahoma"));
        LOGFONT lf;
        font.GetLogFont(&lf);
        EXPECT_EQ(c.height, lf.lfHeight) << c.tenths;
        EXPECT_STREQ(L"Tahoma", lf.lfFaceName);
    }
}

}  // namespace
