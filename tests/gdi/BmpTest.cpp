/*
 * Builds BMP files byte by byte in memory and checks that the decoder returns the right pixels,
 * rejects damaged input, and serves icons and bitmaps through an installed resource table. MakeBmp
 * writes a valid file from a pixel function, and the tests decode it as it is, cut it short or
 * overwrite one header field.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Fixtures.h"
#include "platform/gdi/Bmp.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/Resources.h"

namespace {

// BMP fields are little-endian, so the low byte goes first. The vector must already reach past the
// last byte written.
void Put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A BMP file of `width` x `height` (negative: top-down) whose pixel (x, y) in file row order
// is `pixel(x, row)`, as 0x00RRGGBB.
template <typename PixelFn>
std::vector<uint8_t> MakeBmp(int width, int height, int bpp, PixelFn pixel) {
    const int rows = height < 0 ? -height : height;
    // Rows are padded to a multiple of four bytes. Width 3 at 24 bits is 72 bits, so (72 + 31) /
    // 32 = 3 words, or 12 bytes: 9 of pixels and 3 of padding.
    const size_t stride = ((static_cast<size_t>(width) * bpp + 31) / 32) * 4;
    // 54 is the 14-byte file header plus the 40-byte info header. Zero filling also leaves the
    // compression field at 0, meaning uncompressed.
    std::vector<uint8_t> b(54 + stride * rows, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, static_cast<uint32_t>(b.size()));
    Put32(b, 10, 54);
    Put32(b, 14, 40);
    Put32(b, 18, static_cast<uint32_t>(width));
    // The cast keeps the bit pattern of a negative height, so -2 is stored as 0xFFFFFFFE and marks
    // a top-down file.
    Put32(b, 22, static_cast<uint32_t>(height));
    Put16(b, 26, 1);
    Put16(b, 28, static_cast<uint16_t>(bpp));
    for (int row = 0; row < rows; ++row) {
        for (int x = 0; x < width; ++x) {
            const uint32_t px = pixel(x, row);
            uint8_t* at = b.data() + 54 + stride * row + static_cast<size_t>(x) * (bpp / 8);
            // Pixels are stored blue, green, red.
            at[0] = static_cast<uint8_t>(px);
            at[1] = static_cast<uint8_t>(px >> 8);
            at[2] = static_cast<uint8_t>(px >> 16);
            if (bpp == 32) at[3] = 0xFF;
        }
    }
    return b;
}

// Gives each pixel its own value with three different channels, so swapped rows or colours show
// up. Pixel (1, 1) is 17 * 0x010203 = 0x112233; only (0, 0) is black.
uint32_t Pattern(int x, int row) {
    return static_cast<uint32_t>((row * 16 + x) * 0x010203);
}

TEST(Bmp, DecodesBottomUpAndTopDownAtBothDepths) {
    struct Case {
        int bpp;
        bool topDown;
    };
    for (const Case c : {Case{24, false}, Case{24, true}, Case{32, false}, Case{32, true}}) {
        // Width 3 makes 24-bit rows need padding.
        const auto file = MakeBmp(3, c.topDown ? -2 : 2, c.bpp, Pattern);
        const auto surface = gdi::DecodeBmp(file);
        ASSERT_TRUE(surface) << c.bpp;
        ASSERT_EQ(surface->Width(), 3);
        ASSERT_EQ(surface->Height(), 2);
        for (int row = 0; row < 2; ++row) {
            // A bottom-up file starts with the lowest row, so file row 0 is y = 1 in a picture two
            // rows high.
            const int y = c.topDown ? row : 1 - row;
            for (int x = 0; x < 3; ++x) EXPECT_EQ(surface->At(x, y), Pattern(x, row)) << c.bpp;
        }
    }
}

TEST(Bmp, RejectsTruncatedAndMalformedFiles) {
    const auto good = MakeBmp(4, 4, 24, Pattern);
    // The cuts fall on edges: 14 keeps only the file header, 53 is one byte short of both headers,
    // 54 has no pixels, and the last loses one pixel byte.
    for (size_t cut : {size_t{0}, size_t{2}, size_t{14}, size_t{53}, size_t{54}, good.size() - 1}) {
        const std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(cut));
        EXPECT_FALSE(gdi::DecodeBmp(truncated)) << cut;
        EXPECT_EQ(CreateBitmapFromBmp(truncated.data(), truncated.size()), nullptr) << cut;
    }
    struct Corruption {
        size_t at;
        uint32_t value;
    };
    const Corruption corruptions[] = {
        {0, 0x4D43},       // not "BM"
        {10, 0xFFFFFFF0},  // pixel data past the end
        {14, 12},          // header too small
        {18, 0},           // zero width
        {22, 0x80000000},  // most negative height
        {28, 8},           // palette depth not supported
        {30, 1},           // run-length compressed
    };
    for (const Corruption& c : corruptions) {
        // A fresh copy each time, so exactly one field is wrong per case.
        auto bad = good;
        // These two fields are 16 bits wide; a 32-bit write would run into the next field.
        if (c.at == 0 || c.at == 28) {
            Put16(bad, c.at, static_cast<uint16_t>(c.value));
        } else {
            Put32(bad, c.at, c.value);
        }
        EXPECT_FALSE(gdi::DecodeBmp(bad)) << c.at;
    }
    std::vector<uint8_t> garbage(300);
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<uint8_t>(i * 37 + 11);
    // With a valid signature, the garbage has to be rejected by later checks.
    garbage[0] = 'B';
    garbage[1] = 'M';
    EXPECT_FALSE(gdi::DecodeBmp(garbage));
    EXPECT_EQ(CreateBitmapFromBmp(nullptr, 10), nullptr);
}

TEST(Bmp, IconsComeFromTheResourcesWithMagentaTransparent) {
    // A 2 x 2 icon: magenta, red / green, magenta.
    const auto iconFile = MakeBmp(2, -2, 24, [](int x, int row) -> uint32_t {
        if (x == row) return 0xFF00FF;
        return row == 0 ? 0xFF0000 : 0x00FF00;
    });
    const auto bitmapFile = MakeBmp(5, 1, 32, Pattern);
    const res::ImageData icons[] = {{157, iconFile}};
    const res::ImageData bitmaps[] = {{169, bitmapFile}};
    res::ResourceTable table{};
    table.icons = icons;
    table.bitmaps = bitmaps;
    // The table is installed by address and lives on this stack frame, so the earlier one is
    // remembered and put back at the end.
    const res::ResourceTable* previous = res::Installed();
    res::Install(&table);

    HICON icon = LoadIcon(nullptr, 157);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(LoadIcon(nullptr, 184), nullptr);
    gditest::Screen s(4, 4, RGB(0, 0, 255));
    // Icon pixel (0, 0) lands on (1, 1). The two magenta pixels on the diagonal leave the blue
    // background showing.
    DrawIcon(*s, 1, 1, icon);
    EXPECT_EQ(s.At(1, 1), RGB(0, 0, 255));
    EXPECT_EQ(s.At(2, 1), RGB(255, 0, 0));
    EXPECT_EQ(s.At(1, 2), RGB(0, 255, 0));
    EXPECT_EQ(s.At(2, 2), RGB(0, 0, 255));
    DestroyIcon(icon);

    HBITMAP bitmap = LoadBitmap(nullptr, 169);
    ASSERT_NE(bitmap, nullptr);
    // The width of 5 tells this picture from the 2-pixel-wide icon in the other list.
    EXPECT_EQ(bitmap->Pixels().Width(), 5);
    DeleteObject(bitmap);
    EXPECT_EQ(LoadBitmap(nullptr, 170), nullptr);
    res::Install(previous);
}

}  // namespace
