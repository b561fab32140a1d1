// The settings groups through the real settings file.
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/Settings.h"
#include "platform/kernel/RegistryFileSystem.h"
#include "platform/kernel/Utf8.h"
#include "res/resource.h"
#include "tests/program/ProgramFixture.h"
#include "timers/TimerState.h"

TEST_F(ProgramTest, FlagsAreOneByteAndAFourByteFlagIsNotTaken) {
    WriteRegistry("\"bCountUp\"=dword:00000001\n\"bRepeatTimers\"=hex(4):01\n");
    Start();
    EXPECT_FALSE(Session().RunOnWindowThread([] { return bCountUp; }));
    EXPECT_TRUE(Session().RunOnWindowThread([] { return bRepeatTimers; }));
    Session().RunOnWindowThread([] { SaveSettings(SettingsGroup::CountUp); });
    EXPECT_NE(ReadRegistry().find("\"bCountUp\"=hex(4):00"), std::string::npos) << ReadRegistry();
}

TEST_F(ProgramTest, GroupTwentyWritesNothing) {
    Start();
    Session().RunOnWindowThread([] { SaveSettings(SettingsGroup::Timer1); });
    const std::string before = ReadRegistry();
    Session().RunOnWindowThread([] { SaveSettings(SettingsGroup::Empty); });
    EXPECT_EQ(ReadRegistry(), before);
    EXPECT_EQ(MessageBoxWindow(), nullptr);
}

TEST_F(ProgramTest, SoundNamesComeBackWholeUpToTheRecordsCapacity) {
    const std::wstring longest = L"/" + std::wstring(254, L'a');  // 255 characters
    Start();
    Session().RunOnWindowThread([&] {
        std::wcscpy(g_aTimers[0]->szAlarmFile, longest.c_str());
        std::wcscpy(g_aTimers[1]->szAlarmFile, L"/sounds/short one.wav");
        SaveSettings(SettingsGroup::AlarmSounds);
    });
    Session().Stop();
    Start();
    EXPECT_EQ(Session().RunOnWindowThread([] { return std::wstring(g_aTimers[0]->szAlarmFile); }),
              longest);
    EXPECT_EQ(Session().RunOnWindowThread([] { return std::wstring(g_aTimers[1]->szAlarmFile); }),
              L"/sounds/short one.wav");
}

TEST_F(ProgramTest, ANameLongerThanTheRecordIsNotTaken) {
    WriteRegistry("\"pAlarmName\"=\"/" + std::string(300, 'b') +
                  "\"\n\"pAlarmNameClock\"=\"/clock.wav\"\n");
    Start();
    EXPECT_EQ(Session().RunOnWindowThread([] { return std::wstring(g_aTimers[0]->szAlarmFile); }),
              L" ");
}

// A settings folder that cannot serve: one box at start with the fixed text and why, none for the
// taps after it, and the program runs on with its defaults.
TEST_F(ProgramTest, AKeyThatCannotBeOpenedIsToldOnceWithTheReasonAndTheProgramRunsOn) {
    const std::filesystem::path folder = m_home / "config" / "vorlix";
    const struct {
        const char* name;
        void (*prepare)(const std::filesystem::path& folder);
        const wchar_t* reason;
    } cases[] = {
        // A file where the folder should be: no key can be created, even by root.
        {"a file in the way",
         [](const std::filesystem::path& f) {
             std::filesystem::create_directories(f.parent_path());
             std::ofstream(f) << "not a folder";
         },
         L"Not a directory"},
        {"writable by all",
         [](const std::filesystem::path& f) {
             std::filesystem::create_directories(f);
             std::filesystem::permissions(f, std::filesystem::perms::all);
         },
         L"writable by other users"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(m_home / "config");
        c.prepare(folder);
        Start();
        ASSERT_NE(MessageBoxWindow(), nullptr);
        const std::wstring text = MessageBoxText();
        EXPECT_TRUE(text.starts_with(L"error creating or opening key\n\n"))
            << kernel::WideToUtf8(text);
        EXPECT_NE(text.find(folder.wstring()), std::wstring::npos);
        EXPECT_NE(text.find(c.reason), std::wstring::npos) << kernel::WideToUtf8(text);
        AnswerMessageBox(L"OK");
        EXPECT_EQ(MessageBoxWindow(), nullptr);
        TapTimers(100, 30);  // minutes ones down: stores every idle timer
        EXPECT_EQ(MessageBoxWindow(), nullptr);
        EXPECT_TRUE(Session().Running());
        EXPECT_EQ(TimerText(0), L"00:00:00");
        Session().Stop();
    }
}

// A hand-edited or foreign file: numbers outside what the program can show and count keep their
// defaults; numbers inside are taken. Start then counts without overflow (the sanitizer build
// stops on a signed overflow).
TEST_F(ProgramTest, StoredNumbersOutsideTheirRangeAreNotTaken) {
    WriteRegistry(
        "\"nHrs1\"=dword:0001869f\n"   // 99999
        "\"nMin1\"=dword:fffffffb\n"   // -5
        "\"nSecs1\"=dword:80000000\n"  // INT_MIN
        "\"nHrs2\"=dword:0000003b\n"   // 59, the largest hour tap editing reaches
        "\"nSecs2\"=dword:0000003c\n"  // 60
        "\"iLedNum\"=dword:00000006\n"
        "\"timer_thread_priority\"=dword:00000008\n"
        "\"iRefreshTime\"=dword:ffffffff\n"
        "\"TimerRColor\"=dword:00000100\n"
        "\"TimerGColor\"=dword:ffffffff\n"
        "\"TimerBColor\"=dword:00000000\n");
    Start();
    EXPECT_EQ(TimerText(0), L"00:01:00");
    EXPECT_EQ(TimerText(1), L"59:01:00");
    const auto values = Session().RunOnWindowThread([] {
        return std::vector<int>{iLedNum,     timer_thread_priority, iRefreshTime,
                                TimerRColor, TimerGColor,           TimerBColor};
    });
    EXPECT_EQ(values, (std::vector<int>{0, 3, 180, 173, 187, 0}));
    TapControl(IDC_START1);
    TapControl(IDC_START2);
    Session().Advance(2000);
    EXPECT_EQ(TimerText(0), L"00:00:58");
    EXPECT_EQ(TimerText(1), L"59:00:58");
}

// Values that are not what their setting holds keep the default and are named on standard error
// once a run, however often they are read.
TEST_F(ProgramTest, AValueThatIsNotItsSettingsTypeOrRangeIsNamedOnceAndNotTaken) {
    WriteRegistry(
        "\"nMin1\"=dword:1234567\n"         // seven digits: far beyond any minute
        "\"nHrs1\"=\"12\"\n"                // a text where a number belongs
        "\"TimerRColor\"=dword:00000ff0\n"  // not one byte
        "\"bCountUp\"=dword:00000001\n"     // a flag is one byte
        "\"nSecs1\"=dword:0000000c\n");     // 12: taken
    testing::internal::CaptureStderr();
    Start();
    EXPECT_EQ(TimerText(0), L"00:01:12");
    EXPECT_EQ(Session().RunOnWindowThread([] { return std::pair(TimerRColor, bCountUp); }),
              std::pair(173, false));
    TapControl(IDC_SET1);
    ASSERT_TRUE(ChooseMenuItem(L"Previous"));  // reads timer 1's values again
    const std::string told = testing::internal::GetCapturedStderr();
    for (const char* name : {"\"nMin1\"", "\"nHrs1\"", "\"TimerRColor\"", "\"bCountUp\""}) {
        SCOPED_TRACE(name);
        const size_t first = told.find(name);
        ASSERT_NE(first, std::string::npos) << told;
        EXPECT_EQ(told.find(name, first + 1), std::string::npos) << told;
    }
    EXPECT_NE(told.find("19088743 is outside 0 to 59"), std::string::npos) << told;
    EXPECT_EQ(told.find("\"nSecs1\""), std::string::npos) << told;
}

namespace {

// A disk that refuses new files, as a full or read-only one does.
class RefusingFileSystem : public kernel::registry::FileSystem {
  public:
    explicit RefusingFileSystem(int error) : m_error(error) {}
    int CreateExclusive(const std::string&, int*) override { return m_error; }

  private:
    int m_error;
};

}  // namespace

TEST_F(ProgramTest, ASettingsFileThatCannotBeSavedIsToldOnceAndSavedAtTheNextChange) {
    for (const int error : {ENOSPC, EROFS}) {
        SCOPED_TRACE(error);
        WriteRegistry("\"nMin1\"=dword:00000005\n");
        RefusingFileSystem refusing(error);
        kernel::registry::InstallFileSystem(&refusing);
        Start();
        // What can be read is read, without a word.
        EXPECT_EQ(MessageBoxWindow(), nullptr);
        EXPECT_EQ(TimerText(0), L"00:05:00");

        TapTimers(160, 10);  // seconds up: stores the idle timers
        ASSERT_NE(MessageBoxWindow(), nullptr);
        const std::wstring text = MessageBoxText();
        EXPECT_NE(text.find(RegistryPath().wstring()), std::wstring::npos) << text;
        EXPECT_NE(text.find(kernel::Utf8ToWide(std::strerror(error))), std::wstring::npos) << text;
        AnswerMessageBox(L"OK");
        TapTimers(160, 10);
        EXPECT_EQ(MessageBoxWindow(), nullptr) << "told once, not at every tap";
        EXPECT_EQ(TimerText(0), L"00:05:02");
        EXPECT_NE(ReadRegistry().find("\"nMin1\"=dword:00000005"), std::string::npos);

        // The disk has room again: the next change saves everything kept in memory.
        kernel::registry::InstallFileSystem(nullptr);
        TapTimers(160, 10);
        EXPECT_EQ(MessageBoxWindow(), nullptr);
        EXPECT_NE(ReadRegistry().find("\"nSecs1\"=dword:00000003"), std::string::npos)
            << ReadRegistry();
        Session().Stop();
    }
}
