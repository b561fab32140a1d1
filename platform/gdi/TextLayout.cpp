/*
 * Cuts text into measured lines for drawing. LayoutText splits the text into paragraphs, passes
 * each one whole or through greedy wrapping to a sink over the caller's vector, and shortens lines
 * that are too wide once all are laid out. Every width is a plain sum of the caller's
 * per-character advances, which is why characters can be added or taken off without measuring a
 * line again.
 */
#include "platform/gdi/TextLayout.h"

#include <span>

namespace gdi {

namespace {

bool IsBreak(wchar_t c) {
    return c == L'\n' || c == L'\r';
}

// Appends lines to a vector laid out before, overwriting its old lines in place so that their
// strings keep their buffers.
class LineSink {
  public:
    explicit LineSink(std::vector<TextLine>& lines) : m_lines(lines) {}
    // Drops lines left from a longer earlier layout: after five lines then and two now, the vector
    // shrinks to two. Its size is right only once the sink is gone.
    ~LineSink() { m_lines.resize(m_used); }
    LineSink(const LineSink&) = delete;
    LineSink& operator=(const LineSink&) = delete;

    void Add(std::wstring_view text, int width) {
        if (m_used == m_lines.size()) m_lines.emplace_back();
        TextLine& line = m_lines[m_used++];
        line.text.assign(text);
        line.width = width;
    }
    std::span<TextLine> Lines() { return {m_lines.data(), m_used}; }

  private:
    std::vector<TextLine>& m_lines;
    size_t m_used = 0;
};

// Splits a paragraph greedily. Each emitted line is [start, end) of `para`.
void WrapParagraph(std::wstring_view para, int maxWidth, AdvanceFn advance, LineSink& out) {
    // With advances of 10 and a maxWidth of 35, "ab cd" records a break after "ab" at width 20;
    // "c" would reach 40, so "ab" is emitted and the next line starts at "c".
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
                // Spaces at the start of a line are no break, as breaking there would emit an
                // empty line.
                if (i > lineStart) {
                    breakEnd = i;
                    widthAtBreak = width;
                }
                // A run of spaces is taken whole without a width test, so spaces may overhang
                // maxWidth; only the next character can force the wrap.
                size_t j = i;
                while (j < para.size() && para[j] == L' ') width += advance(para[j++]);
                breakNext = j;
                i = j;
                continue;
            }
            const int w = advance(para[i]);
            // Each line takes at least one character even if it is too wide, so the loop moves on
            // when maxWidth is 0 or negative.
            if (width + w > maxWidth && i > lineStart) {
                if (breakEnd != std::wstring_view::npos) {
                    out.Add(para.substr(lineStart, breakEnd - lineStart), widthAtBreak);
                    lineStart = breakNext;
                } else {
                    out.Add(para.substr(lineStart, i - lineStart), width);
                    lineStart = i;
                }
                wrapped = true;
                break;
            }
            width += w;
            ++i;
        }
        if (!wrapped) {
            out.Add(para.substr(lineStart), width);
            return;
        }
        if (lineStart >= para.size()) return;
    }
}

// With letters of 10, dots of 5 and a maxWidth of 40, five letters shrink to two, giving a width
// of 35. If the dots alone do not fit, they are still written and the line stays too wide.
void AddEllipsis(TextLine& line, int maxWidth, AdvanceFn advance) {
    constexpr std::wstring_view dots = L"...";
    const int dotsWidth = TextWidth(dots, advance);
    int width = TextWidth(line.text, advance);
    while (!line.text.empty() && width + dotsWidth > maxWidth) {
        width -= advance(line.text.back());
        line.text.pop_back();
    }
    line.text.append(dots);
    line.width = width + dotsWidth;
}

// Calls `lay` for each paragraph of `text` in order.
template <class Lay>
void ForEachParagraph(std::wstring_view text, bool singleLine, Lay lay) {
    if (singleLine) {
        lay(text);
        return;
    }
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!IsBreak(text[i])) continue;
        lay(text.substr(start, i - start));
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
        start = i + 1;
    }
    // Runs even when nothing is left: "a\n" gives "a" and an empty line, and empty text gives one
    // empty line.
    lay(text.substr(start));
}

}  // namespace

int TextWidth(std::wstring_view text, AdvanceFn advance) {
    int width = 0;
    for (wchar_t c : text) width += advance(c);
    return width;
}

void LayoutText(std::wstring_view text, const LayoutOptions& options, AdvanceFn advance,
                std::vector<TextLine>& lines) {
    LineSink sink(lines);
    // singleLine overrides wordBreak.
    const bool wrap = options.wordBreak && !options.singleLine;
    ForEachParagraph(text, options.singleLine, [&](std::wstring_view para) {
        if (wrap) {
            WrapParagraph(para, options.maxWidth, advance, sink);
        } else {
            sink.Add(para, TextWidth(para, advance));
        }
    });
    if (options.endEllipsis) {
        for (TextLine& line : sink.Lines()) {
            if (line.width > options.maxWidth) AddEllipsis(line, options.maxWidth, advance);
        }
    }
}

std::vector<TextLine> LayoutText(std::wstring_view text, const LayoutOptions& options,
                                 AdvanceFn advance) {
    std::vector<TextLine> lines;
    LayoutText(text, options, advance, lines);
    return lines;
}

std::wstring StripPrefixes(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&') {
            // A lone "&" at the end marks nothing and is dropped.
            if (i + 1 >= text.size()) break;
            ++i;  // "&&" keeps the second; "&x" keeps x
        }
        out.push_back(text[i]);
    }
    return out;
}

}  // namespace gdi
