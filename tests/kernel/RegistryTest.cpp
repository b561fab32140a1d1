/*
 * Drives the registry calls against a text file in a temporary config folder and checks both
 * sides: what the calls return and what the file holds. Values set through a key stay in memory
 * until RegCloseKey saves them, so tests close the key before they read the file. The in-memory
 * store outlives a single key; the fixture drops it around each test, and Reopen drops it in
 * between to imitate a new start of the program. Disk errors come from a FileSystem subclass that
 * fails one chosen step.
 */
#include "platform/kernel/Registry.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/kernel/OwnFiles.h"
#include "platform/kernel/RegistryFileSystem.h"
#include "platform/kernel/RegistryStore.h"
#include "platform/kernel/RegistryText.h"
#include "tests/kernel/TempFolder.h"

namespace {

namespace reg = kernel::registry;
constexpr const wchar_t* kKey = L"Software\\Vorlix";
// The exact start of a saved file, blank line included. A file without this header counts as
// malformed.
constexpr const char* kHeader = "Windows Registry Editor Version 5.00\n\n";
// The line in the file for the key that kKey names; the two must be changed together.
constexpr const char* kSection = "[HKEY_LOCAL_MACHINE\\Software\\Vorlix]\n";

class RegistryTest : public testing::Test {
  protected:
    // The store is forgotten after the variable is set, so the next open looks in this test's
    // folder and not in an earlier one's.
    RegistryTest() : m_env("XDG_CONFIG_HOME", m_temp / "config") { reg::ForgetStore(); }
    ~RegistryTest() override {
        // A test may have installed a file system that lives on its own stack and is gone by now,
        // so the pointer is dropped first.
        reg::InstallFileSystem(nullptr);
        reg::ForgetStore();
    }

    std::string FilePath() const { return m_temp / "config/vorlix/registry.reg"; }
    std::string Folder() const { return m_temp / "config/vorlix"; }

    // Opens the key or creates it. A failure is recorded but doesn't stop the test, which then
    // goes on with a null key.
    HKEY Open(DWORD* disposition = nullptr) {
        HKEY key = nullptr;
        EXPECT_EQ(
            RegCreateKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, 0, nullptr, &key, disposition),
            ERROR_SUCCESS);
        return key;
    }
    // The next start of the program: nothing in memory, everything from the file.
    HKEY Reopen() {
        // Values that no close has saved yet are not in the file, so close the old key first if
        // they matter.
        reg::ForgetStore();
        return Open();
    }
    // Writes past the store, as another program or an editor would; the body starts at its section
    // line.
    void WriteFile(const std::string& body) { WriteTextFile(FilePath(), kHeader + body); }
    // Parses what is on disk without opening a key, so the in-memory store is neither used nor
    // changed.
    reg::ParsedFile ParseFile() { return reg::ParseRegistryFile(ReadTextFile(FilePath())); }

    // A failed assertion in this helper marks the test as failed but returns from the helper
    // alone; the test itself runs on.
    static void SetDword(HKEY key, const wchar_t* name, DWORD value) {
        ASSERT_EQ(RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<BYTE*>(&value), 4),
                  ERROR_SUCCESS);
    }
    static void SetString(HKEY key, const wchar_t* name, const std::wstring& text) {
        // The byte count includes the terminator: L" " is sent as two wide characters.
        ASSERT_EQ(RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))),
                  ERROR_SUCCESS);
    }
    // Returns the status unchecked, because some tests expect the read to fail.
    static LONG GetDword(HKEY key, const wchar_t* name, DWORD* value) {
        DWORD bytes = 4;
        return RegQueryValueEx(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(value), &bytes);
    }
    static std::wstring GetString(HKEY key, const wchar_t* name) {
        wchar_t buffer[600] = {};
        DWORD bytes = sizeof(buffer);
        DWORD type = 0;
        EXPECT_EQ(
            RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &bytes),
            ERROR_SUCCESS)
            << name;
        EXPECT_EQ(type, REG_SZ);
        // The length comes from the byte count, so a stored terminator stays in the result: "abc"
        // saved with its terminator comes back as four characters.
        return std::wstring(buffer, bytes / sizeof(wchar_t));
    }
    // The folder must exist, or the iterator throws. The order of the names is unspecified, so
    // callers count or filter them.
    std::vector<std::string> FolderEntries() {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    // Declared before m_env, whose value is built from this path.
    TempFolder m_temp;
    ScopedEnv m_env;
};

TEST_F(RegistryTest, FirstCreateWritesTheExportLayoutAndReopensIt) {
    DWORD disposition = 0;
    HKEY key = Open(&disposition);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    SetDword(key, L"nMin1", 42);
    const BYTE flag = 1;
    // One byte is passed under a type that normally has four. The size is kept as given, which is
    // why the file below shows hex(4):01 and not a dword.
    ASSERT_EQ(RegSetValueEx(key, L"bCountUp", 0, REG_DWORD, &flag, 1), ERROR_SUCCESS);
    SetString(key, L"pAlarmName", L" ");
    const BYTE blob[] = {0xde, 0xad};
    ASSERT_EQ(RegSetValueEx(key, L"blob", 0, REG_BINARY, blob, 2), ERROR_SUCCESS);
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    // Values are written in the order in which they were first set, and 42 appears as eight hex
    // digits, 0000002a.
    EXPECT_EQ(ReadTextFile(FilePath()), std::string(kHeader) + kSection +
                                            "\"nMin1\"=dword:0000002a\n"
                                            "\"bCountUp\"=hex(4):01\n"
                                            "\"pAlarmName\"=\" \"\n"
                                            "\"blob\"=hex:de,ad\n");

    key = Reopen();
    DWORD value = 0;
    EXPECT_EQ(GetDword(key, L"nMin1", &value), ERROR_SUCCESS);
    EXPECT_EQ(value, 42u);
    EXPECT_EQ(GetString(key, L"pAlarmName"), std::wstring(L" \0", 2));
    RegCloseKey(key);
    // The disposition is "opened" because the key now comes from the file.
    Open(&disposition);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
}

TEST_F(RegistryTest, StaleHandlesFail) {
    HKEY key = Open();
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // A closed handle is recognised and refused, both by a second close and by a query.
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    DWORD value;
    EXPECT_EQ(GetDword(key, L"x", &value), ERROR_INVALID_HANDLE);
    DWORD disposition = 0;
    // Backslashes at either end of the path are ignored, so this names the key created above. It
    // is found although it never got a value and no file was written.
    EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, L"\\Software\\Vorlix\\", 0, nullptr, 0, 0, nullptr,
                             &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
}

// A new key is written with its first value, not at its close (a first start writes nothing
// before its first frame); until then it is there for this process, also when the file changes.
TEST_F(RegistryTest, ANewKeyIsWrittenWithItsFirstValue) {
    DWORD disposition = 0;
    // Opens and closes the key without a value, so this close has nothing to save.
    ASSERT_EQ(RegCloseKey(Open(&disposition)), ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    EXPECT_FALSE(std::filesystem::exists(FilePath()));
    // Another program writes the file meanwhile: its key is read, ours stays.
    WriteFile("[HKEY_LOCAL_MACHINE\\Software\\Other]\n\"kept\"=dword:00000001\n");
    // This open notices the new file and merges it with the key that so far exists in memory
    // alone.
    HKEY key = Open(&disposition);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    SetDword(key, L"nMin1", 7);
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // Two keys: the other program's, kept by our save, and ours.
    EXPECT_EQ(ParseFile().keys.size(), 2u) << ReadTextFile(FilePath());

    key = Reopen();
    DWORD value = 0;
    EXPECT_EQ(GetDword(key, L"nMin1", &value), ERROR_SUCCESS);
    EXPECT_EQ(value, 7u);
}

TEST_F(RegistryTest, OneByteFlagRoundTripsAndAFourByteFlagIsRefusedByAOneByteRead) {
    HKEY key = Open();
    const BYTE on = 1;
    RegSetValueEx(key, L"bRepeatAlarm", 0, REG_DWORD, &on, 1);
    RegCloseKey(key);

    key = Reopen();
    BYTE flag = 0;
    DWORD bytes = 1, type = 0;
    // A one-byte buffer is enough, because the file kept the size as well as the type.
    EXPECT_EQ(RegQueryValueEx(key, L"bRepeatAlarm", nullptr, &type, &flag, &bytes), ERROR_SUCCESS);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(bytes, 1u);
    EXPECT_EQ(type, REG_DWORD);
    RegCloseKey(key);

    // The dword form always stands for four bytes, so the flag no longer fits a one-byte buffer.
    WriteFile(std::string(kSection) + "\"bRepeatAlarm\"=dword:00000001\n");
    key = Open();  // the file changed on disk: read again without forgetting anything
    // 7 is a marker: it must still be there after the refused read, while the byte count is raised
    // to the 4 that are needed.
    flag = 7;
    bytes = 1;
    EXPECT_EQ(RegQueryValueEx(key, L"bRepeatAlarm", nullptr, &type, &flag, &bytes),
              ERROR_MORE_DATA);
    EXPECT_EQ(bytes, 4u);
    EXPECT_EQ(flag, 7);
}

TEST_F(RegistryTest, QuerySizesTypesAndCaseInsensitiveNames) {
    HKEY key = Open();
    SetDword(key, L"MixedCase", 5);
    SetDword(key, L"MIXEDCASE", 6);  // same value: keeps its first spelling
    DWORD type = 0, bytes = 0;
    // A null data pointer asks for the type and size without reading the value.
    EXPECT_EQ(RegQueryValueEx(key, L"mixedcase", nullptr, &type, nullptr, &bytes), ERROR_SUCCESS);
    EXPECT_EQ(bytes, 4u);
    EXPECT_EQ(type, REG_DWORD);
    BYTE small[2];
    bytes = 2;
    // The buffer is too small, so the call reports the size it needs, 4, in place of the 2 passed
    // in.
    EXPECT_EQ(RegQueryValueEx(key, L"mixedcase", nullptr, nullptr, small, &bytes), ERROR_MORE_DATA);
    EXPECT_EQ(bytes, 4u);
    EXPECT_EQ(RegQueryValueEx(key, L"absent", nullptr, &type, nullptr, &bytes),
              ERROR_FILE_NOT_FOUND);

    DWORD value = 0;
    EXPECT_EQ(GetDword(key, L"mixedCASE", &value), ERROR_SUCCESS);
    EXPECT_EQ(value, 6u);
}

TEST_F(RegistryTest, StringsRoundTripWithEscapesNonAsciiAndFullLength) {
    // With the terminator this makes 256 characters, the size the checks below count on.
    const std::wstring longText(255, L'x');
    const std::wstring longName(255, L'n');
    const struct {
        std::wstring name, text;
    } cases[] = {
        {L"with space", L"/home/me/My Sounds/alarm one.wav"},
        {L"quote\"and\\backslash", L"say \"hi\" \\ C:\\path\\"},
        {L"Grüße 日本", L"/tmp/Müsik/😀.wav"},
        {longName, longText},
        {L"empty", L""},
    };
    HKEY key = Open();
    for (const auto& c : cases) SetString(key, c.name.c_str(), c.text);
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    const std::string file = ReadTextFile(FilePath());
    // Quotes and backslashes are escaped in the name as well as in the data.
    EXPECT_NE(file.find(R"("quote\"and\\backslash"="say \"hi\" \\ C:\\path\\")"),
              std::string::npos);
    // Stored as UTF-16LE with the terminator: 255 characters take 512 bytes.
    const reg::ParsedFile parsed = ParseFile();
    ASSERT_FALSE(parsed.Malformed());
    ASSERT_EQ(parsed.keys.size(), 1u);
    // Values keep the order of the table, so index 3 is the row with the long name and index 2 the
    // one with the emoji.
    EXPECT_EQ(parsed.keys[0].values[3].data.size(), 512u);
    // 16 characters, one more unit for the emoji's surrogate pair and one for the terminator make
    // 18 units, or 36 bytes.
    EXPECT_EQ(parsed.keys[0].values[2].data.size(), (16 + 1 + 1) * 2u);  // 😀 takes two units

    key = Reopen();
    for (const auto& c : cases) {
        // The text comes back in wchar_t, whatever the width of its units in the file.
        EXPECT_EQ(GetString(key, c.name.c_str()), c.text + L'\0');
    }
    wchar_t shortBuffer[200];
    DWORD bytes = sizeof(shortBuffer);
    EXPECT_EQ(RegQueryValueEx(key, longName.c_str(), nullptr, nullptr,
                              reinterpret_cast<BYTE*>(shortBuffer), &bytes),
              ERROR_MORE_DATA);
    // The needed size counts the terminator and is given in wchar_t: 1024 bytes where that type
    // has four, against the 512 in the file.
    EXPECT_EQ(bytes, 256 * sizeof(wchar_t));
}

TEST_F(RegistryTest, UnterminatedStringAndOddSizesKeepTheirExactBytes) {
    HKEY key = Open();
    const std::wstring text = L"abc";
    // Leaves the terminator out on purpose. The quoted form of a string implies one, so this value
    // has to be written as hex(1) to keep its exact length.
    RegSetValueEx(key, L"noTerminator", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.data()),
                  3 * sizeof(wchar_t));
    const BYTE three[] = {1, 2, 3};
    RegSetValueEx(key, L"threeByteDword", 0, REG_DWORD, three, 3);
    // Null data is accepted together with a size of zero.
    RegSetValueEx(key, L"none", 0, REG_NONE, nullptr, 0);
    RegCloseKey(key);

    const std::string file = ReadTextFile(FilePath());
    // Each character takes two bytes, low byte first: 'a' is 61,00.
    EXPECT_NE(file.find("\"noTerminator\"=hex(1):61,00,62,00,63,00\n"), std::string::npos);
    EXPECT_NE(file.find("\"threeByteDword\"=hex(4):01,02,03\n"), std::string::npos);
    EXPECT_NE(file.find("\"none\"=hex(0):\n"), std::string::npos);

    key = Reopen();
    wchar_t buffer[8];
    DWORD bytes = sizeof(buffer), type = 0;
    ASSERT_EQ(RegQueryValueEx(key, L"noTerminator", nullptr, &type, reinterpret_cast<BYTE*>(buffer),
                              &bytes),
              ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    // Three characters come back and no terminator is added, so a caller can't count on finding
    // one.
    EXPECT_EQ(std::wstring(buffer, bytes / sizeof(wchar_t)), L"abc");
    bytes = 0;
    RegQueryValueEx(key, L"threeByteDword", nullptr, &type, nullptr, &bytes);
    EXPECT_EQ(bytes, 3u);
    RegQueryValueEx(key, L"none", nullptr, &type, nullptr, &bytes);
    EXPECT_EQ(bytes, 0u);
    EXPECT_EQ(type, REG_NONE);
}

TEST_F(RegistryTest, HandEditedFileWithCommentsCrlfAndContinuationsIsReadWhole) {
    // The body mixes forms that a save does not produce itself: CRLF line ends, comments,
    // upper-case hex digits, short continuation lines and a deletion written as "=-".
    std::string body =
        "; edited by hand\r\n"
        "\r\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Vorlix]\r\n"
        "\"nMin1\"=dword:0000000A\r\n"
        "  ; an indented comment\r\n"
        "\"long\"=hex:00,01,02,03,\\\r\n"
        "  04,05,\\\r\n"
        "  06\r\n"
        "\"multi\"=hex(7):61,00,00,00,00,00\r\n"
        "@=\"default\"\r\n"
        "\"gone\"=dword:1\r\n"
        "\"gone\"=-\r\n"
        "[HKEY_CURRENT_USER\\Other]\r\n"
        "\"kept\"=dword:00000002\r\n";
    WriteTextFile(FilePath(), std::string("Windows Registry Editor Version 5.00\r\n\r\n") + body);
    HKEY key = Open();
    DWORD value = 0;
    EXPECT_EQ(GetDword(key, L"nMin1", &value), ERROR_SUCCESS);
    EXPECT_EQ(value, 10u);
    BYTE bytes[16];
    DWORD size = sizeof(bytes), type = 0;
    ASSERT_EQ(RegQueryValueEx(key, L"long", nullptr, &type, bytes, &size), ERROR_SUCCESS);
    // The three joined lines hold 4 + 2 + 1 bytes, so the last one, index 6, is 06.
    EXPECT_EQ(size, 7u);
    EXPECT_EQ(bytes[6], 6);
    EXPECT_EQ(type, REG_BINARY);
    // A null name reads the key's default value, the "@" line; seven letters and the terminator
    // make 8.
    EXPECT_EQ(GetString(key, nullptr), std::wstring(L"default\0", 8));
    // The later "=-" line removes the value that the line before it had set.
    EXPECT_EQ(GetDword(key, L"gone", &value), ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(FolderEntries().size() == 1) << "a well-formed file needs no copy";

    // Saving keeps the other key and every type; long hex data wraps as exports do.
    std::vector<BYTE> big(60, 0xab);
    // On one line these 60 bytes would take about 190 characters, so the save has to wrap them.
    RegSetValueEx(key, L"big", 0, REG_BINARY, big.data(), 60);
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    const std::string saved = ReadTextFile(FilePath());
    EXPECT_NE(saved.find("[HKEY_CURRENT_USER\\Other]\n\"kept\"=dword:00000002\n"),
              std::string::npos);
    // The type number survives although no test code reads this value, and the line now ends in a
    // bare LF.
    EXPECT_NE(saved.find("\"multi\"=hex(7):61,00,00,00,00,00\n"), std::string::npos);
    EXPECT_NE(saved.find(",\\\n  ab,"), std::string::npos);
    // Steps from one line feed to the next; end - start is the line's length without the line
    // feed.
    for (size_t start = 0, end; (end = saved.find('\n', start)) != std::string::npos;
         start = end + 1) {
        EXPECT_LE(end - start, 80u);
    }
    key = Reopen();
    size = 0;
    RegQueryValueEx(key, L"big", nullptr, nullptr, nullptr, &size);
    EXPECT_EQ(size, 60u);
}

TEST_F(RegistryTest, MalformedFileKeepsOneCopyAndLosesNoGoodValue) {
    // Three bad lines, namely plain garbage, a dword that isn't hex and a name with unbalanced
    // quotes, stand between two good ones, so reading has to go on after an error.
    const std::string bad = std::string(kHeader) + kSection +
                            "\"nMin1\"=dword:00000003\n"
                            "this line is garbage\n"
                            "\"broken\"=dword:xyz\n"
                            "\"unterminated=\"x\"\n"
                            "\"nHrs1\"=dword:00000002\n";
    WriteTextFile(FilePath(), bad);
    HKEY key = Open();
    DWORD value = 0;
    EXPECT_EQ(GetDword(key, L"nMin1", &value), ERROR_SUCCESS);
    EXPECT_EQ(value, 3u);
    EXPECT_EQ(GetDword(key, L"nHrs1", &value), ERROR_SUCCESS);
    EXPECT_EQ(value, 2u);
    RegCloseKey(key);
    // Forgetting the store makes the next open read the bad file again, as a second start would.
    reg::ForgetStore();
    RegCloseKey(Open());  // the same bad content again: no second copy

    std::vector<std::string> copies;
    for (const std::string& name : FolderEntries()) {
        if (name.starts_with("registry.reg.bad-")) copies.push_back(name);
    }
    ASSERT_EQ(copies.size(), 1u);
    // The copy holds the original content byte for byte, bad lines included.
    EXPECT_EQ(ReadTextFile(Folder() + "/" + copies[0]), bad);

    key = Open();
    SetDword(key, L"nSecs1", 9);
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    const reg::ParsedFile clean = ParseFile();
    EXPECT_FALSE(clean.Malformed());
    ASSERT_EQ(clean.keys.size(), 1u);
    // The two good values and the new nSecs1. The bad lines are gone from the settings file and
    // live on in the copy.
    EXPECT_EQ(clean.keys[0].values.size(), 3u);
}

TEST_F(RegistryTest, MissingHeaderCountsAsMalformedButValuesAreTaken) {
    WriteTextFile(FilePath(), std::string(kSection) + "\"nMin1\"=dword:00000004\n");
    HKEY key = Open();
    DWORD value = 0;
    EXPECT_EQ(GetDword(key, L"nMin1", &value), ERROR_SUCCESS);
    EXPECT_EQ(value, 4u);
    // The settings file and the copy made because it counted as malformed.
    EXPECT_EQ(FolderEntries().size(), 2u);
}

TEST_F(RegistryTest, UncreatableFolderIsAnErrorWithoutAFile) {
    WriteTextFile(m_temp / "plainfile", "x");
    // Replaces the fixture's setting with a path that is a regular file, so no folder can be made
    // beneath it.
    ScopedEnv env("XDG_CONFIG_HOME", m_temp / "plainfile");
    // Starts as a non-null value to show that a failed call resets the handle to null.
    HKEY key = reinterpret_cast<HKEY>(1);
    EXPECT_NE(RegCreateKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, 0, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(key, nullptr);
}

// Fails one chosen step of the file system with a chosen error.
class FailingFileSystem : public reg::FileSystem {
  public:
    // With None, calls go straight through to the real file system.
    enum class Step { None, Prepare, Create, Write, Sync, Close, Rename, SyncFolder };
    Step failing = Step::None;
    int error = ENOSPC;

    int PrepareFolder(const std::string& f) override {
        return failing == Step::Prepare ? error : FileSystem::PrepareFolder(f);
    }
    int CreateExclusive(const std::string& p, int* fd) override {
        // No file is created and fd is left untouched when this step fails.
        return failing == Step::Create ? error : FileSystem::CreateExclusive(p, fd);
    }
    int Write(int fd, const char* d, size_t n) override {
        // Half the data reaches the disk before it fills up.
        if (failing == Step::Write) {
            // The result is ignored, because the chosen error is reported either way. What matters
            // is the half-written file, which the save must remove and never put in place of the
            // good one.
            FileSystem::Write(fd, d, n / 2);
            return error;
        }
        return FileSystem::Write(fd, d, n);
    }
    int Sync(int fd) override { return failing == Step::Sync ? error : FileSystem::Sync(fd); }
    int Close(int fd) override {
        // The descriptor is really closed even when a failure is reported; otherwise the failing
        // round would leak it.
        const int result = FileSystem::Close(fd);
        return failing == Step::Close ? error : result;
    }
    int Rename(const std::string& a, const std::string& b) override {
        // A failed rename leaves both files where they were, so the temporary one still has to be
        // removed by the save.
        return failing == Step::Rename ? error : FileSystem::Rename(a, b);
    }
    int SyncFolder(const std::string& f) override {
        return failing == Step::SyncFolder ? error : FileSystem::SyncFolder(f);
    }
};

TEST_F(RegistryTest, AFailedSaveAtAnyStepLeavesTheOldOrTheNewFileAndReportsIt) {
    // SyncFolder is the one row that expects 2: the rename has already put the new file in place
    // by then, and yet the close must still report the error.
    const struct {
        FailingFileSystem::Step step;
        int error;
        DWORD expectedInFile;  // 1 = the old file, 2 = the new one
    } cases[] = {
        {FailingFileSystem::Step::Create, EACCES, 1}, {FailingFileSystem::Step::Write, ENOSPC, 1},
        {FailingFileSystem::Step::Sync, EIO, 1},      {FailingFileSystem::Step::Close, EIO, 1},
        {FailingFileSystem::Step::Rename, EIO, 1},    {FailingFileSystem::Step::SyncFolder, EIO, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        reg::InstallFileSystem(nullptr);
        WriteFile(std::string(kSection) + "\"n\"=dword:00000001\n");
        reg::ForgetStore();
        HKEY key = Open();
        // The value is set while the real file system is in use, so the failure strikes the save
        // made by the close and nothing before it.
        SetDword(key, L"n", 2);

        FailingFileSystem failing;
        failing.failing = c.step;
        failing.error = c.error;
        reg::InstallFileSystem(&failing);
        // The value checked is failure as such, not a particular code, since the rows use
        // different errors.
        EXPECT_NE(RegCloseKey(key), ERROR_SUCCESS);

        const reg::ParsedFile parsed = ParseFile();
        ASSERT_FALSE(parsed.Malformed());
        ASSERT_EQ(parsed.keys.size(), 1u);
        ASSERT_EQ(parsed.keys[0].values.size(), 1u);
        // A dword is stored low byte first, so for these small numbers the first byte is the whole
        // value.
        EXPECT_EQ(parsed.keys[0].values[0].data[0], c.expectedInFile);
        EXPECT_EQ(FolderEntries().size(), 1u) << "no temporary file stays behind";

        // The value stays in memory and the next successful close writes it.
        reg::InstallFileSystem(nullptr);
        // Opens without forgetting the store, so a value of 2 here comes from memory in the rows
        // where the file still holds 1.
        key = Open();
        DWORD value = 0;
        EXPECT_EQ(GetDword(key, L"n", &value), ERROR_SUCCESS);
        EXPECT_EQ(value, 2u);
        // A further change, so that this close has something to save; n and m must then both be in
        // the file.
        SetDword(key, L"m", 3);
        EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
        EXPECT_EQ(ParseFile().keys[0].values.size(), 2u);
    }
}

TEST_F(RegistryTest, UnwritableFolderIsAnErrorOnCreate) {
    FailingFileSystem failing;
    // Preparing the folder belongs to opening the key, so the error shows up at once and not at
    // the first save.
    failing.failing = FailingFileSystem::Step::Prepare;
    failing.error = EACCES;
    reg::InstallFileSystem(&failing);
    HKEY key = nullptr;
    // The errno value EACCES reaches the caller as the matching Win32 error.
    EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, 0, nullptr, &key, nullptr),
              ERROR_ACCESS_DENIED);
    EXPECT_EQ(key, nullptr);
}

// A process killed at a random moment while it saves over and over: every file left behind is
// whole, and all its values come from one save.
TEST_F(RegistryTest, KilledWhileSavingLeavesAWholeFile) {
    // Puts a whole file in place first, so there is something to parse even if a child is killed
    // before its first save.
    HKEY first = Open();
    SetDword(first, L"value0", 0);
    RegCloseKey(first);
    for (int round = 0; round < 25; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child never leaves this loop, so it can't run on into the checks below or the
            // fixture's destructor; the kill is what ends it.
            for (DWORD generation = 0;; ++generation) {
                HKEY key = nullptr;
                RegCreateKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, 0, nullptr, &key, nullptr);
                // One save gives the same generation number to all 40 values, so a mix of two
                // saves would show as differing data.
                for (int i = 0; i < 40; ++i) {
                    const std::wstring name = L"value" + std::to_wstring(i);
                    RegSetValueEx(key, name.c_str(), 0, REG_DWORD,
                                  reinterpret_cast<BYTE*>(&generation), 4);
                }
                RegCloseKey(key);
            }
        }
        // Spreads the kill over 500 to 4499 microseconds: round 0 waits 500, round 10 waits 4470
        // and round 11 wraps round to 867.
        usleep(static_cast<useconds_t>(500 + (round * 397) % 4000));
        kill(child, SIGKILL);
        // Once the child is reaped it can't write any more, so the file stays still while it is
        // parsed.
        waitpid(child, nullptr, 0);

        const reg::ParsedFile parsed = ParseFile();
        ASSERT_FALSE(parsed.Malformed()) << "round " << round;
        ASSERT_EQ(parsed.keys.size(), 1u);
        const std::vector<reg::Value>& values = parsed.keys[0].values;
        // Comparing with the first value is enough; which generation survived doesn't matter.
        for (const reg::Value& v : values) EXPECT_EQ(v.data, values[0].data);
    }
}

// A settings file kept in a dotfiles folder through a symbolic link: the link stays a link and
// its target gets the new values.
TEST_F(RegistryTest, ASymbolicLinkIsWrittenThroughAndStays) {
    const std::string target = m_temp / "dotfiles/vorlix.reg";
    WriteTextFile(target, std::string(kHeader) + kSection + "\"n\"=dword:00000001\n");
    // The link has to exist before the key is first opened, so the test makes the folder itself.
    std::filesystem::create_directories(Folder());
    // A relative target is resolved from the link's own folder, config/vorlix, and two levels up
    // from there is the temporary folder.
    ASSERT_EQ(symlink("../../dotfiles/vorlix.reg", FilePath().c_str()), 0);
    HKEY key = Open();
    DWORD value = 0;
    EXPECT_EQ(GetDword(key, L"n", &value), ERROR_SUCCESS);
    EXPECT_EQ(value, 1u);
    SetDword(key, L"n", 2);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // A save that renamed its new file over the link itself would leave a regular file here and
    // the old values in the target.
    EXPECT_TRUE(std::filesystem::is_symlink(FilePath()));
    EXPECT_NE(ReadTextFile(target).find("\"n\"=dword:00000002"), std::string::npos);
    EXPECT_EQ(std::filesystem::directory_iterator(m_temp / "dotfiles")->path(), target)
        << "no temporary file stays beside the target";
}

TEST_F(RegistryTest, TemporaryFilesOfKilledSavesGoAtStartOthersStay) {
    WriteFile(std::string(kSection) + "\"n\"=dword:00000001\n");
    // A pid far beyond pid_max is certainly gone; our own pid is alive.
    const std::string dead = FilePath() + ".tmp-99999999-0";
    // The process id in the name decides: a running process may still be in the middle of its
    // save, so its file must stay.
    const std::string alive = FilePath() + ".tmp-" + std::to_string(getpid()) + "-7";
    // This one carries the dead process id too, but its name doesn't begin with that of the
    // settings file.
    const std::string foreign = m_temp / "config/vorlix/notes.tmp-99999999-0";
    for (const std::string& path : {dead, alive, foreign}) WriteTextFile(path, "partial");
    // The store is forgotten first, because the clean-up happens when it is loaded, not at each
    // open.
    RegCloseKey(Reopen());
    EXPECT_FALSE(std::filesystem::exists(dead));
    EXPECT_TRUE(std::filesystem::exists(alive));
    EXPECT_TRUE(std::filesystem::exists(foreign));
}

TEST_F(RegistryTest, AFileBeyondTheCapGoesAsideWholeAndSettingsStartFromDefaults) {
    // Valid lines are repeated until the size passes the cap, so size is the sole reason for
    // refusing the file.
    std::string huge = std::string(kHeader) + kSection;
    const std::string line = "\"value\"=dword:00000001\n";
    while (huge.size() <= reg::kMaxStoreBytes) huge += line;
    WriteTextFile(FilePath(), huge);
    HKEY key = Open();
    DWORD value = 0;
    // Nothing is taken from the oversized file, not even the good lines at its start.
    EXPECT_EQ(GetDword(key, L"value", &value), ERROR_FILE_NOT_FOUND);
    SetDword(key, L"n", 5);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // Only the new value is there, so the save began from an empty store.
    EXPECT_EQ(ParseFile().keys.at(0).values.size(), 1u);
    int asideCount = 0;
    for (const std::string& name : FolderEntries()) {
        if (name.starts_with("registry.reg.bad-")) {
            ++asideCount;
            // The full size shows that the file was set aside without being cut at the cap.
            EXPECT_EQ(std::filesystem::file_size(Folder() + "/" + name), huge.size());
        }
    }
    EXPECT_EQ(asideCount, 1);
}

// A FIFO, a folder or another user's file where the settings file should be: the key does not
// open (at once, without waiting for a writer) and the reason names the file.
TEST_F(RegistryTest, ASettingsFileThatIsNotARegularFileOfOursDoesNotOpen) {
    std::filesystem::create_directories(Folder());
    // No process writes to this FIFO, so an ordinary open for reading would wait here for good.
    ASSERT_EQ(mkfifo(FilePath().c_str(), 0600), 0);
    HKEY key = nullptr;
    EXPECT_NE(RegCreateKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, 0, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(key, nullptr);
    // The registry call returns just an error code; the path and the exact reason have to be asked
    // for separately.
    const reg::StoreProblem problem = reg::LastStoreProblem();
    EXPECT_EQ(problem.path, FilePath());
    EXPECT_EQ(problem.error, kernel::kNotRegularFile);

    std::filesystem::remove(FilePath());
    WriteFile(std::string(kSection) + "\"n\"=dword:00000001\n");
    // Adds the one bit to the existing mode, so the file remains ours and readable and fails for
    // being writable by others.
    std::filesystem::permissions(FilePath(), std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::add);
    // Makes the next open examine the new file afresh, with nothing left over from the FIFO.
    reg::ForgetStore();
    EXPECT_NE(RegCreateKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, 0, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(reg::LastStoreProblem().error, kernel::kWritableByOthers);
}

}  // namespace
