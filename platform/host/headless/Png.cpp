/*
 * Writes and reads PNG files in memory buffers and compares a surface with a stored image. Writing
 * puts the pixels in unfiltered RGB rows, wraps them in a stored zlib stream and frames that with
 * checksummed chunks. Reading goes the other way: it collects the compressed chunks, inflates
 * them, undoes the row filters in place and drops any alpha. CompareWithGolden uses both
 * directions, reading the expected image and writing the actual one when they differ.
 */
#include "platform/host/headless/Png.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/host/headless/Inflate.h"

namespace host {
namespace {

using Bytes = std::vector<uint8_t>;

// Returns the running value without the final inversion, which PutChunk applies. The table is
// built once, on the first call.
uint32_t Crc(const uint8_t* data, size_t size, uint32_t crc = 0xFFFFFFFFu) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            // The reflected CRC-32 polynomial: bits leave at the low end, which is why the lookup
            // below uses the low byte.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

void PutBig32(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

uint32_t Big32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// Takes exactly four characters from `type`. With empty data the chunk is 12 bytes: length, type
// and checksum.
void PutChunk(Bytes& out, const char* type, const Bytes& data) {
    PutBig32(out, static_cast<uint32_t>(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The checksum covers type and data but not the length, so `start` is taken after the length
    // is written.
    PutBig32(out, Crc(out.data() + start, out.size() - start) ^ 0xFFFFFFFFu);
}

// A zlib stream of stored blocks.
Bytes StoredZlib(const Bytes& raw) {
    Bytes out{0x78, 0x01};
    size_t pos = 0;
    // The body runs at least once, so empty input still gets the final block a stream must have.
    // 70000 bytes become a block of 65535, the most a 16-bit length can hold, and a last one of
    // 4465.
    do {
        size_t n = std::min<size_t>(65535, raw.size() - pos);
        bool last = pos + n == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<uint8_t>(n));
        out.push_back(static_cast<uint8_t>(n >> 8));
        // The length is repeated with its bits inverted, as the format requires.
        out.push_back(static_cast<uint8_t>(~n));
        out.push_back(static_cast<uint8_t>(~n >> 8));
        out.insert(out.end(), raw.begin() + static_cast<long>(pos),
                   raw.begin() + static_cast<long>(pos + n));
        pos += n;
    } while (pos < raw.size());
    // Adler-32 of the uncompressed bytes, stored high byte first after the last block.
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(out, (b << 16) | a);
    return out;
}

// Picks the neighbour nearest to a + b - c. For 10, 20 and 15 the estimate is 15, so c wins. Ties
// must go to a, then b, or the decoded pixels differ from what the encoder meant.
int Paeth(int a, int b, int c) {
    int p = a + b - c;
    int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Restores the rows in place. Each keeps its leading filter byte, so row y starts at y * (stride +
// 1) and callers must step over that byte.
bool Unfilter(Bytes& data, int width, int height, int channels) {
    size_t stride = static_cast<size_t>(width) * channels;
    if (data.size() < (stride + 1) * height) return false;
    // The row above the first one counts as zeros.
    Bytes previous(stride, 0);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = data.data() + y * (stride + 1);
        uint8_t filter = row[0];
        uint8_t* px = row + 1;
        for (size_t i = 0; i < stride; ++i) {
            // The same channel of the pixel to the left, already restored in this pass; zero for
            // the first pixel.
            int left = i >= static_cast<size_t>(channels) ? px[i - channels] : 0;
            int up = previous[i];
            int upLeft = i >= static_cast<size_t>(channels) ? previous[i - channels] : 0;
            int add = 0;
            switch (filter) {
                case 0:
                    break;
                case 1:
                    add = left;
                    break;
                case 2:
                    add = up;
                    break;
                case 3:
                    add = (left + up) / 2;
                    break;
                case 4:
                    add = Paeth(left, up, upLeft);
                    break;
                default:
                    return false;
            }
            // Sums wrap at 256: 200 plus 100 is stored as 44.
            px[i] = static_cast<uint8_t>(px[i] + add);
        }
        previous.assign(px, px + stride);
    }
    return true;
}

}  // namespace

bool WritePng(const std::string& path, const gdi::Surface& image) {
    Bytes raw;
    raw.reserve(static_cast<size_t>(image.Height()) * (image.Width() * 3 + 1));
    for (int y = 0; y < image.Height(); ++y) {
        // Filter type 0: the row's bytes are stored as they are.
        raw.push_back(0);
        for (int x = 0; x < image.Width(); ++x) {
            uint32_t px = image.At(x, y);
            raw.push_back(static_cast<uint8_t>(px >> 16));
            raw.push_back(static_cast<uint8_t>(px >> 8));
            raw.push_back(static_cast<uint8_t>(px));
        }
    }
    Bytes file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    PutBig32(header, static_cast<uint32_t>(image.Width()));
    PutBig32(header, static_cast<uint32_t>(image.Height()));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace
    PutChunk(file, "IHDR", header);
    PutChunk(file, "IDAT", StoredZlib(raw));
    PutChunk(file, "IEND", {});
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
    return static_cast<bool>(out);
}

std::optional<gdi::Surface> ReadPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (file.size() < 8 || file[1] != 'P' || file[2] != 'N' || file[3] != 'G') return std::nullopt;
    int width = 0, height = 0, channels = 0;
    Bytes compressed;
    // 12 bytes is the size of an empty chunk, so a shorter tail ends the loop.
    for (size_t pos = 8; pos + 12 <= file.size();) {
        uint32_t length = Big32(&file[pos]);
        if (pos + 12 + length > file.size()) return std::nullopt;
        std::string type(file.begin() + static_cast<long>(pos + 4),
                         file.begin() + static_cast<long>(pos + 8));
        const uint8_t* data = &file[pos + 8];
        if (type == "IHDR" && length >= 13) {
            width = static_cast<int>(Big32(data));
            height = static_cast<int>(Big32(data + 4));
            if (data[8] != 8 || data[12] != 0) return std::nullopt;
            // Colour type 2 is RGB and 6 is RGBA; palette and grey images are refused.
            channels = data[9] == 2 ? 3 : data[9] == 6 ? 4 : 0;
            if (!channels) return std::nullopt;
        } else if (type == "IDAT") {
            // The compressed stream may be split over several chunks at arbitrary points, so it is
            // joined before inflating.
            compressed.insert(compressed.end(), data, data + length);
        }
        pos += 12 + length;
    }
    // The sizes are still zero if no header chunk was found.
    if (width <= 0 || height <= 0 || compressed.size() < 2) return std::nullopt;
    auto raw = InflateZlib(compressed);
    if (!raw || !Unfilter(*raw, width, height, channels)) return std::nullopt;
    gdi::Surface image(width, height);
    size_t stride = static_cast<size_t>(width) * channels + 1;
    for (int y = 0; y < height; ++y) {
        const uint8_t* px = raw->data() + y * stride + 1;
        for (int x = 0; x < width; ++x, px += channels) {
            image.Set(x, y, (uint32_t{px[0]} << 16) | (uint32_t{px[1]} << 8) | px[2]);
        }
    }
    return image;
}

std::string CompareWithGolden(const gdi::Surface& actual, const std::string& goldenPath,
                              int tolerance) {
    std::string errPath = goldenPath;
    // "shots/main.png" gives "shots/main_err.png"; a name without the extension just gets the
    // suffix.
    if (errPath.size() > 4 && errPath.ends_with(".png")) errPath.resize(errPath.size() - 4);
    errPath += "_err.png";
    auto fail = [&](std::string why) {
        WritePng(errPath, actual);
        return why + " (actual image written to " + errPath + ")";
    };
    auto golden = ReadPng(goldenPath);
    if (!golden) return fail("no readable golden at " + goldenPath);
    if (golden->Width() != actual.Width() || golden->Height() != actual.Height()) {
        return fail("size differs from the golden");
    }
    for (int y = 0; y < actual.Height(); ++y) {
        for (int x = 0; x < actual.Width(); ++x) {
            uint32_t a = actual.At(x, y), g = golden->At(x, y);
            // Blue, green, then red; the top byte is not compared. The first channel out of
            // tolerance ends the comparison, so the message names one pixel, not the worst.
            for (int shift = 0; shift <= 16; shift += 8) {
                int d = std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                 static_cast<int>((g >> shift) & 0xFF));
                if (d > tolerance) {
                    return fail("pixel " + std::to_string(x) + "," + std::to_string(y) +
                                " differs by " + std::to_string(d));
                }
            }
        }
    }
    return {};
}

}  // namespace host
