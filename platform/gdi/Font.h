#pragma once
#include <memory>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObject.h"

namespace gdi {

class SizedFace;

// A logical font. The FreeType face behind it is found and sized on first use, so creating a
// font (which screens do on every paint) costs nothing until text is drawn or measured.
class Font : public GdiObject {
  public:
    explicit Font(const LOGFONT& lf, bool stock = false);
    ~Font() override;
    const LOGFONT& Description() const { return m_lf; }
    // nullptr when no face could be loaded; text calls then draw nothing and measure zero.
    SizedFace* Face();

  private:
    LOGFONT m_lf;
    std::shared_ptr<SizedFace> m_face;
    bool m_resolved = false;
};

}  // namespace gdi
