/*
 * Checks CString on formatting, resource strings, direct buffer access, comparison and null text.
 * The formatting cases are built as pairs of expected and actual text, then compared in one loop.
 * The resource test installs its own string table and takes it out again at the end, since the
 * installed table is shared state that would outlast the test.
 */
#include "platform/toolkit/CString.h"

#include <gtest/gtest.h>

#include "platform/kernel/Resources.h"

namespace {

struct FormatCase {
    const wchar_t* expected;
    CString actual;
};

CString Formatted(const wchar_t* format, auto... args) {
    CString s;
    s.Format(format, args...);
    return s;
}

TEST(CStringFormat, ConversionsFollowTheWideConvention) {
    const CString name(L"Timer");
    const FormatCase cases[] = {
        {L"7", Formatted(L"%d", 7)},
        {L"-12", Formatted(L"%i", -12)},
        {L"05:09", Formatted(L"%02d:%02d", 5, 9)},
        {L"Vorlix Alarm #3", Formatted(L"Vorlix Alarm #%d", 3)},
        {L"wide \u00e9", Formatted(L"wide %s", L"\u00e9")},  // %s is a wide string
        {L"Timer 2", Formatted(L"%s %d", name, 2)},          // a CString passes directly
        {L"x", Formatted(L"%c", L'x')},
        {L"ff FF", Formatted(L"%x %X", 255, 255)},
        {L"narrow", Formatted(L"%hs", "narrow")},
        {L"narrow", Formatted(L"%S", "narrow")},
        {L"100%", Formatted(L"%d%%", 100)},
        {L"  42|42  ", Formatted(L"%4d|%-4d", 42, 42)},
        {L"9000000000", Formatted(L"%I64d", static_cast<long long>(9000000000LL))},
    };
    for (const auto& c : cases) EXPECT_EQ(CString(c.expected), c.actual) << c.expected;
}

TEST(CStringFormat, LongResultsAreNotCut) {
    const std::wstring a(1000, L'a');
    CString filler(a.c_str());
    CString s;
    // The two brackets bring the 1000 letters to 1002, so the closing one sits at index 1001; a
    // cut result would lose it.
    s.Format(L"[%s]", filler);
    EXPECT_EQ(1002, s.GetLength());
    EXPECT_EQ(L']', s.GetString()[1001]);
}

TEST(CStringFormat, FromStringResource) {
    static const res::StringEntry strings[] = {{60005, L"File %d"}};
    static const res::ResourceTable table{{}, {}, {}, strings, {}, {}, {}};
    res::Install(&table);
    CString s;
    s.Format(60005u, 4);
    EXPECT_EQ(CString(L"File 4"), s);
    CString loaded(L"kept");
    EXPECT_FALSE(loaded.LoadString(1));
    // A failed load must leave the old text alone rather than empty it.
    EXPECT_EQ(CString(L"kept"), loaded);
    res::Install(nullptr);
}

TEST(CString, BufferRoundTrip) {
    CString s(L"old");
    wchar_t* buffer = s.GetBuffer(16);
    wcscpy(buffer, L"written");
    // Without an argument the length is found from the terminator that wcscpy wrote.
    s.ReleaseBuffer();
    EXPECT_EQ(7, s.GetLength());
    EXPECT_EQ(CString(L"written"), s);
    s.GetBuffer(4);
    // An explicit length wins over the text in the buffer: three characters of "written" remain.
    s.ReleaseBuffer(3);
    EXPECT_EQ(CString(L"wri"), s);
}

TEST(CString, OperatorsAndNullText) {
    CString s(static_cast<const wchar_t*>(nullptr));
    EXPECT_TRUE(s.IsEmpty());
    s += CString(L"ab");
    s += CString(L"c");
    EXPECT_TRUE(s == CString(L"abc"));
    EXPECT_TRUE(s != CString(L"abd"));
    EXPECT_TRUE(s < CString(L"abd"));
    const wchar_t* raw = s;
    EXPECT_STREQ(L"abc", raw);
    s.Empty();
    EXPECT_EQ(0, s.GetLength());
}

}  // namespace
