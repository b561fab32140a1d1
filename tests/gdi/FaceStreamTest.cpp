#include "platform/gdi/FaceStream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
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
    for (FT_Face face : {streamed, mapped}) ASSERT_EQ(FT_Set_Pixel_Sizes(face, 0, 32), 0);
    // Glyphs from all over the file, so reads cross and revisit the kept blocks.
    for (const char32_t ch : std::u32string(U"8:0Az&@~1\u00e9\u00df\u20ac8")) {
        for (FT_Face face : {streamed, mapped})
            ASSERT_EQ(FT_Load_Char(face, ch, FT_LOAD_RENDER), 0);
        const FT_Bitmap& a = streamed->glyph->bitmap;
        const FT_Bitmap& b = mapped->glyph->bitmap;
        ASSERT_EQ(a.width, b.width) << static_cast<int>(ch);
        ASSERT_EQ(a.rows, b.rows) << static_cast<int>(ch);
        EXPECT_EQ(streamed->glyph->advance.x, mapped->glyph->advance.x);
        for (unsigned row = 0; row < a.rows; ++row) {
            EXPECT_EQ(std::memcmp(a.buffer + row * a.pitch, b.buffer + row * b.pitch, a.width), 0)
                << static_cast<int>(ch);
        }
    }
    // Every outline in the file, unscaled: the reads land everywhere, across block edges too.
    for (FT_Long index = 0; index < streamed->num_glyphs; ++index) {
        for (FT_Face face : {streamed, mapped})
            ASSERT_EQ(FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE), 0) << index;
        const FT_Outline& a = streamed->glyph->outline;
        const FT_Outline& b = mapped->glyph->outline;
        ASSERT_EQ(a.n_points, b.n_points) << index;
        ASSERT_EQ(a.n_contours, b.n_contours) << index;
        ASSERT_EQ(std::memcmp(a.points, b.points, sizeof(FT_Vector) * a.n_points), 0) << index;
        ASSERT_EQ(std::memcmp(a.contours, b.contours, sizeof(*a.contours) * a.n_contours), 0)
            << index;
    }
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
