/*
 * Expands zlib data into a byte vector, one deflate block after another. InflateZlib reads a
 * block's type, then either copies stored bytes or has two Huffman codes built, fixed or sent with
 * the block, which Codes uses to decode the contents. One BitReader runs through the whole stream,
 * so a step that consumes a bit too many or too few spoils what follows. The output vector is
 * shared across blocks as well, because a back-reference may reach into an earlier one. When a
 * block fails, the partial output is dropped.
 */
#include "platform/host/headless/Inflate.h"

#include <array>

namespace host {
namespace {

class BitReader {
  public:
    // Keeps a reference, so the data must outlive the reader.
    BitReader(const std::vector<uint8_t>& data, size_t start) : m_data(data), m_pos(start) {}
    // -1 past the end.
    int Bits(int count) {
        int value = 0;
        for (int i = 0; i < count; ++i) {
            if (m_pos >= m_data.size()) return -1;
            // Bits come lowest first, and the first one read becomes bit 0 of the result: from the
            // byte 0x06, Bits(2) gives 2 and the next Bits(2) gives 1.
            value |= ((m_data[m_pos] >> m_bit) & 1) << i;
            if (++m_bit == 8) {
                m_bit = 0;
                ++m_pos;
            }
        }
        return value;
    }
    void AlignToByte() {
        if (m_bit) {
            m_bit = 0;
            ++m_pos;
        }
    }
    size_t BytePos() const { return m_pos; }
    // Leaves the bit offset alone, so call it on a byte boundary.
    void Skip(size_t bytes) { m_pos += bytes; }

  private:
    const std::vector<uint8_t>& m_data;
    size_t m_pos;
    int m_bit = 0;
};

// A canonical Huffman code: counts per length and the symbols in code order.
struct Huffman {
    std::array<int, 16> counts{};
    std::vector<int> symbols;

    // Sorts the symbols by code length, then by number. Lengths {2, 1, 3, 3} for symbols 0 to 3
    // give the order 1, 0, 2, 3, with the codes 0, 10, 110 and 111. A length indexes the arrays,
    // so it must be 0 to 15.
    bool Build(const int* lengths, int n) {
        counts.fill(0);
        for (int i = 0; i < n; ++i) ++counts[lengths[i]];
        // Length 0 means the symbol is unused; counting those would shift the offsets.
        counts[0] = 0;
        std::array<int, 16> offsets{};
        for (int len = 1; len < 16; ++len) offsets[len] = offsets[len - 1] + counts[len - 1];
        symbols.assign(n, 0);
        for (int i = 0; i < n; ++i) {
            if (lengths[i]) symbols[offsets[lengths[i]]++] = i;
        }
        return true;
    }

    // Lengthens the code bit by bit; `first` is the lowest code of the current length and `index`
    // its place in `symbols`. With the lengths above, the bits 1, 1, 0 reach length 3 with code 6,
    // first 6 and index 2, so symbols[2] is returned.
    int Decode(BitReader& in) const {
        int code = 0, first = 0, index = 0;
        for (int len = 1; len < 16; ++len) {
            int bit = in.Bits(1);
            if (bit < 0) return -1;
            code |= bit;
            int count = counts[len];
            if (code - count < first) return symbols[index + (code - first)];
            index += count;
            first += count;
            first <<= 1;
            code <<= 1;
        }
        return -1;
    }
};

constexpr int kLengthBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                               31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int kDistBase[] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                             33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                             1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int kDistExtra[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                              6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

bool Codes(BitReader& in, std::vector<uint8_t>& out, const Huffman& lit, const Huffman& dist) {
    for (;;) {
        int sym = lit.Decode(in);
        if (sym < 0) return false;
        if (sym < 256) {
            out.push_back(static_cast<uint8_t>(sym));
            continue;
        }
        if (sym == 256) return true;
        // Symbols above 256 are match lengths: 266 becomes index 9, base 13 with one extra bit, so
        // 13 or 14 bytes.
        sym -= 257;
        if (sym >= 29) return false;
        int extra = in.Bits(kLengthExtra[sym]);
        int d = dist.Decode(in);
        if (extra < 0 || d < 0 || d >= 30) return false;
        int length = kLengthBase[sym] + extra;
        int dextra = in.Bits(kDistExtra[d]);
        if (dextra < 0) return false;
        size_t distance = static_cast<size_t>(kDistBase[d] + dextra);
        if (distance > out.size()) return false;
        // Byte by byte, since source and target may overlap: distance 1 and length 5 repeat the
        // last byte five times.
        for (int i = 0; i < length; ++i) out.push_back(out[out.size() - distance]);
    }
}

bool FixedBlock(BitReader& in, std::vector<uint8_t>& out) {
    int lengths[288];
    for (int i = 0; i < 288; ++i) lengths[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
    int dlengths[30];
    for (int& l : dlengths) l = 5;
    Huffman lit, dist;
    lit.Build(lengths, 288);
    dist.Build(dlengths, 30);
    return Codes(in, out, lit, dist);
}

bool DynamicBlock(BitReader& in, std::vector<uint8_t>& out) {
    static constexpr int kOrder[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                       11, 4,  12, 3, 13, 2, 14, 1, 15};
    int nlen = in.Bits(5) + 257, ndist = in.Bits(5) + 1, ncode = in.Bits(4) + 4;
    // A reader at the end stays there, so a failed read of any of the three leaves ncode at 3.
    if (nlen > 286 || ndist > 30 || ncode < 4) return false;
    int codeLengths[19] = {};
    for (int i = 0; i < ncode; ++i) {
        int v = in.Bits(3);
        if (v < 0) return false;
        codeLengths[kOrder[i]] = v;
    }
    Huffman lencode;
    lencode.Build(codeLengths, 19);
    // Room for 286 literal and 30 distance lengths. They are read as one run because a repeat may
    // cross from the first table into the second.
    int lengths[316] = {};
    for (int i = 0; i < nlen + ndist;) {
        int sym = lencode.Decode(in);
        if (sym < 0) return false;
        if (sym < 16) {
            lengths[i++] = sym;
            continue;
        }
        int repeat, value = 0;
        if (sym == 16) {
            if (i == 0) return false;
            value = lengths[i - 1];
            repeat = 3 + in.Bits(2);
        } else if (sym == 17) {
            repeat = 3 + in.Bits(3);
        } else {
            repeat = 11 + in.Bits(7);
        }
        if (i + repeat > nlen + ndist) return false;
        while (repeat--) lengths[i++] = value;
    }
    Huffman lit, dist;
    lit.Build(lengths, nlen);
    dist.Build(lengths + nlen, ndist);
    return Codes(in, out, lit, dist);
}

}  // namespace

std::optional<std::vector<uint8_t>> InflateZlib(const std::vector<uint8_t>& stream) {
    if (stream.size() < 2 || (stream[0] & 0x0F) != 8) return std::nullopt;
    BitReader in(stream, 2);
    std::vector<uint8_t> out;
    for (int last = 0; !last;) {
        last = in.Bits(1);
        int type = in.Bits(2);
        if (last < 0 || type < 0) return std::nullopt;
        bool ok = false;
        if (type == 0) {
            in.AlignToByte();
            size_t pos = in.BytePos();
            if (pos + 4 > stream.size()) return std::nullopt;
            // The length is little-endian; two more bytes follow it before the data, hence the 4.
            size_t len = stream[pos] | (stream[pos + 1] << 8);
            if (pos + 4 + len > stream.size()) return std::nullopt;
            out.insert(out.end(), stream.begin() + static_cast<long>(pos + 4),
                       stream.begin() + static_cast<long>(pos + 4 + len));
            in.Skip(4 + len);
            ok = true;
        } else if (type == 1) {
            ok = FixedBlock(in, out);
        } else if (type == 2) {
            ok = DynamicBlock(in, out);
        }
        // Block type 3 matches no branch and ends here too.
        if (!ok) return std::nullopt;
    }
    return out;
}

}  // namespace host
