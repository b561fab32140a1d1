#pragma once
// A wide string in the toolkit's style, kept in a std::wstring; lengths are in characters.
#include <string>
#include <type_traits>

#include "platform/kernel/Types.h"

class CString {
  public:
    CString() = default;
    CString(LPCTSTR text) : m_str(text ? text : L"") {}  // NOLINT: implicit by design

    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    LPCTSTR GetString() const { return m_str.c_str(); }
    operator LPCTSTR() const { return m_str.c_str(); }  // NOLINT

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
    void ReleaseBuffer(int newLength = -1);

    CString& operator=(LPCTSTR text);
    CString& operator+=(const CString& other);

    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }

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
