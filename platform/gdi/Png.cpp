/*
 * Converts between the surface's 32-bit pixels and packed RGB rows through libpng's simplified
 * API, and judges a capture against a stored image. CompareWithGolden drives the rest: it either
 * rewrites the golden with WritePng, or loads it with ReadPng, checks the size and counts the
 * pixels that Within rejects. Its result starts as a mismatch, so a missing golden or a wrong size
 * needs only a message.
 */
#include "platform/gdi/Png.h"

#include <png.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace gdi {

bool WritePng(const Surface& surface, const std::string& path) {
    if (surface.Width() <= 0 || surface.Height() <= 0) return false;
    // The cast comes first so that the whole product is computed in size_t rather than int.
    std::vector<uint8_t> rgb(static_cast<size_t>(surface.Width()) * surface.Height() * 3);
    size_t at = 0;
    // Red sits in bits 16 to 23, so 0x00112233 becomes the bytes 11, 22, 33 in hex. The top byte
    // is not stored.
    for (uint32_t px : surface.Pixels()) {
        rgb[at++] = static_cast<uint8_t>(px >> 16);
        rgb[at++] = static_cast<uint8_t>(px >> 8);
        rgb[at++] = static_cast<uint8_t>(px);
    }
    png_image image;
    // libpng needs a zeroed control structure with its version set before the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(surface.Width());
    image.height = static_cast<png_uint_32>(surface.Height());
    image.format = PNG_FORMAT_RGB;
    const bool ok = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

std::optional<Surface> ReadPng(const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    // The format has to be chosen before PNG_IMAGE_SIZE, which works out the buffer from it: three
    // bytes a pixel here, whatever the file holds.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    Surface out(static_cast<int>(image.width), static_cast<int>(image.height));
    size_t at = 0;
    for (int y = 0; y < out.Height(); ++y) {
        for (int x = 0; x < out.Width(); ++x, at += 3) {
            out.Set(x, y,
                    (static_cast<uint32_t>(rgb[at]) << 16) | (rgb[at + 1] << 8) | rgb[at + 2]);
        }
    }
    return out;
}

namespace {

// Compares blue, green and red in turn and ignores the top byte. In 0x102030 and 0x102034 the blue
// values differ by 4, which passes at tolerance 4 and fails at 3.
bool Within(uint32_t a, uint32_t b, int tolerance) {
    for (int shift = 0; shift <= 16; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xFF);
        const int cb = static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(ca - cb) > tolerance) return false;
    }
    return true;
}

// Turns "a/clock.png" into "a/clock_err.png". A name without the exact lower-case ending keeps its
// full text and gets the suffix added.
std::string ErrorPath(const std::string& goldenPath) {
    const std::string ext = ".png";
    const bool hasExt = goldenPath.size() >= ext.size() &&
                        goldenPath.compare(goldenPath.size() - ext.size(), ext.size(), ext) == 0;
    return (hasExt ? goldenPath.substr(0, goldenPath.size() - ext.size()) : goldenPath) +
           "_err.png";
}

}  // namespace

GoldenResult CompareWithGolden(const Surface& actual, const std::string& goldenPath,
                               int tolerance) {
    GoldenResult result;
    const char* update = std::getenv("VORLIX_UPDATE_GOLDENS");
    // Only the exact value 1 turns on rewriting. Nothing is compared then, and a failed write is
    // the one way to a mismatch.
    if (update && std::strcmp(update, "1") == 0) {
        result.matched = WritePng(actual, goldenPath);
        result.message = result.matched ? "golden written" : "cannot write " + goldenPath;
        return result;
    }
    const auto golden = ReadPng(goldenPath);
    if (!golden) {
        result.message = "no golden image at " + goldenPath;
    } else if (golden->Width() != actual.Width() || golden->Height() != actual.Height()) {
        result.message = "size differs from " + goldenPath;
    } else {
        // One index serves both pixel arrays, which holds only because the sizes were found equal
        // above.
        for (size_t i = 0; i < actual.Pixels().size(); ++i) {
            if (!Within(actual.Pixels()[i], golden->Pixels()[i], tolerance)) ++result.differing;
        }
        result.matched = result.differing == 0;
        if (!result.matched) {
            result.message = std::to_string(result.differing) + " pixels differ from " + goldenPath;
        }
    }
    if (!result.matched) {
        const std::string err = ErrorPath(goldenPath);
        WritePng(actual, err);
        result.message += "; capture written to " + err;
    }
    return result;
}

}  // namespace gdi
