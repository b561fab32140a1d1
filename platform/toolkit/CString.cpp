/*
 * Implements resource loading, printf-style formatting and direct buffer access over a
 * std::wstring. Formatting rewrites the format for the C library, prints into a growing buffer and
 * then copies the result. GetBuffer and ReleaseBuffer work as a pair: until the release, the
 * string's length is that of the buffer, not of the text written into it.
 */
#include "platform/toolkit/CString.h"

#include <cstdarg>
#include <cwchar>
#include <cwctype>
#include <vector>

#include "platform/kernel/Resources.h"
#include "platform/kernel/Utf8.h"

namespace {

// Limits a length to 0..limit, so that ReleaseBuffer can shorten the string but not extend it.
size_t Clamp(int value, size_t limit) {
    if (value < 0) return 0;
    return static_cast<size_t>(value) > limit ? limit : static_cast<size_t>(value);
}

bool IsLengthModifier(wchar_t c) {
    return c == L'h' || c == L'l' || c == L'L' || c == L'q' || c == L'j' || c == L'z' ||
           c == L't' || c == L'I';
}

// Rewrites a format of the handheld's convention (wide %s and %c, %S for 8-bit, %I64 for 64 bits)
// into the C library's wide convention (%ls, %lc, %s, %ll).
std::wstring ToLibraryFormat(const wchar_t* format) {
    std::wstring out;
    for (const wchar_t* p = format; *p; ++p) {
        out += *p;
        if (*p != L'%') continue;
        ++p;
        if (*p == L'%') {
            out += *p;
            continue;
        }
        while (*p && std::wcschr(L"-+ #0123456789.*", *p)) out += *p++;
        std::wstring modifier;
        while (*p && IsLengthModifier(*p)) {
            if (*p == L'I' && p[1] == L'6' && p[2] == L'4') {
                modifier += L"ll";
                p += 3;
            } else {
                modifier += *p++;
            }
        }
        // The format ended inside a specification; going on would let the loop's ++p step past the
        // terminator.
        if (!*p) break;
        wchar_t conv = *p;
        // %s becomes %ls, and %hs loses its h to become the library's 8-bit %s; %ls stays as it
        // is.
        if (conv == L's' || conv == L'c') {
            if (modifier == L"h")
                modifier.clear();  // 8-bit
            else if (modifier.empty())
                modifier = L"l";
        } else if (conv == L'S' || conv == L'C') {
            conv = conv == L'S' ? L's' : L'c';
            modifier.clear();
        }
        out += modifier;
        out += conv;
    }
    return out;
}

}  // namespace

BOOL CString::LoadString(UINT id) {
    const wchar_t* text = res::FindString(static_cast<int>(id));
    if (!text) return FALSE;
    m_str = text;
    return TRUE;
}

void CString::FormatRaw(LPCTSTR format, ...) {
    std::wstring libraryFormat = ToLibraryFormat(format ? format : L"");
    std::vector<wchar_t> buffer(256);
    for (;;) {
        va_list args;
        // Started afresh on each pass, because vswprintf uses up the argument list.
        va_start(args, format);
        int n = std::vswprintf(buffer.data(), buffer.size(), libraryFormat.c_str(), args);
        va_end(args);
        if (n >= 0 && static_cast<size_t>(n) < buffer.size()) {
            m_str.assign(buffer.data(), static_cast<size_t>(n));
            return;
        }
        // vswprintf does not report the needed size; grow until it fits. A format it rejects
        // outright (an 8-bit string that does not convert) leaves an empty result.
        if (buffer.size() >= (1u << 20)) {
            m_str.clear();
            return;
        }
        // Sizes run 256, 1024, 4096 and so on up to 1048576 characters; a failure at that last
        // size ends the loop above.
        buffer.resize(buffer.size() * 4);
    }
}

LPTSTR CString::GetBuffer(int minLength) {
    // Only ever grows the string, so existing text survives a smaller minLength.
    if (minLength > GetLength()) m_str.resize(static_cast<size_t>(minLength));
    return m_str.data();
}

void CString::ReleaseBuffer(int newLength) {
    size_t length = newLength < 0 ? std::wcslen(m_str.c_str()) : Clamp(newLength, m_str.size());
    m_str.resize(length);
}

CString& CString::operator=(LPCTSTR text) {
    m_str = text ? text : L"";
    return *this;
}

CString& CString::operator+=(const CString& other) {
    m_str += other.m_str;
    return *this;
}
