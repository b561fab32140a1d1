/*
 * Turns the bytes of a bitmap file into a Surface of 0x00RRGGBB pixels. DecodeBmp works strictly
 * front to back: it checks the headers, then the optional channel masks, then that the whole pixel
 * block lies inside the input, and only after that creates the Surface and copies rows. Reader
 * does the little-endian reads but leaves range checks to its caller, so a Has() covering the
 * bytes must come before each read. Channel turns masked 32-bit values into 8-bit colour parts.
 */
#include "platform/gdi/Bmp.h"

#include <bit>

namespace gdi {

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr int32_t kMaxSide = 16384;
enum : uint32_t { kCompressionRgb = 0, kCompressionBitFields = 3 };

class Reader {
  public:
    explicit Reader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}
    // Compares by subtraction because offset + count could wrap around. With 100 bytes, offset 90
    // and count 20, the test is 20 <= 10 and fails.
    bool Has(size_t offset, size_t count) const {
        return offset <= m_bytes.size() && count <= m_bytes.size() - offset;
    }
    uint32_t U32(size_t at) const {
        // The top byte is widened to unsigned before the shift; as a promoted int, a byte of 128
        // or more would be shifted into the sign bit.
        return m_bytes[at] | (m_bytes[at + 1] << 8) | (m_bytes[at + 2] << 16) |
               (static_cast<uint32_t>(m_bytes[at + 3]) << 24);
    }
    uint16_t U16(size_t at) const {
        return static_cast<uint16_t>(m_bytes[at] | (m_bytes[at + 1] << 8));
    }
    int32_t I32(size_t at) const { return static_cast<int32_t>(U32(at)); }
    const uint8_t* At(size_t at) const { return m_bytes.data() + at; }

  private:
    std::span<const uint8_t> m_bytes;
};

// One colour channel described by a bit mask, widened to 8 bits.
struct Channel {
    uint32_t mask;
    int shift;
    int bits;
    explicit Channel(uint32_t m)
        : mask(m), shift(m ? std::countr_zero(m) : 0), bits(std::popcount(m)) {}
    // A run of ones plus one shares no bit with itself: 0xF800 shifts down to 0x1F, and 0x1F &
    // 0x20 is 0. A mask of 0x5 gives 5 & 6 = 4 and is refused. Refusing a zero mask also keeps
    // Extract() from dividing by zero.
    bool Contiguous() const { return mask && ((mask >> shift) & ((mask >> shift) + 1)) == 0; }
    uint32_t Extract(uint32_t v) const {
        const uint32_t raw = (v & mask) >> shift;
        if (bits >= 8) return raw >> (bits - 8);
        // Scales with rounding so that the largest raw value reaches 255. For 5 bits, 31 gives 255
        // and 16 gives (4080 + 15) / 31 = 132.
        return (raw * 255 + ((1u << bits) - 1) / 2) / ((1u << bits) - 1);
    }
};

}  // namespace

std::optional<Surface> DecodeBmp(std::span<const uint8_t> bytes) {
    const Reader in(bytes);
    if (!in.Has(0, kFileHeaderSize + kInfoHeaderSize)) return std::nullopt;
    if (bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
    const uint32_t dataOffset = in.U32(10);
    const uint32_t headerSize = in.U32(14);
    if (headerSize < kInfoHeaderSize || !in.Has(kFileHeaderSize, headerSize)) return std::nullopt;
    const int32_t width = in.I32(18);
    const int32_t rawHeight = in.I32(22);
    const uint16_t planes = in.U16(26);
    const uint16_t bpp = in.U16(28);
    const uint32_t compression = in.U32(30);
    if (planes != 1 || (bpp != 24 && bpp != 32)) return std::nullopt;
    // These limits come before the negation and the size arithmetic below, so neither can
    // overflow.
    if (width <= 0 || width > kMaxSide || rawHeight == 0 || rawHeight < -kMaxSide ||
        rawHeight > kMaxSide) {
        return std::nullopt;
    }
    const bool topDown = rawHeight < 0;
    const int height = topDown ? -rawHeight : rawHeight;

    Channel red(0x00FF0000), green(0x0000FF00), blue(0x000000FF);
    if (compression == kCompressionBitFields) {
        if (bpp != 32) return std::nullopt;
        // The masks follow a plain info header, or sit inside a larger one.
        const size_t masksAt = kFileHeaderSize + kInfoHeaderSize;
        if (!in.Has(masksAt, 12)) return std::nullopt;
        red = Channel(in.U32(masksAt));
        green = Channel(in.U32(masksAt + 4));
        blue = Channel(in.U32(masksAt + 8));
        if (!red.Contiguous() || !green.Contiguous() || !blue.Contiguous()) return std::nullopt;
    } else if (compression != kCompressionRgb) {
        return std::nullopt;
    }

    // Rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 =
    // 3 words, so 12 bytes for 9 bytes of colour.
    const size_t stride = ((static_cast<size_t>(width) * bpp + 31) / 32) * 4;
    if (!in.Has(dataOffset, stride * static_cast<size_t>(height))) return std::nullopt;

    Surface out(width, height);
    const size_t bytesPerPixel = bpp / 8;
    for (int row = 0; row < height; ++row) {
        const uint8_t* src = in.At(dataOffset + stride * static_cast<size_t>(row));
        // A positive height means the file's first row is the bottom one, so it lands in row
        // height - 1.
        uint32_t* dst = out.Row(topDown ? row : height - 1 - row);
        for (int x = 0; x < width; ++x, src += bytesPerPixel) {
            if (bpp == 24) {
                dst[x] = (static_cast<uint32_t>(src[2]) << 16) | (src[1] << 8) | src[0];
            } else {
                const uint32_t v =
                    src[0] | (src[1] << 8) | (src[2] << 16) | (static_cast<uint32_t>(src[3]) << 24);
                dst[x] = (red.Extract(v) << 16) | (green.Extract(v) << 8) | blue.Extract(v);
            }
        }
    }
    return out;
}

}  // namespace gdi
