// The default zoom from the desktop's scale settings and size; VORLIX_ZOOM over all of them.
#include "platform/host/DesktopScale.h"

#include <gtest/gtest.h>

#include "platform/host/WindowFit.h"

namespace {

using host::ChooseZoom;
using host::DesktopScale;
using host::DesktopScaleHints;
using host::XftDpiFromResources;

// The hints are tried in a fixed order: GDK_SCALE, QT_SCALE_FACTOR, Xft.dpi divided by 96, then
// the output scale, with 1 when none is usable. An unusable hint doesn't end the search: GDK_SCALE
// "1.5" is passed over and QT_SCALE_FACTOR "2" decides.
TEST(DesktopScaleTest, TheFirstUsableHintGivesTheScale) {
    const struct {
        const char* what;
        // In the order they are tried. A null text or a zero number means the desktop gave no such
        // hint.
        DesktopScaleHints hints;
        double scale;
    } cases[] = {
        {"nothing said", {}, 1},
        {"GDK_SCALE", {"2", nullptr, 0, 0}, 2},
        {"GDK_SCALE before the others", {"3", "1.5", 96, 2}, 3},
        {"QT_SCALE_FACTOR, a fraction", {nullptr, "1.5", 0, 0}, 1.5},
        {"QT_SCALE_FACTOR before Xft.dpi", {nullptr, "2", 96, 0}, 2},
        {"Xft.dpi 96 is 1", {nullptr, nullptr, 96, 0}, 1},
        {"Xft.dpi 192 is 2", {nullptr, nullptr, 192, 0}, 2},
        {"Xft.dpi 144 is 1.5", {nullptr, nullptr, 144, 0}, 1.5},
        {"Xft.dpi before the output scale", {nullptr, nullptr, 96, 2}, 1},
        {"the Wayland output", {nullptr, nullptr, 0, 2}, 2},
        {"empty GDK_SCALE is not said", {"", nullptr, 192, 0}, 2},
        {"GDK_SCALE is whole: 1.5 is skipped", {"1.5", "2", 0, 0}, 2},
        {"words are skipped", {"big", "x2", 0, 3}, 3},
        {"zero is skipped", {"0", "0.0", 0, 0}, 1},
        {"beyond 8 is skipped", {"20", nullptr, 0, 0}, 1},
        {"a negative factor is skipped", {nullptr, "-2", 192, 0}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(DesktopScale(c.hints), c.scale);
    }
}

// The name has to match a whole resource name at the start of a line, and 0 stands for no usable
// value, which DesktopScale takes as a hint not given.
TEST(DesktopScaleTest, XftDpiIsReadFromTheResourceText) {
    const struct {
        const char* resources;
        int dpi;
    } cases[] = {
        {nullptr, 0},
        {"", 0},
        {"Xft.dpi:\t192\n", 192},
        {"Xcursor.size:\t24\nXft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", 144},
        {"Xft.dpi: 96.0", 96},    // the last line without its newline, a fraction
        {"Xft.dpiX:\t192\n", 0},  // another resource
        {"*Xft.dpi:\t192\n", 0},  // not the name itself
        {"Xft.dpi:\tlarge\n", 0},
        {"Xft.dpi:\t\nXft.rgba: 192\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resources ? c.resources : "(none)");
        EXPECT_EQ(XftDpiFromResources(c.resources), c.dpi);
    }
}

// The height is first divided by the scale, and that decides whether one or two screens fit; the
// count times the scale, rounded up, is the zoom. With 1040 pixels at 1.25 there are 832 units,
// room for two of 320, so 2 * 1.25 = 2.5 becomes 3. At scale 8 the result is capped at 8.
TEST(DesktopScaleTest, TheZoomFollowsScaleAndSizeUnlessVorlixZoomSays) {
    const struct {
        const char* what;
        const char* vorlixZoom;
        double scale;
        int usableHeight;  // window pixels
        // Height of the screen before zooming: 320 in portrait, 240 in landscape.
        int screenHeight;
        int zoom;
    } cases[] = {
        {"scale 1, room for two", nullptr, 1, 768, 320, 2},
        {"scale 1, a small desktop", nullptr, 1, 600, 320, 1},
        {"scale 2 on 4K: twice the room of 1080 lines", nullptr, 2, 2100, 320, 4},
        {"scale 2 on 1080 lines: 540 of its units hold one", nullptr, 2, 1040, 320, 2},
        {"192 dpi on a 1600-line screen", nullptr, 2, 1560, 320, 4},
        {"scale 1.5 rounds up", nullptr, 1.5, 1040, 320, 2},
        {"scale 1.25 on 1080 lines", nullptr, 1.25, 1040, 320, 3},
        {"a landscape screen needs less height", nullptr, 2, 1100, 240, 4},
        {"never above 8", nullptr, 8, 20000, 320, 8},
        {"VORLIX_ZOOM wins over the scale", "1", 2, 2100, 320, 1},
        {"VORLIX_ZOOM wins over the size", "3", 1, 600, 320, 3},
        {"an unusable VORLIX_ZOOM falls back to the scale", "zero", 2, 1040, 320, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the zoom is compared here; the complaint that comes with an unusable setting is
        // checked in WindowFitTest.
        EXPECT_EQ(ChooseZoom(c.vorlixZoom, c.scale, c.usableHeight, c.screenHeight).zoom, c.zoom);
    }
}

}  // namespace
