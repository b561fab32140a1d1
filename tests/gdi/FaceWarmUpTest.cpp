#include "platform/gdi/FaceWarmUp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/gdi/FontLibrary.h"
#include "platform/gdi/SizedFace.h"

namespace {

LOGFONT Font(const wchar_t* name, LONG pixels, LONG weight) {
    LOGFONT lf{};
    lf.lfHeight = -pixels;
    lf.lfWeight = weight;
    std::wcsncpy(lf.lfFaceName, name, 31);
    return lf;
}

// The glyph as FreeType renders it from a face of its own, never warmed or shared.
gdi::Glyph Reference(const LOGFONT& lf, char32_t ch) {
    const auto file = gdi::MatchFace(lf.lfFaceName, lf.lfWeight >= FW_BOLD, false);
    EXPECT_TRUE(file);
    gdi::Glyph glyph;
    FT_Face face = nullptr;
    if (!file || FT_New_Face(gdi::FreeTypeLibrary(), file->path.c_str(), file->index, &face) != 0)
        return glyph;
    FT_Set_Char_Size(face, 0, -lf.lfHeight * 64, 72, 72);
    if (FT_Load_Char(face, ch, FT_LOAD_NO_BITMAP) == 0 &&
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
        const FT_Bitmap& bm = face->glyph->bitmap;
        glyph.advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
        glyph.width = static_cast<int>(bm.width);
        glyph.height = static_cast<int>(bm.rows);
        for (unsigned row = 0; row < bm.rows; ++row)
            glyph.coverage.insert(glyph.coverage.end(), bm.buffer + row * bm.pitch,
                                  bm.buffer + row * bm.pitch + bm.width);
    }
    FT_Done_Face(face);
    return glyph;
}

// Faces warmed on their own thread while this one asks for the same fonts and draws with them,
// in the opposite order so that both sides win some: each font keeps one face, and its glyphs are
// those of a face that was never warmed.
TEST(FaceWarmUp, ReadiesTheFacesThatTheWindowThreadThenShares) {
    std::vector<LOGFONT> fonts;
    for (LONG pixels = 9; pixels <= 30; pixels += 3) {
        fonts.push_back(Font(L"Tahoma", pixels, pixels % 2 ? FW_BOLD : FW_NORMAL));
        fonts.push_back(Font(L"Times New Roman", pixels, FW_BOLD));
    }
    std::vector<std::shared_ptr<gdi::SizedFace>> faces(fonts.size());
    {
        gdi::FaceWarmUp warmUp(fonts);
        for (size_t i = fonts.size(); i-- > 0;) {
            faces[i] = gdi::SizedFace::Acquire(fonts[i]);
            ASSERT_NE(faces[i], nullptr);
            faces[i]->GlyphFor(U'8');
        }
    }
    for (size_t i = 0; i < fonts.size(); ++i) {
        EXPECT_EQ(gdi::SizedFace::Acquire(fonts[i]), faces[i]) << i;
        for (char32_t ch : {U' ', U'8', U'g'}) {
            const gdi::Glyph& shared = faces[i]->GlyphFor(ch);
            const gdi::Glyph own = Reference(fonts[i], ch);
            EXPECT_EQ(shared.advance, own.advance) << i << " " << static_cast<int>(ch);
            EXPECT_EQ(shared.width, own.width) << i << " " << static_cast<int>(ch);
            EXPECT_EQ(shared.height, own.height) << i << " " << static_cast<int>(ch);
            EXPECT_EQ(shared.coverage, own.coverage) << i << " " << static_cast<int>(ch);
        }
    }
}

}  // namespace
