#include "platform/gdi/FontconfigLibrary.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/FontLibrary.h"

namespace {

TEST(FontconfigLibrary, LoadsOrSaysInOneLineWhatIsMissing) {
    const struct {
        const char* soname;
        bool loads;
        const char* errorNames;  // what the line must name besides the library
    } cases[] = {
        {"libfontconfig.so.1", true, ""},
        {"libvorlix-no-such-library.so.0", false, "cannot open shared object file"},
        // A library that loads but is not fontconfig: the first function of the table is missing.
        {"libc.so.6", false, "FcInitLoadConfigAndFonts"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.soname);
        testing::internal::CaptureStderr();
        const gdi::FontconfigLibrary library(c.soname);
        const std::string said = testing::internal::GetCapturedStderr();
        if (c.loads) {
            ASSERT_NE(library.Functions(), nullptr);
            EXPECT_NE(library.Functions()->FcPatternGetInteger, nullptr);
            EXPECT_EQ(said, "");
            continue;
        }
        EXPECT_EQ(library.Functions(), nullptr);
        EXPECT_EQ(said.rfind(std::string("vorlix: cannot load the font library ") + c.soname, 0),
                  0u)
            << said;
        EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
        EXPECT_NE(said.find(c.errorNames), std::string::npos) << said;
    }
}

// A family the known places do not hold is matched by the fontconfig opened at that moment.
TEST(FontconfigLibrary, FacesBeyondTheKnownOnesComeFromFontconfig) {
    const auto serif = gdi::MatchFace(L"DejaVu Serif", true, false);
    ASSERT_TRUE(serif);
    EXPECT_NE(serif->path.find("DejaVuSerif-Bold"), std::string::npos) << serif->path;
    EXPECT_TRUE(serif->bold);
}

}  // namespace
