/*
 * Implements the string operations on a single std::wstring, m_str. Substring, insert and delete
 * arguments pass through Clamp before they become unsigned sizes, and searches turn npos into -1.
 * Formatting takes two steps: ToLibraryFormat rewrites the format, then FormatRaw prints into a
 * growing buffer and copies the result into m_str. Direct writing starts with GetBuffer or
 * GetBufferSetLength and ends with ReleaseBuffer.
 */
#include "platform/toolkit/CString.h"

#include <cstdarg>
#include <cwchar>
#include <cwctype>
#include <vector>

#include "platform/kernel/Resources.h"
#include "platform/kernel/Utf8.h"

namespace {

// The sign is tested before the cast, since a negative int would become a huge size_t. With limit
// 5, -3 gives 0 and 9 gives 5.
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
    // For example, "%s: %I64d" becomes "%ls: %lld", and "%hs" becomes "%s".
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
        // The format ended inside a specification. Leaving here also keeps the loop's ++p from
        // stepping past the terminator.
        if (!*p) break;
        wchar_t conv = *p;
        if (conv == L's' || conv == L'c') {
            if (modifier == L"h")
                modifier.clear();  // 8-bit
            else if (modifier.empty())
                modifier = L"l";
        } else if (conv == L'S' || conv == L'C') {
            // The capital forms are always 8-bit, so whatever modifier was written is dropped.
            conv = conv == L'S' ? L's' : L'c';
            modifier.clear();
        }
        out += modifier;
        out += conv;
    }
    return out;
}

}  // namespace

CString::CString(LPCTSTR text, int count) {
    // Copies exactly `count` characters without looking for a terminator, so `text` must have that
    // many readable.
    if (text && count > 0) m_str.assign(text, static_cast<size_t>(count));
}

CString::CString(TCHAR ch, int repeat) {
    if (repeat > 0) m_str.assign(static_cast<size_t>(repeat), ch);
}

CString::CString(const char* text) {
    if (text) m_str = kernel::Utf8ToWide(text);
}

TCHAR CString::GetAt(int index) const {
    return index >= 0 && index < GetLength() ? m_str[static_cast<size_t>(index)] : L'\0';
}

void CString::SetAt(int index, TCHAR ch) {
    if (index >= 0 && index < GetLength()) m_str[static_cast<size_t>(index)] = ch;
}

CString CString::Left(int count) const {
    return CString(m_str.substr(0, Clamp(count, m_str.size())));
}

CString CString::Mid(int first) const {
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const {
    // The count is limited to what remains after the start: Mid(2, 10) of "abcd" gives "cd". A
    // negative start becomes 0 without shortening the count, so Mid(-2, 3) gives "abc".
    size_t start = Clamp(first, m_str.size());
    return CString(m_str.substr(start, Clamp(count, m_str.size() - start)));
}

CString CString::Right(int count) const {
    size_t n = Clamp(count, m_str.size());
    return CString(m_str.substr(m_str.size() - n));
}

int CString::Find(TCHAR ch, int start) const {
    if (start < 0 || start > GetLength()) return -1;
    size_t at = m_str.find(ch, static_cast<size_t>(start));
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::Find(LPCTSTR sub, int start) const {
    // A start equal to the length is accepted; only an empty `sub` can match there.
    if (!sub || start < 0 || start > GetLength()) return -1;
    size_t at = m_str.find(sub, static_cast<size_t>(start));
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(TCHAR ch) const {
    size_t at = m_str.rfind(ch);
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(LPCTSTR chars) const {
    size_t at = chars ? m_str.find_first_of(chars) : std::wstring::npos;
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

CString& CString::MakeUpper() {
    for (auto& c : m_str) c = static_cast<wchar_t>(std::towupper(c));
    return *this;
}

CString& CString::MakeLower() {
    for (auto& c : m_str) c = static_cast<wchar_t>(std::towlower(c));
    return *this;
}

CString& CString::MakeReverse() {
    m_str.assign(m_str.rbegin(), m_str.rend());
    return *this;
}

int CString::Replace(TCHAR from, TCHAR to) {
    int count = 0;
    for (auto& c : m_str) {
        if (c == from) {
            c = to;
            ++count;
        }
    }
    return count;
}

int CString::Replace(LPCTSTR from, LPCTSTR to) {
    // An empty pattern would match at every position, and the loop below would not end.
    if (!from || !*from) return 0;
    // Both arguments are copied first because they may point into m_str, which the loop changes.
    std::wstring what(from);
    std::wstring with(to ? to : L"");
    int count = 0;
    // The search resumes after the inserted text, so replacements are not scanned again: "a" to
    // "aa" turns "aba" into "aabaa" and returns 2.
    for (size_t at = m_str.find(what); at != std::wstring::npos;
         at = m_str.find(what, at + with.size())) {
        m_str.replace(at, what.size(), with);
        ++count;
    }
    return count;
}

int CString::Remove(TCHAR ch) {
    size_t before = m_str.size();
    std::erase(m_str, ch);
    return static_cast<int>(before - m_str.size());
}

int CString::Insert(int index, TCHAR ch) {
    // The temporary lives until the whole call has finished, so its pointer stays valid inside
    // Insert.
    return Insert(index, CString(ch).GetString());
}

int CString::Insert(int index, LPCTSTR text) {
    if (text) m_str.insert(Clamp(index, m_str.size()), text);
    return GetLength();
}

int CString::Delete(int index, int count) {
    size_t start = Clamp(index, m_str.size());
    // Delete(3, 5) on "abcde" clamps the count to 2, removes "de" and returns the new length, 3.
    m_str.erase(start, Clamp(count, m_str.size() - start));
    return GetLength();
}

CString& CString::TrimLeft() {
    size_t n = 0;
    while (n < m_str.size() && std::iswspace(m_str[n])) ++n;
    m_str.erase(0, n);
    return *this;
}

CString& CString::TrimLeft(TCHAR ch) {
    // When every character is `ch` the search yields npos, and erasing that many empties the
    // string.
    m_str.erase(0, m_str.find_first_not_of(ch));
    return *this;
}

CString& CString::TrimLeft(LPCTSTR chars) {
    if (chars) m_str.erase(0, m_str.find_first_not_of(chars));
    return *this;
}

CString& CString::TrimRight() {
    while (!m_str.empty() && std::iswspace(m_str.back())) m_str.pop_back();
    return *this;
}

CString& CString::TrimRight(TCHAR ch) {
    while (!m_str.empty() && m_str.back() == ch) m_str.pop_back();
    return *this;
}

CString& CString::TrimRight(LPCTSTR chars) {
    while (chars && !m_str.empty() && std::wcschr(chars, m_str.back())) m_str.pop_back();
    return *this;
}

// Null compares as an empty string. The comparison stops at the first terminator, unlike
// operator== on two CStrings, which covers the full length.
int CString::Compare(LPCTSTR other) const {
    return std::wcscmp(m_str.c_str(), other ? other : L"");
}

int CString::CompareNoCase(LPCTSTR other) const {
    CString a(*this), b(other);
    return a.MakeLower().Compare(b.MakeLower());
}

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
        // Each attempt needs a fresh va_list, because vswprintf consumes the one it is given.
        va_list args;
        va_start(args, format);
        int n = std::vswprintf(buffer.data(), buffer.size(), libraryFormat.c_str(), args);
        va_end(args);
        if (n >= 0 && static_cast<size_t>(n) < buffer.size()) {
            // m_str is written only after printing has succeeded, so the format and the arguments
            // may point into this same string.
            m_str.assign(buffer.data(), static_cast<size_t>(n));
            return;
        }
        // vswprintf does not report the needed size; grow until it fits. A format it rejects
        // outright (an 8-bit string that does not convert) leaves an empty result.
        if (buffer.size() >= (1u << 20)) {
            m_str.clear();
            return;
        }
        buffer.resize(buffer.size() * 4);
    }
}

LPTSTR CString::GetBuffer(int minLength) {
    // Growth fills with terminators, and GetLength counts them until ReleaseBuffer trims the
    // string. The returned pointer holds only until the string is next resized or reassigned.
    if (minLength > GetLength()) m_str.resize(static_cast<size_t>(minLength));
    return m_str.data();
}

LPTSTR CString::GetBufferSetLength(int length) {
    m_str.resize(length < 0 ? 0 : static_cast<size_t>(length));
    return m_str.data();
}

void CString::ReleaseBuffer(int newLength) {
    // After GetBuffer(10) and a caller writing "abc", -1 measures 3. An explicit length can
    // shorten the string but not extend it.
    size_t length = newLength < 0 ? std::wcslen(m_str.c_str()) : Clamp(newLength, m_str.size());
    m_str.resize(length);
}

CString& CString::operator=(LPCTSTR text) {
    m_str = text ? text : L"";
    return *this;
}

CString& CString::operator=(TCHAR ch) {
    m_str.assign(1, ch);
    return *this;
}

CString& CString::operator+=(const CString& other) {
    m_str += other.m_str;
    return *this;
}

CString& CString::operator+=(LPCTSTR text) {
    if (text) m_str += text;
    return *this;
}

CString& CString::operator+=(TCHAR ch) {
    m_str += ch;
    return *this;
}

CString operator+(const CString& a, const CString& b) {
    return CString(a.m_str + b.m_str);
}
CString operator+(const CString& a, LPCTSTR b) {
    return CString(a) += b;
}
CString operator+(LPCTSTR a, const CString& b) {
    // Goes through the LPCTSTR constructor, so a null left operand counts as empty.
    return CString(a) += b;
}
CString operator+(const CString& a, TCHAR b) {
    return CString(a) += b;
}
CString operator+(TCHAR a, const CString& b) {
    return CString(a) += b;
}
