#include "platform/gdi/Surface.h"

#include <sys/mman.h>
#include <unistd.h>

namespace gdi {

Surface::Surface(int width, int height, uint32_t fill) {
    Resize(width, height, fill);
}

void Surface::Resize(int width, int height, uint32_t fill) {
    ResizeUnwritten(width, height);
    FillPixels(m_pixels.data(), m_pixels.size(), fill);
}

void Surface::ResizeUnwritten(int width, int height) {
    m_width = width > 0 ? width : 0;
    m_height = height > 0 ? height : 0;
    const std::size_t count = static_cast<std::size_t>(m_width) * m_height;
    if (count == m_pixels.size()) return;
    // The old pixels are not kept, so none is copied (a copy would take the memory of a surface
    // never drawn), and a smaller surface gives the rest back.
    PixelVector().swap(m_pixels);
    m_pixels.resize(count);
}

void Surface::DropPixels() {
    // Only whole pages inside the pixels: the allocator's own records lie outside them.
    static const uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<uintptr_t>(m_pixels.data());
    const uintptr_t end = begin + m_pixels.size() * sizeof(uint32_t);
    const uintptr_t first = (begin + page - 1) & ~(page - 1);
    const uintptr_t last = end & ~(page - 1);
    if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}

}  // namespace gdi
