#pragma once
// The rectangles of a Region: the first few live inside the object, so that the handful of cells
// of an update or clip region, and the scratch sets of the region operations, cost no
// allocation; past that they all move to the heap.
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/kernel/Rect.h"

namespace gdi {

class RegionRects {
  public:
    static constexpr size_t kInline = 8;

    RegionRects() = default;
    RegionRects(const RegionRects&) = default;
    RegionRects& operator=(const RegionRects&) = default;
    // A moved-from set is empty.
    RegionRects(RegionRects&& other) noexcept
        : m_inline(other.m_inline), m_heap(std::move(other.m_heap)), m_size(other.m_size) {
        other.clear();
    }
    RegionRects& operator=(RegionRects&& other) noexcept {
        if (this == &other) return *this;
        m_inline = other.m_inline;
        m_heap = std::move(other.m_heap);
        m_size = other.m_size;
        other.clear();
        return *this;
    }

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const RECT* begin() const { return data(); }
    const RECT* end() const { return data() + m_size; }
    RECT* begin() { return data(); }
    RECT* end() { return data() + m_size; }
    RECT& operator[](size_t i) { return data()[i]; }

    void clear() {
        m_heap.clear();
        m_size = 0;
    }
    void push_back(const RECT& rc) {
        if (m_heap.empty() && m_size < kInline) {
            m_inline[m_size++] = rc;
            return;
        }
        if (m_heap.empty()) m_heap.assign(m_inline.begin(), m_inline.begin() + m_size);
        m_heap.push_back(rc);
        ++m_size;
    }
    void erase(size_t i) {
        if (!m_heap.empty()) {
            m_heap.erase(m_heap.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            for (size_t j = i + 1; j < m_size; ++j) m_inline[j - 1] = m_inline[j];
        }
        --m_size;
    }

  private:
    // On the heap exactly when m_heap holds anything; then it holds all m_size rectangles.
    const RECT* data() const { return m_heap.empty() ? m_inline.data() : m_heap.data(); }
    RECT* data() { return m_heap.empty() ? m_inline.data() : m_heap.data(); }

    std::array<RECT, kInline> m_inline{};
    std::vector<RECT> m_heap;
    size_t m_size = 0;
};

}  // namespace gdi
