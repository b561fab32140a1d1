/*
 * Turns a font description into a FreeType face with pixel metrics and glyph bitmaps, sharing one
 * face among equal requests. Acquire and WarmUp both go through Open, which picks a font file,
 * builds the cache key and either finds the face or creates and sizes it; GlyphFor then renders
 * each glyph when it is first asked for. Two locks are involved: one for the process-wide cache
 * and the opening of faces, and one in each face for its glyph map and FreeType's glyph slot.
 */
#include "platform/gdi/SizedFace.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "platform/gdi/FaceStream.h"

#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

namespace gdi {

namespace {

// The height a LOGFONT asks for when it names none.
constexpr LONG kDefaultEmPixels = 13;
constexpr LONG kBoldWeight = 600;

// lfFaceName may fill its array with no terminator, so the search stops at the array's end.
std::wstring FaceName(const LOGFONT& lf) {
    const wchar_t* end = std::find(std::begin(lf.lfFaceName), std::end(lf.lfFaceName), L'\0');
    return std::wstring(std::begin(lf.lfFaceName), end);
}

}  // namespace

// Holds the file matched, not the name asked for, so two names that lead to the same file can
// share a face. The defaulted comparison gives std::map its order and takes in every field, so
// anything that changes the rendered glyphs belongs here.
struct SizedFace::CacheKey {
    std::string path;
    int index = 0;
    LONG height = 0;
    bool embolden = false;
    bool oblique = false;
    bool mono = false;
    auto operator<=>(const CacheKey&) const = default;
};

namespace {

// Faces stay loaded for the process: the program uses a handful of sizes.
std::map<SizedFace::CacheKey, std::shared_ptr<SizedFace>>& Cache() {
    // Never deleted, so static destruction at exit closes no face.
    static auto* cache = new std::map<SizedFace::CacheKey, std::shared_ptr<SizedFace>>;
    return *cache;
}
std::mutex& CacheLock() {
    static auto* lock = new std::mutex;
    return *lock;
}

int Round(double v) {
    return static_cast<int>(std::lround(v));
}

}  // namespace

std::shared_ptr<SizedFace> SizedFace::Open(const LOGFONT& lf, CacheKey& key, bool& cached) {
    const bool bold = lf.lfWeight >= kBoldWeight;
    const bool italic = lf.lfItalic != 0;
    const std::wstring name = FaceName(lf);
    const auto file = MatchFace(name.c_str(), bold, italic);
    FT_Library library = FreeTypeLibrary();
    cached = false;
    if (!file || !library) return nullptr;

    const LONG height = lf.lfHeight == 0 ? -kDefaultEmPixels : lf.lfHeight;
    const bool mono = lf.lfQuality == NONANTIALIASED_QUALITY;
    // Bold and slant are synthesised only when the matched file lacks them. A height of 0 has
    // become -13 by now, so it shares a face with a request for -13.
    key = CacheKey{file->path, file->index, height, bold && !file->bold, italic && !file->italic,
                   mono};
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) {
        cached = true;
        return it->second;
    }

    FT_Face face = TakeOpenedFace(key.path, key.index);
    if (!face) face = OpenFaceFile(library, key.path, key.index);
    if (!face) return nullptr;
    std::shared_ptr<SizedFace> sized(new SizedFace(face, key.embolden, key.oblique, key.mono));
    sized->Size(height);
    return sized;
}

std::shared_ptr<SizedFace> SizedFace::Acquire(const LOGFONT& lf) {
    // Matching may open faces too, and FreeType opens one face at a time per library.
    std::lock_guard<std::mutex> hold(CacheLock());
    CacheKey key;
    bool cached = false;
    std::shared_ptr<SizedFace> sized = Open(lf, key, cached);
    if (sized && !cached) Cache().emplace(key, sized);
    return sized;
}

void SizedFace::WarmUp(const LOGFONT& lf) {
    std::unique_lock<std::mutex> hold(CacheLock());
    CacheKey key;
    bool cached = false;
    std::shared_ptr<SizedFace> sized = Open(lf, key, cached);
    if (!sized || cached) return;
    // The new face is not in the cache yet, so no other thread can reach it while its first glyph
    // is rendered without the cache's lock.
    hold.unlock();
    // Any glyph runs the programs; the space is in most labels anyway.
    sized->GlyphFor(U' ');
    hold.lock();
    // One made by an Acquire meanwhile stays; this one is closed under the lock, as FreeType
    // wants of closing faces.
    if (!Cache().emplace(key, sized).second) sized.reset();
}

SizedFace::SizedFace(FT_Face face, bool embolden, bool oblique, bool mono)
    : m_face(face), m_embolden(embolden), m_oblique(oblique), m_mono(mono) {}

SizedFace::~SizedFace() {
    FT_Done_Face(m_face);
}

// Negative heights are the em in pixels; positive ones the whole cell (ascent + descent), as
// the handheld measures it from the font's Windows metrics.
void SizedFace::Size(LONG lfHeight) {
    const double upem = m_face->units_per_EM ? m_face->units_per_EM : 2048;
    double ascentUnits = m_face->ascender;
    double descentUnits = -m_face->descender;
    int avgWidthUnits = 0;
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(m_face, FT_SFNT_OS2))) {
        if (os2->usWinAscent + os2->usWinDescent > 0) {
            ascentUnits = os2->usWinAscent;
            descentUnits = os2->usWinDescent;
        }
        avgWidthUnits = os2->xAvgCharWidth;
    }
    // With 2048 units per em and 2400 units of ascent plus descent, a height of 16 gives an em of
    // about 13.65, while -16 gives 16. At 72 dpi a point is one pixel, so the size set below is in
    // 1/64 pixels.
    const double em = lfHeight < 0 ? -static_cast<double>(lfHeight)
                                   : lfHeight * upem / std::max(1.0, ascentUnits + descentUnits);
    FT_Set_Char_Size(m_face, 0, static_cast<FT_F26Dot6>(std::lround(em * 64)), 72, 72);

    const double scale = em / upem;
    FaceMetrics& m = m_metrics;
    m.ascent = Round(ascentUnits * scale);
    m.descent = Round(descentUnits * scale);
    m.height = m.ascent + m.descent;
    m.internalLeading = std::max(0, m.height - Round(em));
    // Advance renders a glyph, so this fallback needs the size set above.
    m.aveCharWidth = avgWidthUnits > 0 ? Round(avgWidthUnits * scale) : Advance(U'x');
    m.maxCharWidth = Round(m_face->max_advance_width * scale);
    m.underlinePosition = std::max(1, Round(-m_face->underline_position * scale));
    m.lineThickness = std::max(1, Round(m_face->underline_thickness * scale));
    m.strikeoutPosition = std::max(1, Round(ascentUnits * scale / 3));
}

const Glyph& SizedFace::GlyphFor(char32_t ch) {
    const bool common = ch < m_common.size();
    if (common) {
        // The acquire load pairs with the release store below, so a thread that sees the pointer
        // also sees the finished glyph.
        if (const Glyph* glyph = m_common[ch].load(std::memory_order_acquire)) return *glyph;
    }
    // Render works in the face's one glyph slot, so it runs under this lock. A glyph that fails to
    // load is stored empty and not tried again.
    std::lock_guard<std::mutex> hold(m_lock);
    auto it = m_glyphs.find(ch);
    if (it == m_glyphs.end()) it = m_glyphs.emplace(ch, Render(ch)).first;
    // The map's nodes never move or go, so the pointer stays good for the face's life.
    if (common) m_common[ch].store(&it->second, std::memory_order_release);
    return it->second;
}

Glyph SizedFace::Render(char32_t ch) {
    Glyph glyph;
    if (ch < 0x20 || ch == 0x7F) return glyph;
    const FT_Int32 load = FT_LOAD_NO_BITMAP | (m_mono ? FT_LOAD_TARGET_MONO : FT_LOAD_DEFAULT);
    if (FT_Load_Char(m_face, ch, load) != 0) return glyph;
    FT_GlyphSlot slot = m_face->glyph;
    if (m_embolden) FT_GlyphSlot_Embolden(slot);
    if (m_oblique) FT_GlyphSlot_Oblique(slot);
    // The advance is in 1/64 pixels and is read after emboldening, which can widen it. Adding 32
    // rounds to the nearest pixel: 455 becomes 7 and 480 becomes 8.
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    if (FT_Render_Glyph(slot, m_mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0)
        return glyph;
    const FT_Bitmap& bm = slot->bitmap;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bm.width);
    glyph.height = static_cast<int>(bm.rows);
    glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.height);
    for (int y = 0; y < glyph.height; ++y) {
        // Rows lie pitch bytes apart, which can be more than the glyph's width needs, while
        // coverage is packed without padding.
        const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
        auto out = glyph.coverage.begin() + static_cast<ptrdiff_t>(y) * glyph.width;
        if (m_mono) {
            // One bit a pixel, most significant first.
            for (int x = 0; x < glyph.width; ++x)
                out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
        } else {
            std::copy(row, row + glyph.width, out);
        }
    }
    return glyph;
}

}  // namespace gdi
