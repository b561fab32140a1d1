/*
 * Converts between UTF-8 bytes and wide text that holds one code point per element. Both decoders
 * walk the input by calling DecodeOne and dropping the bytes it used; they differ in what they do
 * with a malformed byte: Utf8ToWide escapes it into the surrogate range, DecodeUtf8Strict gives
 * up. WideToUtf8 turns each escape back into the single byte it came from.
 */
#include "platform/kernel/Utf8.h"

#include <cwchar>

namespace kernel {
namespace {

constexpr char32_t kEscapeBase = 0xDC00;  // a stray byte b becomes U+DC00 + b (b >= 0x80)

// Decodes one sequence at `in`; returns its length, or 0 when it is not well-formed.
size_t DecodeOne(std::string_view in, char32_t* out) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(in[i]); };
    // Needs a non-empty `in`, since the first byte is read unchecked; both callers loop only while
    // input is left.
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        *out = lead;
        return 1;
    }
    struct Form {
        unsigned char mask, value;
        size_t length;
        char32_t minimum;
    };
    static constexpr Form kForms[] = {
        {0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};
    for (const Form& form : kForms) {
        if ((lead & form.mask) != form.value) continue;
        if (in.size() < form.length) return 0;
        // Keeps the payload bits of the lead byte: E2 82 AC gives 2, then 0x82, then 0x20AC.
        char32_t cp = lead & static_cast<unsigned char>(~form.mask);
        for (size_t i = 1; i < form.length; ++i) {
            if ((byte(i) & 0xC0) != 0x80) return 0;
            cp = (cp << 6) | (byte(i) & 0x3F);
        }
        // The minimum refuses overlong forms, such as C0 80 for zero. Refusing surrogates keeps an
        // encoded one from being mistaken for an escape: ED B2 80 becomes three escaped bytes
        // instead of U+DC80.
        if (cp < form.minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
        *out = cp;
        return form.length;
    }
    return 0;
}

void AppendUtf8(char32_t cp, std::string* out) {
    if (cp < 0x80) {
        out->push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out->push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

std::wstring Utf8ToWide(std::string_view utf8) {
    std::wstring wide;
    wide.reserve(utf8.size());
    while (!utf8.empty()) {
        char32_t cp = 0;
        size_t length = DecodeOne(utf8, &cp);
        if (length == 0) {
            cp = kEscapeBase + static_cast<unsigned char>(utf8[0]);
            length = 1;
        }
        wide.push_back(static_cast<wchar_t>(cp));
        utf8.remove_prefix(length);
    }
    return wide;
}

std::string WideToUtf8(std::wstring_view wide) {
    std::string utf8;
    utf8.reserve(wide.size());
    for (const wchar_t ch : wide) {
        const char32_t cp = static_cast<char32_t>(ch);
        // Must come before the general case, which would write an escape as three bytes: U+DCE9
        // has to become the single byte E9.
        if (cp >= kEscapeBase + 0x80 && cp <= kEscapeBase + 0xFF) {
            utf8.push_back(static_cast<char>(cp - kEscapeBase));
        } else if (cp > 0x10FFFF) {
            AppendUtf8(0xFFFD, &utf8);
        } else {
            AppendUtf8(cp, &utf8);
        }
    }
    return utf8;
}

// On failure `wide` keeps what was decoded before the bad sequence; empty input succeeds with
// empty text.
bool DecodeUtf8Strict(std::string_view utf8, std::wstring* wide) {
    wide->clear();
    while (!utf8.empty()) {
        char32_t cp = 0;
        const size_t length = DecodeOne(utf8, &cp);
        if (length == 0) return false;
        wide->push_back(static_cast<wchar_t>(cp));
        utf8.remove_prefix(length);
    }
    return true;
}

size_t CopyToBuffer(std::wstring_view text, wchar_t* buffer, size_t capacity) {
    if (!buffer || capacity == 0) return 0;
    // One place is kept for the terminator: four characters into a capacity of 4 copy three.
    const size_t count = text.size() < capacity ? text.size() : capacity - 1;
    std::wmemcpy(buffer, text.data(), count);
    buffer[count] = L'\0';
    return count;
}

}  // namespace kernel
