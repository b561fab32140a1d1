#pragma once

namespace gdi {

// Base of brushes, pens, fonts and bitmaps. Stock objects live for the whole process and are
// never deleted.
class GdiObject {
  public:
    enum class Kind { Brush, Pen, Font, Bitmap };
    explicit GdiObject(Kind kind, bool stock = false) : m_kind(kind), m_stock(stock) {}
    virtual ~GdiObject() = default;
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    Kind ObjectKind() const { return m_kind; }
    bool Stock() const { return m_stock; }

  private:
    Kind m_kind;
    bool m_stock;
};

}  // namespace gdi
