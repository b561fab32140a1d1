#pragma once
// Decompresses a zlib stream (stored, fixed and dynamic Huffman blocks); nullopt when broken.
#include <cstdint>
#include <optional>
#include <vector>

namespace host {

std::optional<std::vector<uint8_t>> InflateZlib(const std::vector<uint8_t>& stream);

}  // namespace host
