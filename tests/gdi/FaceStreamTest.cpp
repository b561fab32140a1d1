#include "platform/gdi/FaceStream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/gdi/FontLibrary.h"

namespace {

// The face file the program's digits use, read on demand, gives the same face as FreeType's own
// opening; files that are no fonts give none (and leave nothing open or allocated).
TEST(FaceStream, OpensRealFacesAndRefusesOthers) {
    FT_Library library = gdi::FreeTypeLibrary();
    ASSERT_NE(library, nullptr);
    const auto file = gdi::MatchFace(L"Times New Roman", true, false);
    ASSERT_TRUE(file);

    FT_Face streamed = gdi::OpenFaceFile(library, file->path, file->index);
    FT_Face mapped = nullptr;
    ASSERT_NE(streamed, nullptr);
    ASSERT_EQ(FT_New_Face(library, file->path.c_str(), file->index, &mapped), 0);
    EXPECT_EQ(streamed->num_glyphs, mapped->num_glyphs);
    for (FT_Face face : {streamed, mapped}) {
        ASSERT_EQ(FT_Set_Pixel_Sizes(face, 0, 32), 0);
        ASSERT_EQ(FT_Load_Char(face, U'8', FT_LOAD_RENDER), 0);
    }
    EXPECT_EQ(streamed->glyph->bitmap.width, mapped->glyph->bitmap.width);
    EXPECT_EQ(streamed->glyph->bitmap.rows, mapped->glyph->bitmap.rows);
    EXPECT_EQ(streamed->glyph->advance.x, mapped->glyph->advance.x);
    FT_Done_Face(streamed);
    FT_Done_Face(mapped);

    const auto junk = std::filesystem::temp_directory_path() / "vorlix-not-a-font.ttf";
    std::ofstream(junk) << "not a font at all";
    EXPECT_EQ(gdi::OpenFaceFile(library, junk.string(), 0), nullptr);
    std::filesystem::remove(junk);
    EXPECT_EQ(gdi::OpenFaceFile(library, "/nonexistent/face.ttf", 0), nullptr);
    EXPECT_EQ(gdi::OpenFaceFile(library, file->path, 99), nullptr);  // no such face in the file
}

}  // namespace
