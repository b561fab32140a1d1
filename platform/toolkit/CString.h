#pragma once
// A wide string in the toolkit's style, kept in a std::wstring. Indices and counts are in
// characters; out-of-range arguments are clamped, as the program's code expects.
#include <string>
#include <type_traits>

#include "platform/kernel/Types.h"

class CString {
  public:
    CString() = default;
    CString(LPCTSTR text) : m_str(text ? text : L"") {}  // NOLINT: implicit by design
    CString(LPCTSTR text, int count);
    CString(TCHAR ch, int repeat = 1);
    CString(const char* text);  // NOLINT: 8-bit (UTF-8) text, as read from files
    CString(std::wstring text) : m_str(std::move(text)) {}  // NOLINT

    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    TCHAR GetAt(int index) const;
    void SetAt(int index, TCHAR ch);
    TCHAR operator[](int index) const { return GetAt(index); }
    LPCTSTR GetString() const { return m_str.c_str(); }
    operator LPCTSTR() const { return m_str.c_str(); }  // NOLINT
    const std::wstring& Str() const { return m_str; }

    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Right(int count) const;

    // -1 when absent.
    int Find(TCHAR ch, int start = 0) const;
    int Find(LPCTSTR sub, int start = 0) const;
    int ReverseFind(TCHAR ch) const;
    int FindOneOf(LPCTSTR chars) const;

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    // Returns the number of replacements.
    int Replace(TCHAR from, TCHAR to);
    int Replace(LPCTSTR from, LPCTSTR to);
    int Remove(TCHAR ch);
    int Insert(int index, TCHAR ch);
    int Insert(int index, LPCTSTR text);
    int Delete(int index, int count = 1);
    CString& TrimLeft();
    CString& TrimLeft(TCHAR ch);
    CString& TrimLeft(LPCTSTR chars);
    CString& TrimRight();
    CString& TrimRight(TCHAR ch);
    CString& TrimRight(LPCTSTR chars);
    CString& Trim() { return TrimRight().TrimLeft(); }

    int Compare(LPCTSTR other) const;
    int CompareNoCase(LPCTSTR other) const;

    // Loads a string of the installed resource table; FALSE (and the string unchanged) when absent.
    BOOL LoadString(UINT id);

    // printf-style formatting where %s and %c take wide strings and characters, as on the
    // handheld; %hs and %hc take 8-bit ones. CString arguments may be passed directly.
    template <class... Args>
    void Format(LPCTSTR format, const Args&... args) {
        FormatRaw(format, Pass(args)...);
    }
    template <class... Args>
    void Format(UINT formatId, const Args&... args) {
        CString format;
        format.LoadString(formatId);
        FormatRaw(format.GetString(), Pass(args)...);
    }
    template <class... Args>
    void AppendFormat(LPCTSTR format, const Args&... args) {
        CString more;
        more.Format(format, args...);
        m_str += more.m_str;
    }

    // A writable buffer of at least `minLength` characters plus the terminator; ReleaseBuffer
    // sets the length (-1: up to the first terminator).
    LPTSTR GetBuffer(int minLength = 0);
    LPTSTR GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    CString& operator=(LPCTSTR text);
    CString& operator=(TCHAR ch);
    CString& operator+=(const CString& other);
    CString& operator+=(LPCTSTR text);
    CString& operator+=(TCHAR ch);

    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, LPCTSTR b);
    friend CString operator+(LPCTSTR a, const CString& b);
    friend CString operator+(const CString& a, TCHAR b);
    friend CString operator+(TCHAR a, const CString& b);

    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
    friend bool operator==(const CString& a, LPCTSTR b) { return a.Compare(b) == 0; }
    friend bool operator<(const CString& a, const CString& b) { return a.m_str < b.m_str; }
    friend bool operator<(const CString& a, LPCTSTR b) { return a.Compare(b) < 0; }
    friend bool operator<(LPCTSTR a, const CString& b) { return b.Compare(a) > 0; }
    friend bool operator>(const CString& a, const CString& b) { return b < a; }

  private:
    template <class T>
    static decltype(auto) Pass(const T& value) {
        if constexpr (std::is_same_v<T, CString>) {
            return value.GetString();
        } else {
            return (value);
        }
    }
    void FormatRaw(LPCTSTR format, ...);

    std::wstring m_str;
};
