#pragma once
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace gdi {

// Sets `count` pixels from `first` to `px`. Screens are mostly flat colour, so fills are a large
// part of every paint: the C library's wide-character fill is vectorised (wchar_t is a 32-bit
// integer here, as a pixel is) where a loop of single stores is not.
inline void FillPixels(uint32_t* first, std::size_t count, uint32_t px) {
    static_assert(sizeof(wchar_t) == sizeof(uint32_t));
    std::wmemset(reinterpret_cast<wchar_t*>(first), static_cast<wchar_t>(px), count);
}

// Leaves new elements unwritten, so that memory is only taken as pixels are drawn.
template <typename T>
struct UnwrittenAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UnwrittenAllocator<U>;
    };
    UnwrittenAllocator() = default;
    template <typename U>
    UnwrittenAllocator(const UnwrittenAllocator<U>&) noexcept {}
    template <typename U>
    void construct(U* at) noexcept {
        ::new (static_cast<void*>(at)) U;
    }
    template <typename U, typename... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

// A 32-bit pixel surface; pixels are 0x00RRGGBB (the host's native order), not COLORREF.
class Surface {
  public:
    using PixelVector = std::vector<uint32_t, UnwrittenAllocator<uint32_t>>;

    Surface() = default;
    Surface(int width, int height, uint32_t fill = 0);
    void Resize(int width, int height, uint32_t fill = 0);
    // The size without a pixel written: what they hold is undefined until drawn.
    void ResizeUnwritten(int width, int height);
    // Gives the pixels' memory back to the system while the size stays; they read as black (or
    // as they were, at the edges of the memory's pages) until drawn again.
    void DropPixels();
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    uint32_t* Row(int y) { return m_pixels.data() + static_cast<std::size_t>(y) * m_width; }
    const uint32_t* Row(int y) const {
        return m_pixels.data() + static_cast<std::size_t>(y) * m_width;
    }
    uint32_t At(int x, int y) const { return Row(y)[x]; }
    void Set(int x, int y, uint32_t px) { Row(y)[x] = px; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    const PixelVector& Pixels() const { return m_pixels; }

  private:
    int m_width = 0;
    int m_height = 0;
    PixelVector m_pixels;
};

}  // namespace gdi
