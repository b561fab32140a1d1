/*
 * Looks up a font's face at the first request and keeps the answer, null included, so a failed
 * lookup is not repeated.
 */
#include "platform/gdi/Font.h"

#include "platform/gdi/SizedFace.h"

namespace gdi {

Font::Font(const LOGFONT& lf, bool stock) : GdiObject(Kind::Font, stock), m_lf(lf) {}

Font::~Font() = default;

SizedFace* Font::Face() {
    if (!m_resolved) {
        m_resolved = true;
        m_face = SizedFace::Acquire(m_lf);
    }
    return m_face.get();
}

}  // namespace gdi
