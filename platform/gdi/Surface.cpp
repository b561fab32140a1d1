#include "platform/gdi/Surface.h"

namespace gdi {

Surface::Surface(int width, int height, uint32_t fill) {
    Resize(width, height, fill);
}

void Surface::Resize(int width, int height, uint32_t fill) {
    m_width = width > 0 ? width : 0;
    m_height = height > 0 ? height : 0;
    const std::size_t count = static_cast<std::size_t>(m_width) * m_height;
    m_pixels.resize(count);
    FillPixels(m_pixels.data(), count, fill);
}

}  // namespace gdi
