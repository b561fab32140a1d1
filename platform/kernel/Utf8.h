#pragma once
// Text at the edges of the platform: the file system and files speak UTF-8, the API speaks
// wchar_t (one code point each). Bytes that are not UTF-8 map to U+DC80..U+DCFF and back, so
// any file name survives a round trip.
#include <string>
#include <string_view>

namespace kernel {

std::wstring Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::wstring_view wide);
// False when `utf8` is not well-formed UTF-8 (for readers that must refuse bad input).
bool DecodeUtf8Strict(std::string_view utf8, std::wstring* wide);

// Copies `text` into a caller's buffer of `capacity` wchar_t, truncated and terminated;
// returns the characters copied (0 when the buffer is null or empty).
size_t CopyToBuffer(std::wstring_view text, wchar_t* buffer, size_t capacity);

}  // namespace kernel
