#include "platform/shell/SpokenTime.h"

#include <vector>

namespace shell {
namespace {

bool AllDigits(std::wstring_view s) {
    if (s.empty() || s.size() > 4) return false;
    for (wchar_t c : s) {
        if (c < L'0' || c > L'9') return false;
    }
    return true;
}

int Number(std::wstring_view s) {
    int n = 0;
    for (wchar_t c : s) n = n * 10 + (c - L'0');
    return n;
}

std::wstring Counted(const std::wstring& amount, bool one, const wchar_t* unit) {
    return amount + L" " + unit + (one ? L"" : L"s");
}

}  // namespace

std::optional<std::wstring> SpokenTime(std::wstring_view shown) {
    std::vector<std::wstring_view> fields;
    size_t start = 0;
    for (size_t i = 0; i <= shown.size(); ++i) {
        if (i == shown.size() || shown[i] == L':') {
            fields.push_back(shown.substr(start, i - start));
            start = i + 1;
        }
    }
    if (fields.size() != 3) return std::nullopt;
    // Tenths may follow the seconds.
    std::wstring_view seconds = fields.back();
    std::wstring_view tenths;
    if (const size_t dot = seconds.find(L'.'); dot != std::wstring_view::npos) {
        tenths = seconds.substr(dot + 1);
        seconds = seconds.substr(0, dot);
        if (!AllDigits(tenths)) return std::nullopt;
    }
    fields.back() = seconds;
    for (std::wstring_view f : fields) {
        if (!AllDigits(f)) return std::nullopt;
    }
    const int s = Number(seconds);
    std::wstring secondsText = std::to_wstring(s);
    if (!tenths.empty()) secondsText += L"." + std::wstring(tenths);
    const bool oneSecond = s == 1 && tenths.empty();
    std::wstring spoken;
    const int h = Number(fields[0]);
    if (h != 0 || !tenths.empty()) spoken = Counted(std::to_wstring(h), h == 1, L"hour") + L" ";
    const int m = Number(fields[1]);
    spoken += Counted(std::to_wstring(m), m == 1, L"minute") + L" ";
    spoken += Counted(secondsText, oneSecond, L"second");
    return spoken;
}

}  // namespace shell
