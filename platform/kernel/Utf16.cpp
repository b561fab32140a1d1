/*
 * Converts between wide text with one code point per wchar_t and little-endian UTF-16 bytes. Both
 * readers share Decode and differ only in whether malformed input is kept or refused. No byte
 * order mark is added or removed.
 */
#include "platform/kernel/Utf16.h"

namespace kernel {
namespace {

bool IsHigh(uint32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLow(uint32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

void PushUnit(uint32_t unit, std::vector<uint8_t>* out) {
    out->push_back(static_cast<uint8_t>(unit));
    out->push_back(static_cast<uint8_t>(unit >> 8));
}

// Decodes the units; returns false at the first lone surrogate when `strict`.
bool Decode(std::span<const uint8_t> bytes, bool strict, std::wstring* text) {
    text->clear();
    const size_t units = bytes.size() / 2;
    const auto unitAt = [&](size_t i) -> uint32_t {
        return bytes[2 * i] | (bytes[2 * i + 1] << 8);
    };
    for (size_t i = 0; i < units; ++i) {
        const uint32_t unit = unitAt(i);
        // The bound check comes before the look-ahead. A high unit without a low one falls
        // through, and the next unit is then examined on its own.
        if (IsHigh(unit) && i + 1 < units && IsLow(unitAt(i + 1))) {
            const uint32_t low = unitAt(++i);
            text->push_back(
                static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00)));
            continue;
        }
        if (strict && (IsHigh(unit) || IsLow(unit))) return false;
        text->push_back(static_cast<wchar_t>(unit));
    }
    if (bytes.size() % 2 != 0) {
        if (strict) return false;
        // Lenient decoding keeps an odd last byte as a character of that value.
        text->push_back(static_cast<wchar_t>(bytes.back()));
    }
    return true;
}

}  // namespace

std::vector<uint8_t> WideToUtf16Le(std::wstring_view text) {
    std::vector<uint8_t> out;
    out.reserve(text.size() * 2);
    for (const wchar_t ch : text) {
        const uint32_t cp = static_cast<uint32_t>(ch);
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            // U+1F600 leaves 0xF600 after the subtraction: the top bits give 0xD83D, the low ten
            // 0xDE00.
            PushUnit(0xD800 + ((cp - 0x10000) >> 10), &out);
            PushUnit(0xDC00 + ((cp - 0x10000) & 0x3FF), &out);
        } else {
            // Lone surrogates are written unchanged; only values beyond Unicode's range become
            // U+FFFD.
            PushUnit(cp > 0x10FFFF ? 0xFFFD : cp, &out);
        }
    }
    return out;
}

std::wstring Utf16LeToWide(std::span<const uint8_t> bytes) {
    std::wstring text;
    Decode(bytes, false, &text);
    return text;
}

bool StrictUtf16LeToWide(std::span<const uint8_t> bytes, std::wstring* text) {
    // On failure, text holds what was decoded before the bad unit or odd byte.
    return Decode(bytes, true, text);
}

}  // namespace kernel
