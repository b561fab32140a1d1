// The settings groups through the real settings file.
#include <fstream>
#include <string>

#include "app/Settings.h"
#include "tests/program/ProgramFixture.h"
#include "timers/TimerState.h"

TEST_F(ProgramTest, FlagsAreOneByteAndAFourByteFlagIsNotTaken) {
    WriteRegistry("\"bCountUp\"=dword:00000001\n\"bRepeatTimers\"=hex(4):01\n");
    Start();
    EXPECT_FALSE(Session().RunOnWindowThread([] { return bCountUp; }));
    EXPECT_TRUE(Session().RunOnWindowThread([] { return bRepeatTimers; }));
    Session().RunOnWindowThread([] { SaveSettings(11); });
    EXPECT_NE(ReadRegistry().find("\"bCountUp\"=hex(4):00"), std::string::npos) << ReadRegistry();
}

TEST_F(ProgramTest, GroupTwentyWritesNothing) {
    Start();
    Session().RunOnWindowThread([] { SaveSettings(1); });
    const std::string before = ReadRegistry();
    Session().RunOnWindowThread([] { SaveSettings(20); });
    EXPECT_EQ(ReadRegistry(), before);
    EXPECT_EQ(MessageBoxWindow(), nullptr);
}

TEST_F(ProgramTest, SoundNamesComeBackWholeUpToTheRecordsCapacity) {
    const std::wstring longest = L"/" + std::wstring(254, L'a');  // 255 characters
    Start();
    Session().RunOnWindowThread([&] {
        std::wcscpy(g_aTimers[0]->szAlarmFile, longest.c_str());
        std::wcscpy(g_aTimers[1]->szAlarmFile, L"/sounds/short one.wav");
        SaveSettings(8);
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

TEST_F(ProgramTest, AKeyThatCannotBeCreatedIsReportedAndTheProgramRunsOn) {
    // A file where the settings folder should be: no key can be created, even by root.
    std::filesystem::create_directories(m_home / "config");
    std::ofstream(m_home / "config" / "vorlix") << "not a folder";
    Start();
    int boxes = 0;
    while (MessageBoxWindow() && boxes < 100) {
        EXPECT_EQ(MessageBoxText(), L"error creating or opening key");
        AnswerMessageBox(L"OK");
        ++boxes;
    }
    // One box for each load of the start-up: seventeen groups and the colours.
    EXPECT_EQ(boxes, 18);
    EXPECT_TRUE(Session().Running());
    EXPECT_EQ(TimerText(0), L"00:01:00");
}
