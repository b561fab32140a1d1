// Where the desktop window goes and at which zoom, for the sizes a rotation produces.
#include <gtest/gtest.h>

#include "platform/host/WindowFit.h"

namespace {

using host::ChooseZoom;
using host::DesktopRect;
using host::FitOnDesktop;
using host::FrameBorders;

// The zoom is lowered first, until window and frame fit or it reaches 1; only then is the window
// moved, and no further than needed. In the first case 320 * 2 = 640 rows fit into 768, so y moves
// from 144 to 768 - 640 = 128.
TEST(WindowFitTest, TheRotatedScreenStaysInsideTheUsableArea) {
    const DesktopRect desktop{0, 0, 1024, 768};
    // The usable area ends at row 32 + 704 = 736. With the titled frame's bottom border of 2, a
    // 640-row window can start no lower than 736 - 2 - 640 = 94.
    const DesktopRect panels{0, 32, 1024, 704};  // a top panel of 32 pixels
    const FrameBorders none{};
    const FrameBorders titled{24, 2, 2, 2};
    const struct {
        const char* what;
        DesktopRect usable;
        FrameBorders frame;
        // The position is that of the contents inside the frame, and the size is the screen's
        // before zooming.
        int x, y, width, height, wantedZoom;
        int zoom, fitX, fitY;
    } cases[] = {
        // 320x240 at zoom 2 centred on 1024x768, then Ctrl+R: the window moves up.
        {"portrait after landscape", desktop, none, 192, 144, 240, 320, 2, 2, 192, 128},
        {"already inside stays put", desktop, none, 100, 50, 240, 320, 2, 2, 100, 50},
        {"off the right edge moves left", desktop, none, 900, 0, 320, 240, 2, 2, 384, 0},
        {"frame and panel count", panels, titled, 192, 144, 240, 320, 2, 2, 192, 94},
        {"frame and panel lower the zoom",
         {0, 32, 1024, 600},
         titled,
         192,
         144,
         240,
         320,
         2,
         1,
         192,
         144},
        {"zoom lowered until it fits", desktop, none, 0, 0, 240, 320, 3, 2, 0, 0},
        {"never below 1: top-left kept on the desktop",
         {0, 0, 200, 200},
         titled,
         50,
         50,
         240,
         320,
         2,
         1,
         2,
         24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto fit = FitOnDesktop(c.usable, c.frame, c.x, c.y, c.width, c.height, c.wantedZoom);
        EXPECT_EQ(fit.zoom, c.zoom);
        EXPECT_EQ(fit.x, c.fitX);
        EXPECT_EQ(fit.y, c.fitY);
    }
}

// Null and empty both mean no setting and bring no complaint. The whole text must be a number from
// 1 to 8. For "2x" the zoom is 2 either way, so only the complaint shows that the text was
// refused.
TEST(WindowFitTest, AnUnusableZoomSettingIsReportedWithTheZoomUsedInstead) {
    const struct {
        const char* setting;
        int zoom;
        bool complaint;
    } cases[] = {
        {nullptr, 2, false}, {"", 2, false},  {"3", 3, false},  {"8", 8, false}, {"0", 2, true},
        {"9", 2, true},      {"2x", 2, true}, {"big", 2, true}, {"-1", 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "(unset)");
        const auto choice = ChooseZoom(c.setting, 1, 768, 320);
        EXPECT_EQ(choice.zoom, c.zoom);
        EXPECT_EQ(!choice.complaint.empty(), c.complaint) << choice.complaint;
        if (c.complaint) {
            EXPECT_NE(choice.complaint.find("using 2"), std::string::npos);
        }
    }
    // The zoom used without a setting comes from the desktop's height and is not a constant 2.
    EXPECT_EQ(ChooseZoom(nullptr, 1, 600, 320).zoom, 1);  // a small desktop gets zoom 1
}

}  // namespace
