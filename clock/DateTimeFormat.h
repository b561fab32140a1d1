#pragma once
// Formats a date and time by a pattern of letter runs ("ddd MMM dd"): d day, M month, y year,
// q quarter, w week, g era, h and H hour, m minute, s second, t AM/PM. Text between single
// quotes and every other character is copied. Names come from the user's locale.
#include <array>

#include "platform/kernel/Types.h"
#include "platform/toolkit/COleDateTime.h"

class CDateTimeFormat {
  public:
    CDateTimeFormat();
    virtual ~CDateTimeFormat() = default;

    // An invalid value leaves the date as it was.
    void SetDateTime(const COleDateTime& value);
    void Format(LPCTSTR pattern);
    // Valid until the next Format or the object's end.
    LPCTSTR GetString() const { return m_szResult; }

  private:
    static constexpr int kLetterCount = 11;
    static constexpr int kResultChars = 256;
    static constexpr int kLiteralChars = 128;

    struct Fields;
    void Append(const wchar_t* text);
    void FlushLiteral();
    void AddLiteral(wchar_t ch);
    void AppendToken(int letter, int length, const Fields& fields);
    void ResetCounters() { m_nCount.fill(0); }

    COleDateTime m_dt;
    std::array<int, kLetterCount> m_nCount{};
    wchar_t m_szResult[kResultChars];
    int m_nResultLength = 0;
    wchar_t m_szLiteral[kLiteralChars];
    int m_nLiteralLength = 0;
};
