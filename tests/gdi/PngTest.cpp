/*
 * Checks that a surface survives being written to a PNG file and read back, then uses the same
 * comparison to hold drawn controls against a stored image. CompareWithGolden takes the largest
 * channel difference to accept, so a tolerance of 0 demands equal pixels. The round trip works
 * with files in the temporary directory and removes them again.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "Fixtures.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Png.h"

namespace {

std::string TempPath(const char* name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

TEST(Png, RoundTripsPixelsAndReportsDifferencesBeyondTolerance) {
    gdi::Surface s(3, 2, 0x102030);
    s.Set(2, 1, 0xFF00FF);
    const std::string path = TempPath("vorlix_gdi_roundtrip.png");
    ASSERT_TRUE(gdi::WritePng(s, path));
    const auto back = gdi::ReadPng(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Pixels(), s.Pixels());

    gdi::Surface near = s;
    near.Set(0, 0, 0x122030);  // two steps of red off
    // Red differs by 0x12 - 0x10 = 2, so a tolerance of 2 accepts the pixel and a tolerance of 1
    // reports exactly this one.
    EXPECT_TRUE(gdi::CompareWithGolden(near, path, 2).matched);
    const auto result = gdi::CompareWithGolden(near, path, 1);
    EXPECT_FALSE(result.matched);
    EXPECT_EQ(result.differing, 1);
    // A failed comparison leaves a picture beside the golden, with _err added before the
    // extension; it has to be a readable PNG.
    const std::string err = TempPath("vorlix_gdi_roundtrip_err.png");
    EXPECT_TRUE(gdi::ReadPng(err));
    std::remove(path.c_str());
    std::remove(err.c_str());
    EXPECT_FALSE(gdi::ReadPng(path));
}

// The frame controls and edges are pixels by nature; the golden holds their look.
TEST(Png, FrameControlsMatchTheirGolden) {
    gditest::Screen s(96, 40, GetSysColor(COLOR_WINDOW));
    struct Control {
        RECT rc;
        UINT type;
        UINT state;
    };
    const Control controls[] = {
        {{2, 2, 18, 18}, DFC_SCROLL, DFCS_SCROLLUP},
        {{20, 2, 36, 18}, DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_PUSHED},
        {{38, 2, 54, 18}, DFC_SCROLL, DFCS_SCROLLLEFT | DFCS_INACTIVE},
        {{56, 2, 72, 18}, DFC_SCROLL, DFCS_SCROLLRIGHT},
        {{2, 22, 15, 35}, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED},
        {{18, 22, 31, 35}, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_INACTIVE},
        {{34, 22, 47, 35}, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED},
        {{50, 22, 72, 38}, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED},
    };
    // The loop copies each entry because the array is const and DrawFrameControl takes a pointer
    // to a rect it may change.
    for (Control c : controls) DrawFrameControl(*s, &c.rc, c.type, c.state);
    RECT etched{74, 2, 94, 38};
    DrawEdge(*s, &etched, EDGE_ETCHED, BF_RECT | BF_ADJUST);
    // The edge has already shrunk the rect by its two layers, so the dots run just inside it, from
    // (76, 4) to (92, 36).
    DrawFocusRect(*s, &etched);
    const auto golden = std::filesystem::path(VORLIX_SOURCE_DIR) / "tests" / "gdi" / "golden" /
                        "frame_controls.png";
    const auto result = gdi::CompareWithGolden(s.surface, golden.string(), 0);
    EXPECT_TRUE(result.matched) << result.message;
}

}  // namespace
