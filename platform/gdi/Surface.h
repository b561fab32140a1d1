#pragma once
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <vector>

namespace gdi {

// Sets `count` pixels from `first` to `px`. Screens are mostly flat colour, so fills are a large
// part of every paint: the C library's wide-character fill is vectorised (wchar_t is a 32-bit
// integer here, as a pixel is) where a loop of single stores is not.
inline void FillPixels(uint32_t* first, std::size_t count, uint32_t px) {
    static_assert(sizeof(wchar_t) == sizeof(uint32_t));
    std::wmemset(reinterpret_cast<wchar_t*>(first), static_cast<wchar_t>(px), count);
}

// A 32-bit pixel surface; pixels are 0x00RRGGBB (the host's native order), not COLORREF.
class Surface {
  public:
    Surface() = default;
    Surface(int width, int height, uint32_t fill = 0);
    void Resize(int width, int height, uint32_t fill = 0);
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    uint32_t* Row(int y) { return m_pixels.data() + static_cast<std::size_t>(y) * m_width; }
    const uint32_t* Row(int y) const {
        return m_pixels.data() + static_cast<std::size_t>(y) * m_width;
    }
    uint32_t At(int x, int y) const { return Row(y)[x]; }
    void Set(int x, int y, uint32_t px) { Row(y)[x] = px; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    const std::vector<uint32_t>& Pixels() const { return m_pixels; }

  private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint32_t> m_pixels;
};

}  // namespace gdi
