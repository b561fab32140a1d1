// The X11 host's pure parts: keys, typed characters, pixel layouts, and the zoomed copy of the
// dirty rectangles.
// Before Xlib, whose None is a macro.
#include <gtest/gtest.h>

#include <X11/X.h>
#include <X11/keysym.h>

#include <cstring>

#include "platform/host/WindowFit.h"
#include "platform/host/x11/X11Keys.h"
#include "platform/host/x11/X11Pixels.h"
#include "platform/user/Messages.h"

namespace {

using namespace host;

// Checks the window-independent helpers of the X11 host against tables of inputs and expected
// results. The key and character tests compare single lookups, and the pixel tests build small
// surfaces and byte images in memory, so no X server is needed. The two copy tests recompute the
// expected value of each image pixel by dividing its coordinates by the zoom and passing the
// screen pixel through ConvertPixel. They therefore rely on the layout test, which pins
// ConvertPixel to literal values.
TEST(X11KeysTest, DesktopKeysMapToTheHandheldsKeys) {
    const struct {
        unsigned long keysym;
        std::optional<unsigned> vk;
    } cases[] = {
        {XK_Left, VK_LEFT},
        {XK_Down, VK_DOWN},
        {XK_Return, VK_RETURN},
        {XK_KP_Enter, VK_RETURN},
        {XK_Escape, VK_ESCAPE},
        {XK_BackSpace, VK_BACK},
        {XK_ISO_Left_Tab, VK_TAB},
        {XK_space, VK_SPACE},
        {XK_Next, VK_NEXT},
        {XK_F1, 0xC1},
        {XK_F5, 0xC5},
        {XK_F6, 0xC6},
        {XK_F7, std::nullopt},
        {XK_a, std::nullopt},
        // The soft keys' stand-ins and the modifiers the shell's chords need.
        {XK_F10, VK_F10},
        {XK_Menu, VK_APPS},
        {XK_Shift_L, VK_SHIFT},
        {XK_Control_R, VK_CONTROL},
        {XK_Alt_L, std::nullopt},
    };
    // The result is an optional, so a key with no mapping must give nullopt; a virtual key of 0
    // would fail the comparison.
    for (const auto& c : cases) EXPECT_EQ(VirtualKeyForKeysym(c.keysym), c.vk) << c.keysym;
}

// Shift turns the keysym from XK_r into XK_R, so both must match. The state is a bit mask in which
// Control must be set, while other bits such as Shift or Num Lock must not spoil the match.
TEST(X11KeysTest, CtrlRIsTheRotateChordWhateverTheShift) {
    EXPECT_TRUE(IsRotateChord(XK_r, ControlMask));
    EXPECT_TRUE(IsRotateChord(XK_R, ControlMask | ShiftMask));
    EXPECT_TRUE(IsRotateChord(XK_r, ControlMask | Mod2Mask));  // Num Lock on
    EXPECT_FALSE(IsRotateChord(XK_r, 0));
    EXPECT_FALSE(IsRotateChord(XK_t, ControlMask));
}

// The input is UTF-8 and the result holds one wchar_t per code point: the bytes C3 BC give (3 <<
// 6) | 0x3C = 0xFC. Control characters and malformed bytes give an empty string rather than a
// replacement character.
TEST(X11KeysTest, OnlyPrintableCharactersAreTyped) {
    const struct {
        const char* text;
        std::wstring typed;
    } cases[] = {
        {"a", L"a"},
        {" ", L" "},
        {"\xC3\xBC", L"\xFC"},                                    // ü
        {"\xD0\xB6", L"\x436"},                                   // Cyrillic zhe
        {"\xE2\x82\xAC", L"\x20AC"},                              // the euro sign
        {"\xF0\x9F\x98\x80", std::wstring(1, wchar_t(0x1F600))},  // an emoji: one character
        {"\xC3\xA9\xCE\xB1", L"\xE9\x3B1"},                       // a compose result and more
        {"\x01", L""},                                            // Ctrl+A
        {"\r", L""},
        {"\b", L""},
        {"\x1B", L""},
        {"\x7F", L""},
        {"\xC2\x9F", L""},  // a C1 control
        {"\xFC", L""},      // Latin-1 bytes are not UTF-8
        {"", L""},
    };
    for (const auto& c : cases) EXPECT_EQ(TypedCharacters(c.text), c.typed) << c.text;
}

TEST(X11PixelsTest, LayoutsComeFromByteMasksOnly) {
    const auto native = LayoutFromMasks(0xFF0000, 0x00FF00, 0x0000FF);
    ASSERT_TRUE(native);
    EXPECT_TRUE(native->Native());
    const auto bgr = LayoutFromMasks(0x0000FF, 0x00FF00, 0xFF0000);
    ASSERT_TRUE(bgr);
    EXPECT_FALSE(bgr->Native());
    // The source pixel is 0xRRGGBB. With red at shift 0 and blue at shift 16, 0x12 moves to the
    // low byte, 0x34 stays and 0x56 moves to the top, giving 0x563412.
    EXPECT_EQ(ConvertPixel(0x123456, *bgr), 0x563412u);
    const auto high = LayoutFromMasks(0xFF000000, 0x00FF0000, 0x0000FF00);
    ASSERT_TRUE(high);
    EXPECT_EQ(ConvertPixel(0x123456, *high), 0x12345600u);
    EXPECT_FALSE(LayoutFromMasks(0xF800, 0x07E0, 0x001F));  // 16-bit
    // Each mask is a whole byte here, but red and green claim the same one, so the layout must
    // still be refused.
    EXPECT_FALSE(LayoutFromMasks(0xFF0000, 0xFF0000, 0x0000FF));
}

// Rectangles are half-open, so clipping to 240 by 320 turns {230, 300, 260, 340} into {230, 300,
// 240, 320}. One that is left with no area is dropped, not returned empty.
TEST(X11PixelsTest, DirtyRectanglesAreClippedToTheScreen) {
    gdi::Region dirty;
    dirty.Add(RECT{-5, -5, 10, 10});
    dirty.Add(RECT{230, 300, 260, 340});
    dirty.Add(RECT{300, 0, 310, 10});  // wholly outside
    const std::vector<RECT> rects = ClippedRects(dirty, 240, 320);
    // An assertion rather than an expectation, because the lines below index both elements.
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].left, 0);
    EXPECT_EQ(rects[0].top, 0);
    EXPECT_EQ(rects[0].right, 10);
    EXPECT_EQ(rects[1].right, 240);
    EXPECT_EQ(rects[1].bottom, 320);
}

TEST(X11PixelsTest, ACopyFillsExactlyTheZoomedRectangle) {
    gdi::Surface screen(5, 4, 0);
    // Red carries the column, green the row, and blue a constant that neither reaches, so a pixel
    // taken from the wrong place or with swapped channels shows up as a different value.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) screen.Set(x, y, 0x010000u * x + 0x000100u * y + 0x55);
    // Covers columns 1 to 3 and rows 1 to 2, leaving a border on every side. At zoom 2 the copy
    // must fill image columns 2 to 7 and rows 2 to 5.
    const RECT rc{1, 1, 4, 3};
    // The zooms with a copy of their own and one past them; the native layout, BGR and RGBX.
    const PixelLayout layouts[] = {PixelLayout{}, PixelLayout{0, 8, 16}, PixelLayout{24, 16, 8}};
    for (int zoom : {1, 2, 3, 4, 5}) {
        for (const PixelLayout& layout : layouts) {
            const int width = 5 * zoom;
            const int height = 4 * zoom;
            const int pitch = width * 4 + 8;  // lines padded as a server may pad them
            // The filler reads back as 0xEEEEEEEE, which no converted screen pixel equals, so a
            // write outside the rectangle is caught.
            std::vector<uint8_t> image(static_cast<size_t>(pitch) * height, 0xEE);
            CopyZoomed(screen, rc, zoom, layout, image.data(), pitch);
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    uint32_t px = 0;
                    std::memcpy(&px, &image[static_cast<size_t>(y) * pitch + x * 4], 4);
                    const int sx = x / zoom;
                    const int sy = y / zoom;
                    const bool inside =
                        sx >= rc.left && sx < rc.right && sy >= rc.top && sy < rc.bottom;
                    const uint32_t want =
                        inside ? ConvertPixel(screen.At(sx, sy), layout) : 0xEEEEEEEEu;
                    ASSERT_EQ(px, want) << "zoom " << zoom << ", red at " << layout.redShift
                                        << ", at " << x << "," << y;
                }
            }
        }
    }
}

// CopyZoomed returns the bounding box of the changed pixels in screen coordinates, whatever the
// zoom. Changes at (1, 1) and (6, 4) give {1, 1, 7, 5}, as right and bottom lie one past the last
// change.
TEST(X11PixelsTest, ACopyTellsThePartThatDiffersFromWhatTheImageHeld) {
    struct Pixel {
        int x, y;
    };
    constexpr int kWidth = 9;  // two blocks of four and one pixel more
    constexpr int kHeight = 6;
    const struct {
        RECT rc;
        std::vector<Pixel> changed;
        RECT want;  // empty: nothing to send
    } cases[] = {
        {{0, 0, 9, 6}, {}, {0, 0, 0, 0}},
        {{0, 0, 9, 6}, {{3, 2}}, {3, 2, 4, 3}},
        {{0, 0, 9, 6}, {{1, 1}, {6, 4}}, {1, 1, 7, 5}},
        // The leftmost change in a lower row, the rightmost in a higher one.
        {{0, 0, 9, 6}, {{5, 1}, {2, 4}}, {2, 1, 6, 5}},
        {{0, 0, 9, 6}, {{0, 3}, {8, 3}}, {0, 3, 9, 4}},
        {{0, 0, 9, 6}, {{8, 5}, {4, 2}}, {4, 2, 9, 6}},
        {{2, 1, 6, 5}, {{2, 1}, {5, 4}}, {2, 1, 6, 5}},
        // Changes outside the rectangle are neither copied nor told.
        {{0, 0, 4, 4}, {{7, 5}, {4, 0}}, {0, 0, 0, 0}},
        {{1, 0, 4, 4}, {{0, 0}, {2, 2}}, {2, 2, 3, 3}},
    };
    const PixelLayout layouts[] = {PixelLayout{}, PixelLayout{0, 8, 16}};
    for (int zoom : {1, 2, 3, 5}) {
        for (const PixelLayout& layout : layouts) {
            for (const auto& c : cases) {
                gdi::Surface screen(kWidth, kHeight, 0);
                // The largest factor is 8 + 8 * 5 = 48, so no channel overflows into the next.
                // Green is always even and at most 0x60, so the 0x00FF00 written later differs
                // from every pixel it replaces.
                for (int y = 0; y < kHeight; ++y)
                    for (int x = 0; x < kWidth; ++x) screen.Set(x, y, 0x030201u * (x + 8 * y));
                // Must be taken before the changes are made: pixels outside the copied rectangle
                // are checked against it.
                const gdi::Surface old = screen;
                const int pitch = kWidth * zoom * 4 + 4;
                std::vector<uint8_t> image(static_cast<size_t>(pitch) * kHeight * zoom);
                // Fills the image with the old screen first. Without this the second copy would be
                // compared with zero bytes and would report far more than the listed changes.
                CopyZoomed(screen, RECT{0, 0, kWidth, kHeight}, zoom, layout, image.data(), pitch);
                for (const Pixel& p : c.changed) screen.Set(p.x, p.y, 0x00FF00);
                const RECT got = CopyZoomed(screen, c.rc, zoom, layout, image.data(), pitch);
                SCOPED_TRACE(testing::Message() << "zoom " << zoom << ", red at " << layout.redShift
                                                << ", " << c.changed.size() << " changed");
                // A rectangle without area in either direction counts as empty, so the exact
                // coordinates returned for "nothing changed" are left open.
                const bool empty = got.left >= got.right || got.top >= got.bottom;
                ASSERT_EQ(empty, c.want.left >= c.want.right);
                if (!empty) {
                    EXPECT_EQ(got.left, c.want.left);
                    EXPECT_EQ(got.top, c.want.top);
                    EXPECT_EQ(got.right, c.want.right);
                    EXPECT_EQ(got.bottom, c.want.bottom);
                }
                for (int y = 0; y < kHeight * zoom; ++y) {
                    for (int x = 0; x < kWidth * zoom; ++x) {
                        uint32_t px = 0;
                        std::memcpy(&px, &image[static_cast<size_t>(y) * pitch + x * 4], 4);
                        const int sx = x / zoom;
                        const int sy = y / zoom;
                        const bool inside = sx >= c.rc.left && sx < c.rc.right && sy >= c.rc.top &&
                                            sy < c.rc.bottom;
                        // The image must be right whatever was reported: new pixels inside the
                        // rectangle, old ones outside. With {0, 0, 4, 4}, the change at (4, 0)
                        // lies just past the right edge and must not be written.
                        ASSERT_EQ(px, ConvertPixel((inside ? screen : old).At(sx, sy), layout))
                            << x << "," << y;
                    }
                }
            }
        }
    }
}

// Division in C++ truncates towards zero, so -1 / 2 would give 0 and put a point left of the
// window on the first screen column. Flooring gives -1, and likewise -4 at zoom 3 gives -2, not
// -1.
TEST(X11PixelsTest, WindowCoordinatesFloorToScreenPixels) {
    const struct {
        int window, zoom, screen;
    } cases[] = {{0, 2, 0},   {1, 2, 0},   {5, 2, 2}, {-1, 2, -1}, {-2, 2, -1},
                 {-3, 2, -2}, {-1, 1, -1}, {8, 3, 2}, {-4, 3, -2}};
    for (const auto& c : cases) {
        EXPECT_EQ(WindowToScreen(c.window, c.zoom), c.screen) << c.window << " / " << c.zoom;
    }
}

}  // namespace
