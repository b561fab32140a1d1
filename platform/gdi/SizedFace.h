#pragma once
// A FreeType face at one pixel size with its rendered glyphs. Fonts with the same description
// share one, so the glyph cache survives the create-per-paint habit of the screens.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/gdi/FontLibrary.h"
#include "platform/gdi/Gdi.h"

namespace gdi {

struct Glyph {
    int advance = 0;  // pixels to the next pen position
    int left = 0;     // bitmap offset from the pen position
    int top = 0;      // bitmap rows above the baseline
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;  // width x height grey levels, 255 = fully covered
};

struct FaceMetrics {
    int ascent = 0;
    int descent = 0;
    int height = 0;  // ascent + descent: the text cell
    int internalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    int underlinePosition = 1;  // pixels below the baseline
    int lineThickness = 1;
    int strikeoutPosition = 0;  // pixels above the baseline
};

class SizedFace {
  public:
    // The shared face for `lf`; nullptr when no face file could be found or loaded.
    static std::shared_ptr<SizedFace> Acquire(const LOGFONT& lf);
    // Any thread: makes the shared face for `lf` and its first glyph, which runs the font's
    // programs, unless it is there already. The face is readied apart and shared when ready, so
    // an Acquire meanwhile never waits for it (it makes its own, and this one is dropped).
    static void WarmUp(const LOGFONT& lf);
    struct CacheKey;  // what makes two fonts share a face
    ~SizedFace();
    SizedFace(const SizedFace&) = delete;
    SizedFace& operator=(const SizedFace&) = delete;

    const FaceMetrics& Metrics() const { return m_metrics; }
    // Control characters have no glyph and no width.
    const Glyph& GlyphFor(char32_t ch);
    int Advance(char32_t ch) { return GlyphFor(ch).advance; }

  private:
    // With the cache's lock held: the cached face for `lf` (`cached` set), or a new one not yet
    // in the cache, or nullptr; `key` is where it belongs.
    static std::shared_ptr<SizedFace> Open(const LOGFONT& lf, CacheKey& key, bool& cached);
    SizedFace(FT_Face face, bool embolden, bool oblique, bool mono);
    void Size(LONG lfHeight);
    Glyph Render(char32_t ch);

    FT_Face m_face;
    bool m_embolden;
    bool m_oblique;
    bool m_mono;  // NONANTIALIASED_QUALITY: one level, no grey edges
    FaceMetrics m_metrics;
    std::mutex m_lock;
    std::unordered_map<char32_t, Glyph> m_glyphs;
    // Latin-1's glyphs once rendered, found without the lock or the hash: every label and digit
    // asks for them once per character drawn or measured.
    std::array<std::atomic<const Glyph*>, 256> m_common{};
};

}  // namespace gdi
