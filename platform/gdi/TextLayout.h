#pragma once
// How DrawText cuts text into lines; independent of fonts, given the width of each character.
#include <string>
#include <string_view>
#include <type_traits>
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

// The width of a character, borrowed from the caller for the length of one call: asked once per
// character, so it costs an indirect call and nothing more.
class AdvanceFn {
  public:
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, AdvanceFn> &&
             std::is_invocable_r_v<int, const F&, wchar_t>)
        AdvanceFn(const F& f)  // NOLINT: implicit, so any callable can be passed
        : m_callable(&f), m_call([](const void* callable, wchar_t c) {
              return static_cast<int>((*static_cast<const F*>(callable))(c));
          }) {}
    int operator()(wchar_t c) const { return m_call(m_callable, c); }

  private:
    const void* m_callable;
    int (*m_call)(const void*, wchar_t);
};

// "\n", "\r\n" and a lone "\r" end lines unless singleLine. With wordBreak, lines break at
// spaces (the spaces at a break are dropped); a word wider than the line breaks where it must.
std::vector<TextLine> LayoutText(std::wstring_view text, const LayoutOptions& options,
                                 AdvanceFn advance);
// The same into `lines`, whose elements and their strings are reused: a caller that lays out
// text often keeps one vector and allocates nothing once it has grown.
void LayoutText(std::wstring_view text, const LayoutOptions& options, AdvanceFn advance,
                std::vector<TextLine>& lines);

// Removes the mnemonic markers: "&x" shows "x", "&&" shows "&".
std::wstring StripPrefixes(std::wstring_view text);

int TextWidth(std::wstring_view text, AdvanceFn advance);

}  // namespace gdi
