#pragma once
// How DrawText cuts text into lines; independent of fonts, given the width of each character.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gdi {

struct TextLine {
    std::wstring text;
    int width = 0;
};

struct LayoutOptions {
    bool singleLine = false;   // line breaks are not breaks
    bool wordBreak = false;    // wrap at spaces to fit maxWidth
    bool endEllipsis = false;  // a line wider than maxWidth ends in "..." instead
    int maxWidth = 0;
};

using AdvanceFn = std::function<int(wchar_t)>;

// "\n", "\r\n" and a lone "\r" end lines unless singleLine. With wordBreak, lines break at
// spaces (the spaces at a break are dropped); a word wider than the line breaks where it must.
std::vector<TextLine> LayoutText(std::wstring_view text, const LayoutOptions& options,
                                 const AdvanceFn& advance);

// Removes the mnemonic markers: "&x" shows "x", "&&" shows "&".
std::wstring StripPrefixes(std::wstring_view text);

int TextWidth(std::wstring_view text, const AdvanceFn& advance);

}  // namespace gdi
