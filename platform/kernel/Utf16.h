#pragma once
// wchar_t text to and from the UTF-16LE bytes in which the handheld stores strings.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kernel {

std::vector<uint8_t> WideToUtf16Le(std::wstring_view text);
// Lenient: a lone surrogate stays one character and an odd last byte becomes one character,
// so any stored bytes can be handed out.
std::wstring Utf16LeToWide(std::span<const uint8_t> bytes);
// False for an odd size or a lone surrogate.
bool StrictUtf16LeToWide(std::span<const uint8_t> bytes, std::wstring* text);

}  // namespace kernel
