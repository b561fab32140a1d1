/*
 * Checks the Win32-style folder search, module path and special folder calls, and the UTF-8
 * conversions they lean on, against real files and folders. Paths are built as UTF-8 strings and
 * widened with Utf8ToWide just before a call; results come back wide and are compared as they are
 * or narrowed again. The search tests share Find, which returns the names as a set, so the order
 * in which a folder lists its entries doesn't matter. The build tree test is skipped where an
 * installed data folder exists.
 */
#include "platform/kernel/Files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "platform/kernel/Module.h"
#include "platform/kernel/Process.h"
#include "platform/kernel/Utf8.h"
#include "tests/kernel/TempFolder.h"

namespace {

// An empty set means the search did not start. That early return makes no further call, so the
// caller can still read the reason from GetLastError, and folderCount keeps whatever value it had.
std::set<std::wstring> Find(const std::string& pattern, DWORD* folderCount = nullptr) {
    std::set<std::wstring> names;
    WIN32_FIND_DATA found;
    HANDLE search = FindFirstFile(kernel::Utf8ToWide(pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    if (folderCount) *folderCount = 0;
    do {
        names.insert(found.cFileName);
        if (folderCount && (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++*folderCount;
    } while (FindNextFile(search, &found));
    // The loop ends on any failure of FindNextFile, so the error tells a complete listing from a
    // broken one. It is read before FindClose, which may set an error of its own.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(search));
    // Closing the same search again must be refused, not carried out twice.
    EXPECT_FALSE(FindClose(search));
    return names;
}

TEST(FolderSearch, WildcardsCaseAndNamesWithSpacesOrNonAscii) {
    TempFolder temp;
    // "Loud Bell.WAV" has to match in spite of its case, and "wav" must not match "*.wav" because
    // it has no dot.
    for (const char* name : {"alarm.wav", "Loud Bell.WAV", "Grüße 日本.wav", "notes.txt", "wav"}) {
        WriteTextFile(temp / name, "x");
    }
    std::filesystem::create_directory(temp / "sub folder");
    std::filesystem::create_directory(temp / "more.wav.d");

    EXPECT_EQ(Find(temp / "*.wav"),
              (std::set<std::wstring>{L"alarm.wav", L"Loud Bell.WAV", L"Grüße 日本.wav"}));
    DWORD folders = 0;
    // Five files and two folders make seven, so "." and ".." are not among the results.
    EXPECT_EQ(Find(temp / "*.*", &folders).size(), 7u);  // "*.*" takes names without a dot
    EXPECT_EQ(folders, 2u);
    EXPECT_EQ(Find(temp / "?larm.*"), (std::set<std::wstring>{L"alarm.wav"}));
    // The pattern must reach the end of the name: "more.wav.d" is taken here but was not by
    // "*.wav" above.
    EXPECT_EQ(Find(temp / "*.d"), (std::set<std::wstring>{L"more.wav.d"}));
    EXPECT_TRUE(Find(temp / "*.mp3").empty());
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST(FolderSearch, UnreadableFoldersGiveInvalidHandle) {
    TempFolder temp;
    WriteTextFile(temp / "file", "x");
    WIN32_FIND_DATA found;
    // One folder does not exist and the other is a regular file used as a folder.
    for (const std::string& pattern : {temp / "missing/*.*", temp / "file/*.*"}) {
        EXPECT_EQ(FindFirstFile(kernel::Utf8ToWide(pattern).c_str(), &found), INVALID_HANDLE_VALUE);
    }
    EXPECT_EQ(FindFirstFile(nullptr, &found), INVALID_HANDLE_VALUE);
    if (geteuid() != 0) {  // root reads every folder
        std::filesystem::create_directory(temp / "closed");
        std::filesystem::permissions(temp / "closed", std::filesystem::perms::none);
        EXPECT_EQ(FindFirstFile(kernel::Utf8ToWide(temp / "closed/*.*").c_str(), &found),
                  INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
        // A recursive removal has to open the folder, so its owner gets access back before the
        // test ends.
        std::filesystem::permissions(temp / "closed", std::filesystem::perms::owner_all);
    }
}

TEST(Module, ProgramPathAndDataFolder) {
    wchar_t path[2048];
    const DWORD chars = GetModuleFileName(nullptr, path, 2048);
    ASSERT_GT(chars, 0u);
    EXPECT_EQ(path[0], L'/');
    // This ties the test to the name of its own binary: a renamed test program fails here.
    EXPECT_TRUE(std::wstring(path).ends_with(L"/kernel_tests"));
    // Resolving the path changes nothing, so it holds no links, dots or doubled slashes.
    EXPECT_EQ(std::filesystem::canonical(kernel::WideToUtf8(path)).string(),
              kernel::WideToUtf8(path));

    wchar_t shortBuffer[5];
    // Five places hold four characters and the terminator, and the return value leaves the
    // terminator out.
    EXPECT_EQ(GetModuleFileName(nullptr, shortBuffer, 5), 4u);
    EXPECT_EQ(shortBuffer[4], L'\0');

    wchar_t folder[MAX_PATH];
    ASSERT_TRUE(SHGetSpecialFolderPath(nullptr, folder, CSIDL_WINDOWS, FALSE));
    EXPECT_EQ(kernel::WideToUtf8(folder), kernel::DataFolder());
    EXPECT_FALSE(SHGetSpecialFolderPath(nullptr, folder, 5, FALSE));
}

// The program file names no folder of the machine it was built on: from a build tree the sounds
// and the help page are found in the source tree through the build tree's root.
TEST(Module, FromItsBuildTreeTheProgramFindsTheSourceTreesSoundsAndHelp) {
    if (std::filesystem::is_directory(kernel::InstalledDataFolder()))
        GTEST_SKIP() << "an installed data folder comes first";
    const auto source = std::filesystem::canonical(VORLIX_SOURCE_DIR);
    EXPECT_EQ(std::filesystem::canonical(kernel::BuildTreeSourceFolder()), source);
    EXPECT_EQ(std::filesystem::canonical(kernel::DataFolder()), source / "data");
    EXPECT_EQ(std::filesystem::canonical(kernel::HelpPagePath()), source / "docs" / "vorlix.htm");
}

TEST(Utf8, RoundTripsTextAndBytesThatAreNotUtf8) {
    // The third sample is given its length, 3 + 2 + 5 bytes; the last is a lead byte with nothing
    // after it.
    const std::string samples[] = {"plain", "Grüße 日本 😀", std::string("bad\xff\xfe byte", 10),
                                   "\xc3"};
    for (const std::string& s : samples) {
        EXPECT_EQ(kernel::WideToUtf8(kernel::Utf8ToWide(s)), s);
    }
    // wchar_t holds a whole code point here, so the emoji is one element and not a surrogate pair.
    EXPECT_EQ(kernel::Utf8ToWide("😀").size(), 1u);
    // Utf8ToWide carries stray bytes through, whereas the strict decoder reports them.
    std::wstring strict;
    EXPECT_FALSE(kernel::DecodeUtf8Strict("\xed\xa0\x80", &strict));  // an encoded surrogate
    EXPECT_FALSE(kernel::DecodeUtf8Strict("\xc0\xaf", &strict));      // overlong
    EXPECT_TRUE(kernel::DecodeUtf8Strict("ü", &strict));
}

}  // namespace
