/*
 * Checks pixel by pixel what the GDI copy calls write and what they leave alone. Most tests paint
 * a small bitmap in a memory DC, copy it to a Screen of known colour and read back pixels inside
 * and just outside the target. The others copy a surface onto itself or draw straight into the
 * memory DC.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "platform/gdi/Gdi.h"

namespace {

using gditest::Screen;

// A memory DC holding a bitmap, released with it.
struct MemoryPicture {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap;
    HGDIOBJ old;
    MemoryPicture(int w, int h) : bitmap(CreateCompatibleBitmap(nullptr, w, h)) {
        // SelectObject returns the bitmap the DC held before, which the destructor needs.
        old = SelectObject(dc, bitmap);
    }
    ~MemoryPicture() {
        // The order matters: a bitmap cannot be deleted while it is selected into a DC, so the old
        // one goes back first.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
};

TEST(Blit, RasterOperationsCombineSourceAndDestination) {
    struct Case {
        DWORD rop;
        COLORREF expected;
    };
    // The colours share some bits in each channel, so the operations give different results. For
    // red, 0xF0 and 0x3C give 0x30 with AND, 0xFC with OR and 0xCC with XOR.
    const COLORREF src = RGB(0xF0, 0x0F, 0x33);
    const COLORREF dst = RGB(0x3C, 0x3C, 0x0F);
    const Case cases[] = {
        {SRCCOPY, src},
        {SRCAND, RGB(0x30, 0x0C, 0x03)},
        {SRCPAINT, RGB(0xFC, 0x3F, 0x3F)},
        {SRCINVERT, RGB(0xCC, 0x33, 0x3C)},
    };
    for (const Case& c : cases) {
        MemoryPicture picture(3, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) SetPixel(picture.dc, x, y, src);
        Screen s(6, 6, dst);
        EXPECT_TRUE(BitBlt(*s, 2, 2, 3, 3, picture.dc, 0, 0, c.rop));
        EXPECT_EQ(s.At(2, 2), c.expected) << std::hex << c.rop;
        EXPECT_EQ(s.At(4, 4), c.expected) << std::hex << c.rop;
        // The copy covers 2 to 4 in both directions, so (1, 1) and (5, 5) lie just outside it.
        EXPECT_EQ(s.At(5, 5), dst);
        EXPECT_EQ(s.At(1, 1), dst);
    }
}

TEST(Blit, SourceOutsideItsBitmapLeavesTheDestination) {
    MemoryPicture picture(2, 2);
    RECT all{0, 0, 2, 2};
    FillRect(picture.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    Screen s(6, 6);
    // Target pixel (x, y) reads source (x - 1, y - 1), so the 2 by 2 bitmap lands on 1 to 2 and
    // only four pixels change.
    BitBlt(*s, 0, 0, 6, 6, picture.dc, -1, -1, SRCCOPY);
    EXPECT_EQ(s.Count(RGB(0, 0, 0)), 4);
    EXPECT_EQ(s.At(1, 1), RGB(0, 0, 0));
    EXPECT_EQ(s.At(0, 0), gditest::kWhite);
}

TEST(Blit, OverlappingCopyWithinOneSurfaceReadsTheOriginal) {
    Screen s(10, 1);
    for (int x = 0; x < 10; ++x) SetPixel(*s, x, 0, RGB(x, 0, 0));
    // Copying in place from left to right would read pixels already overwritten: x = 4 would get 0
    // instead of 2.
    BitBlt(*s, 2, 0, 8, 1, *s, 0, 0, SRCCOPY);
    for (int x = 2; x < 10; ++x) EXPECT_EQ(s.At(x, 0), RGB(x - 2, 0, 0));
}

TEST(Blit, TransparentImageSkipsTheKeyColour) {
    MemoryPicture picture(4, 1);
    const COLORREF magenta = RGB(255, 0, 255);
    const COLORREF row[] = {magenta, RGB(1, 2, 3), magenta, RGB(4, 5, 6)};
    for (int x = 0; x < 4; ++x) SetPixel(picture.dc, x, 0, row[x]);
    Screen s(4, 1, RGB(9, 9, 9));
    TransparentImage(*s, 0, 0, 4, 1, picture.dc, 0, 0, 4, 1, magenta);
    EXPECT_EQ(s.At(0, 0), RGB(9, 9, 9));
    EXPECT_EQ(s.At(1, 0), RGB(1, 2, 3));
    EXPECT_EQ(s.At(2, 0), RGB(9, 9, 9));
    EXPECT_EQ(s.At(3, 0), RGB(4, 5, 6));
}

TEST(Blit, MemoryDcDrawsOnlyIntoItsBitmap) {
    MemoryPicture picture(3, 3);
    RECT big{-5, -5, 50, 50};
    FillRect(picture.dc, &big, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    EXPECT_EQ(GetPixel(picture.dc, 2, 2), RGB(128, 128, 128));
    // The bitmap ends at (2, 2), so this pixel does not exist although the rectangle covered it.
    EXPECT_EQ(GetPixel(picture.dc, 3, 3), CLR_INVALID);
    EXPECT_EQ(GetDeviceCaps(picture.dc, HORZRES), 3);
}

}  // namespace
