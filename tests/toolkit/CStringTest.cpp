/*
 * Exercises the text class through its public calls: printf-style formatting, resource strings,
 * slicing, searching, in-place editing and direct buffer access. The formatting cases go through
 * one helper and are compared in a loop, while the other tests work on local strings, often using
 * the result of one step as the input of the next. The resource test also changes shared state,
 * the installed resource table, and uninstalls it at its end.
 */
#include "platform/toolkit/CString.h"

#include <gtest/gtest.h>

#include "platform/kernel/Resources.h"

namespace {

struct FormatCase {
    const wchar_t* expected;
    CString actual;
};

// Arguments are taken by value and handed on as they are, so a CString reaches Format as an object
// and not as a pointer extracted by the caller.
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
    CString filler(L'a', 1000);
    CString s;
    s.Format(L"[%s]", filler);
    // 1000 filler characters plus two brackets, so the closing one sits at index 1001.
    EXPECT_EQ(1002, s.GetLength());
    EXPECT_EQ(L']', s[1001]);
}

TEST(CStringFormat, FromStringResource) {
    static const res::StringEntry strings[] = {{60005, L"File %d"}};
    static const res::ResourceTable table{{}, {}, {}, strings, {}, {}, {}};
    res::Install(&table);
    CString s;
    // The unsigned id makes Format take its pattern from the installed string table.
    s.Format(60005u, 4);
    EXPECT_EQ(CString(L"File 4"), s);
    CString loaded(L"kept");
    // Id 1 is not in the table; a failed load must leave the old text alone.
    EXPECT_FALSE(loaded.LoadString(1));
    EXPECT_EQ(CString(L"kept"), loaded);
    res::Install(nullptr);
}

TEST(CString, PiecesClampOutOfRangeArguments) {
    const CString s(L"12:34:56");
    EXPECT_EQ(CString(L"12"), s.Left(2));
    EXPECT_EQ(CString(L"12:34:56"), s.Left(99));
    EXPECT_EQ(CString(L""), s.Left(-1));
    EXPECT_EQ(CString(L"34:56"), s.Mid(3));
    EXPECT_EQ(CString(L"34"), s.Mid(3, 2));
    EXPECT_EQ(CString(L""), s.Mid(20, 2));
    EXPECT_EQ(CString(L"56"), s.Right(2));
    EXPECT_EQ(CString(L"12:34:56"), s.Right(50));
    // The text has 8 characters; reading beyond them yields the terminator.
    EXPECT_EQ(L'\0', s[100]);
}

TEST(CString, SearchAndEdit) {
    CString path(L"\\My Documents\\laps.csv");
    EXPECT_EQ(13, path.ReverseFind(L'\\'));
    EXPECT_EQ(0, path.Find(L'\\'));
    EXPECT_EQ(13, path.Find(L'\\', 1));
    EXPECT_EQ(14, path.Find(L"laps"));
    EXPECT_EQ(-1, path.Find(L"sts"));
    EXPECT_EQ(-1, path.Find(L'x', 99));
    EXPECT_EQ(2, path.Replace(L"\\", L"/"));
    EXPECT_EQ(CString(L"/My Documents/laps.csv"), path);
    EXPECT_EQ(3, path.Replace(L's', L'S'));  // "Documents", "laps", ".csv"

    CString padded(L"  \tAM \n");
    EXPECT_EQ(CString(L"AM"), padded.TrimLeft().TrimRight());
    CString zeros(L"000120");
    EXPECT_EQ(CString(L"120"), zeros.TrimLeft(L'0'));
    CString mixed(L"Next Screen");
    EXPECT_EQ(CString(L"NEXT SCREEN"), mixed.MakeUpper());
    EXPECT_EQ(CString(L"next screen"), mixed.MakeLower());
}

TEST(CString, BufferRoundTrip) {
    CString s(L"old");
    wchar_t* buffer = s.GetBuffer(16);
    wcscpy(buffer, L"written");
    // Without an argument the length is found from the terminator that wcscpy wrote. The later
    // ReleaseBuffer(3) sets the length outright and cuts "written" to "wri".
    s.ReleaseBuffer();
    EXPECT_EQ(7, s.GetLength());
    EXPECT_EQ(CString(L"written"), s);
    s.GetBuffer(4);
    s.ReleaseBuffer(3);
    EXPECT_EQ(CString(L"wri"), s);
}

TEST(CString, OperatorsAndNullText) {
    // The cast picks the wide constructor, since a bare nullptr would fit the 8-bit one as well.
    CString s(static_cast<const wchar_t*>(nullptr));
    EXPECT_TRUE(s.IsEmpty());
    s += L"ab";
    s += L'c';
    EXPECT_TRUE(s == L"abc");
    EXPECT_TRUE(L"abc" == s);
    EXPECT_TRUE(s != L"abd");
    EXPECT_TRUE(s < CString(L"abd"));
    EXPECT_EQ(CString(L"<abc>"), L"<" + s + L'>');
    const wchar_t* raw = s;
    EXPECT_STREQ(L"abc", raw);
    s.Empty();
    EXPECT_EQ(0, s.GetLength());
    EXPECT_EQ(CString(L"\u00e9t\u00e9"), CString("\xc3\xa9t\xc3\xa9"));  // 8-bit text is UTF-8
}

}  // namespace
