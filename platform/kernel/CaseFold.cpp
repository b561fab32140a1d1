#include "platform/kernel/CaseFold.h"

#include <locale.h>
#include <wctype.h>

namespace kernel {
namespace {

// The process locale may be "C", whose folding knows only ASCII; a UTF-8 locale of our own
// folds every script whatever the program's locale is.
locale_t FoldingLocale() {
    static const locale_t locale = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
        return l ? l : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
    }();
    return locale;
}

}  // namespace

wchar_t FoldCase(wchar_t ch) {
    if (ch < 0x80) return (ch >= L'A' && ch <= L'Z') ? static_cast<wchar_t>(ch + 32) : ch;
    const locale_t locale = FoldingLocale();
    return locale ? static_cast<wchar_t>(towlower_l(static_cast<wint_t>(ch), locale)) : ch;
}

bool EqualsNoCase(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && FoldCase(a[i]) != FoldCase(b[i])) return false;
    }
    return true;
}

}  // namespace kernel
