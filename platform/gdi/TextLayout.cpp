/*
 * Cuts text into measured lines. LayoutText first splits at line breaks, then wraps each paragraph
 * or takes it whole, and last shortens lines that are too wide. Views into the caller's text are
 * used while splitting, but the finished lines own their strings. Widths are plain sums of the
 * advances the caller supplies, with no kerning between characters.
 */
#include "platform/gdi/TextLayout.h"

#include <algorithm>

namespace gdi {

namespace {

bool IsBreak(wchar_t c) {
    return c == L'\n' || c == L'\r';
}

// Splits a paragraph greedily. Each emitted line is [start, end) of `para`.
void WrapParagraph(std::wstring_view para, int maxWidth, const AdvanceFn& advance,
                   std::vector<TextLine>& out) {
    // With advances of 10 and a limit of 50, "ab cd ef" reaches "e" at width 60. The last break
    // was noted after "ab cd" at width 50, so that line is emitted and the next starts at "e".
    size_t lineStart = 0;
    while (true) {
        int width = 0;
        size_t breakEnd = std::wstring_view::npos;  // where the line may end, before spaces
        size_t breakNext = 0;                       // where the next line then starts
        int widthAtBreak = 0;
        size_t i = lineStart;
        bool wrapped = false;
        while (i < para.size()) {
            if (para[i] == L' ') {
                // Spaces at the start of a line are no place to break, as that would emit an empty
                // line.
                if (i > lineStart) {
                    breakEnd = i;
                    widthAtBreak = width;
                }
                // A run of spaces is consumed whole without testing the limit, so spaces alone do
                // not cause a wrap.
                size_t j = i;
                while (j < para.size() && para[j] == L' ') width += advance(para[j++]);
                breakNext = j;
                i = j;
                continue;
            }
            const int w = advance(para[i]);
            // The second condition lets each line take at least one character, however narrow the
            // limit; without it the loop would not advance.
            if (width + w > maxWidth && i > lineStart) {
                if (breakEnd != std::wstring_view::npos) {
                    out.push_back(
                        {std::wstring(para.substr(lineStart, breakEnd - lineStart)), widthAtBreak});
                    lineStart = breakNext;
                } else {
                    // No space to break at, so the word is cut before the character that did not
                    // fit.
                    out.push_back({std::wstring(para.substr(lineStart, i - lineStart)), width});
                    lineStart = i;
                }
                wrapped = true;
                break;
            }
            width += w;
            ++i;
        }
        if (!wrapped) {
            // An empty paragraph also ends here and yields one empty line, which keeps blank lines
            // in the output.
            out.push_back({std::wstring(para.substr(lineStart)), width});
            return;
        }
        if (lineStart >= para.size()) return;
    }
}

TextLine WithEllipsis(std::wstring_view line, int maxWidth, const AdvanceFn& advance) {
    const std::wstring dots = L"...";
    const int dotsWidth = TextWidth(dots, advance);
    std::wstring kept(line);
    int width = TextWidth(kept, advance);
    // With advances of 10 and a limit of 50, "abcdef" is cut to "ab", giving "ab..." at exactly
    // 50. If nothing fits, the dots remain alone, even when wider than the limit.
    while (!kept.empty() && width + dotsWidth > maxWidth) {
        width -= advance(kept.back());
        kept.pop_back();
    }
    return {kept + dots, width + dotsWidth};
}

}  // namespace

int TextWidth(std::wstring_view text, const AdvanceFn& advance) {
    int width = 0;
    for (wchar_t c : text) width += advance(c);
    return width;
}

std::vector<TextLine> LayoutText(std::wstring_view text, const LayoutOptions& options,
                                 const AdvanceFn& advance) {
    std::vector<std::wstring_view> paragraphs;
    if (options.singleLine) {
        paragraphs.push_back(text);
    } else {
        size_t start = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            if (!IsBreak(text[i])) continue;
            paragraphs.push_back(text.substr(start, i - start));
            // Steps over the second half of "\r\n" so that the pair counts as one break.
            if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
            start = i + 1;
        }
        // The piece after the last break is kept even when empty: "a\n" gives two lines and empty
        // text gives one.
        paragraphs.push_back(text.substr(start));
    }

    std::vector<TextLine> lines;
    for (std::wstring_view para : paragraphs) {
        if (options.wordBreak && !options.singleLine) {
            WrapParagraph(para, options.maxWidth, advance, lines);
        } else {
            lines.push_back({std::wstring(para), TextWidth(para, advance)});
        }
    }
    if (options.endEllipsis) {
        for (TextLine& line : lines) {
            if (line.width > options.maxWidth)
                line = WithEllipsis(line.text, options.maxWidth, advance);
        }
    }
    return lines;
}

std::wstring StripPrefixes(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&') {
            // A marker at the very end has nothing to mark and is dropped: "a&&b&" becomes "a&b".
            if (i + 1 >= text.size()) break;
            ++i;  // "&&" keeps the second; "&x" keeps x
        }
        out.push_back(text[i]);
    }
    return out;
}

}  // namespace gdi
