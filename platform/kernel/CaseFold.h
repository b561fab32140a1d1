#pragma once
// Case-insensitive comparison of names, as the handheld compares registry value names and
// file extensions (simple one-to-one folding of every script, not only ASCII).
#include <string_view>

namespace kernel {

wchar_t FoldCase(wchar_t ch);
bool EqualsNoCase(std::wstring_view a, std::wstring_view b);

}  // namespace kernel
