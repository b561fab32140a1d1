#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "platform/gdi/Surface.h"

namespace gdi {

// Decodes a BMP file image of 24 or 32 bits per pixel (uncompressed, or 32-bit bit fields),
// bottom-up or top-down. Anything malformed or truncated gives nullopt.
std::optional<Surface> DecodeBmp(std::span<const uint8_t> bytes);

}  // namespace gdi
