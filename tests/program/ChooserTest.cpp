// The sound file chooser behind the timers' "Alarm" buttons: listing, walking folders, hearing a
// file, and taking it as the alarm's sound.
#include <unistd.h>

#include <algorithm>
#include <cwchar>
#include <fstream>
#include <string>
#include <vector>

#include "dialogs/myfiledlg.h"
#include "platform/kernel/Module.h"
#include "platform/kernel/Sound.h"
#include "platform/kernel/Utf8.h"
#include "platform/shell/Shell.h"
#include "res/resource.h"
#include "tests/program/RecordedSoundFixture.h"
#include "timers/TimerState.h"

namespace fs = std::filesystem;

namespace {

// Indexed by the timer's number less one. The array takes its size from kTimerCount, so a larger
// count would leave a zero id at the end until a button is added here.
constexpr int kAlarmButtons[kTimerCount] = {IDC_ALARM1, IDC_ALARM2, IDC_ALARM3};

// Turns a path into the wide form in which the dialog's controls and the timer records hold their
// text.
std::wstring Wide(const fs::path& path) {
    return kernel::Utf8ToWide(path.string());
}

}  // namespace

// Runs the chooser on a small folder tree built afresh for each test. The usual order is Start(),
// then PointAt() to set a timer's folder, then OpenChooser(); the lists are tapped through
// Choose() for folders and Select() for files.
class ChooserTest : public RecordedSoundTest {
  protected:
    // The base class goes first, because m_home and Sound() are used right after it.
    void SetUp() override {
        RecordedSoundTest::SetUp();
        // Names with spaces and non-ASCII characters, a file that is no wave, a wave with its
        // extension in capitals, and a folder inside.
        m_tree = m_home / "tree";
        fs::create_directories(m_tree / "Alarm Sounds");
        fs::create_directories(m_tree / "Müsik ♪");
        fs::copy_file(Sound("alarm-bell.wav"), m_tree / "bell chime.wav");
        fs::copy_file(Sound("alarm-beep.wav"), m_tree / "Glocke Ü.wav");
        fs::copy_file(Sound("alarm-chime.wav"), m_tree / "LOUD.WAV");
        fs::copy_file(Sound("alarm-chime.wav"), m_tree / "Alarm Sounds" / "deep ring.wav");
        std::ofstream(m_tree / "notes.txt") << "not a sound";
    }

    // As if the user had walked timer `index`'s chooser to `folder` earlier in the run.
    void PointAt(int index, const fs::path& folder) {
        const std::wstring wide = Wide(folder);
        // The strict comparison keeps room for the terminator that wcscpy adds. The folder is
        // written into the live timer record, so the program must already be running.
        ASSERT_LT(wide.size(), size_t{kSoundFolderChars});
        Session().RunOnWindowThread(
            [&] { std::wcscpy(g_aTimers[index]->szSoundFolder, wide.c_str()); });
    }
    // Failed expectations are reported, but the handle is returned all the same, since ASSERT
    // cannot be used in a function that returns a value. Callers that go on to use the dialog
    // check it for null themselves.
    HWND OpenChooser(int index) {
        TapControl(kAlarmButtons[index]);
        HWND dialog = Session().FindWindowByTitle(L"Select File");
        EXPECT_NE(dialog, nullptr);
        EXPECT_EQ(Session().ForegroundWindow(), dialog);
        return dialog;
    }
    // The clock moves on 600 ms after the tap, so the dialog's reaction can be checked as soon as
    // this returns.
    void TapIn(HWND dialog, int id) {
        ASSERT_TRUE(Session().TapControl(dialog, id)) << id;
        Session().Advance(600);
    }
    // Folder entries are matched by their full list text, so the " <DIR>" at the end has to be
    // passed as well.
    void Choose(HWND dialog, const std::wstring& entry) {
        ASSERT_TRUE(TapListItem(dialog, IDC_FOLDER_LIST, entry)) << kernel::WideToUtf8(entry);
    }
    void Select(HWND dialog, const std::wstring& file) {
        ASSERT_TRUE(TapListItem(dialog, IDC_FILE_LIST, file)) << kernel::WideToUtf8(file);
    }
    std::wstring Folder(HWND dialog) { return ControlText(dialog, IDC_SOUND_FOLDER); }
    std::wstring AlarmFile(int index) {
        return Session().RunOnWindowThread(
            [index] { return std::wstring(g_aTimers[index]->szAlarmFile); });
    }
    std::wstring SoundFolder(int index) {
        return Session().RunOnWindowThread(
            [index] { return std::wstring(g_aTimers[index]->szSoundFolder); });
    }
    bool ChooserOpen() { return Session().FindWindowByTitle(L"Select File") != nullptr; }

    fs::path m_tree;
};

TEST_F(ChooserTest, OpensAfterItsPauseInTheDataFolderShowingThePresentSound) {
    WriteRegistry("\"pAlarmName\"=\"" + Sound("alarm-chime.wav") + "\"\n");
    Start();
    const uint32_t before = Session().Clock().TickCount();
    HWND dialog = OpenChooser(0);
    ASSERT_NE(dialog, nullptr);
    // The session's clock, not real time, has to show the pause of at least 500 ms, and the wait
    // cursor must be gone by the end of it.
    EXPECT_GE(Session().Clock().TickCount() - before, 500u);
    EXPECT_FALSE(Session().RunOnWindowThread([] { return shell::WaitCursorVisible(); }));
    EXPECT_EQ(Folder(dialog), kernel::Utf8ToWide(kernel::DataFolder()));
    EXPECT_EQ(ControlText(dialog, IDC_SOUND_CURRENT), kernel::Utf8ToWide(Sound("alarm-chime.wav")));
    // The list is compared whole and in order, so a sound added to the data folder has to be added
    // here too.
    const std::vector<std::wstring> sounds = {L"alarm-beep.wav", L"alarm-bell.wav",
                                              L"alarm-chime.wav", L"notify.wav"};
    EXPECT_EQ(ListItems(dialog, IDC_FILE_LIST), sounds);
    // The target counts from 1: the chooser opened for index 0 belongs to timer 1, and 0 stands
    // for none.
    EXPECT_EQ(Session().RunOnWindowThread([] { return g_nSoundTarget; }), 1);
}

TEST_F(ChooserTest, ListsSubFoldersAndWaveFilesAndWalksIntoAndOutOfFolders) {
    Start();
    PointAt(0, m_tree);
    HWND dialog = OpenChooser(0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Folder(dialog), Wide(m_tree));
    EXPECT_EQ(ListItems(dialog, IDC_FOLDER_LIST),
              (std::vector<std::wstring>{L".. <DIR>", L"Alarm Sounds <DIR>", L"Müsik ♪ <DIR>"}));
    // "LOUD.WAV" is listed in spite of its capitals and "notes.txt" is left out. The order ignores
    // case: by plain character codes "bell chime.wav" would come last, not first.
    EXPECT_EQ(ListItems(dialog, IDC_FILE_LIST),
              (std::vector<std::wstring>{L"bell chime.wav", L"Glocke Ü.wav", L"LOUD.WAV"}));

    const uint32_t before = Session().Clock().TickCount();
    Choose(dialog, L"Alarm Sounds <DIR>");
    EXPECT_GE(Session().Clock().TickCount() - before, 700u);
    EXPECT_FALSE(Session().RunOnWindowThread([] { return shell::WaitCursorVisible(); }));
    EXPECT_EQ(Folder(dialog), Wide(m_tree / "Alarm Sounds"));
    EXPECT_EQ(ListItems(dialog, IDC_FOLDER_LIST), std::vector<std::wstring>{L".. <DIR>"});
    EXPECT_EQ(ListItems(dialog, IDC_FILE_LIST), std::vector<std::wstring>{L"deep ring.wav"});

    Choose(dialog, L".. <DIR>");
    EXPECT_EQ(Folder(dialog), Wide(m_tree));
    Choose(dialog, L"Müsik ♪ <DIR>");
    EXPECT_EQ(Folder(dialog), Wide(m_tree / "Müsik ♪"));
    EXPECT_EQ(ListItems(dialog, IDC_FOLDER_LIST), std::vector<std::wstring>{L".. <DIR>"});
    // An empty folder still offers the way back, as the folder list above shows, but no files.
    EXPECT_TRUE(ListItems(dialog, IDC_FILE_LIST).empty());
}

TEST_F(ChooserTest, AFolderThatCannotBeSearchedListsOnlyTheWayBack) {
    fs::create_directories(m_tree / "locked" / "inner");
    fs::copy_file(Sound("alarm-bell.wav"), m_tree / "locked" / "hidden.wav");
    Start();
    PointAt(0, m_tree);
    // The chooser opens while the folder can still be read, so "locked" is in the list when access
    // to it goes away.
    HWND dialog = OpenChooser(0);
    ASSERT_NE(dialog, nullptr);
    // Root reads any folder, so there the folder goes away after it was listed instead.
    if (::geteuid() == 0)
        fs::remove_all(m_tree / "locked");
    else
        fs::permissions(m_tree / "locked", fs::perms::none);
    Choose(dialog, L"locked <DIR>");
    // The chooser still moves into the folder and shows its path; only the contents are missing,
    // so the user can get back out.
    EXPECT_EQ(Folder(dialog), Wide(m_tree / "locked"));
    EXPECT_EQ(ListItems(dialog, IDC_FOLDER_LIST), std::vector<std::wstring>{L".. <DIR>"});
    EXPECT_TRUE(ListItems(dialog, IDC_FILE_LIST).empty());
    Choose(dialog, L".. <DIR>");
    EXPECT_EQ(Folder(dialog), Wide(m_tree));
    // Access is given back so that the tree can be deleted afterwards. When the test runs as root
    // the folder is already gone, hence the check.
    if (fs::exists(m_tree / "locked")) fs::permissions(m_tree / "locked", fs::perms::owner_all);
}

TEST_F(ChooserTest, ParentOfTheRootIsTheRootAndRootEntriesJoinWithOneSlash) {
    Start();
    PointAt(0, "/");
    HWND dialog = OpenChooser(0);
    ASSERT_NE(dialog, nullptr);
    // A chooser opened at the root still offers the way up. Taking it stays at "/", and the entry
    // is gone from the list built after that step.
    ASSERT_EQ(ListItems(dialog, IDC_FOLDER_LIST).front(), L".. <DIR>");
    Choose(dialog, L".. <DIR>");
    EXPECT_EQ(Folder(dialog), L"/");
    const auto atRoot = ListItems(dialog, IDC_FOLDER_LIST);
    EXPECT_EQ(std::find(atRoot.begin(), atRoot.end(), L".. <DIR>"), atRoot.end());
    // The first element of an absolute path is "/" itself, so the second is the top folder: "tmp"
    // for "/tmp/x". Entering it must give "/tmp" and not "//tmp".
    const std::wstring first = Wide(*std::next(m_home.begin()));  // the temp folder's top folder
    Choose(dialog, first + L" <DIR>");
    EXPECT_EQ(Folder(dialog), L"/" + first);
}

TEST_F(ChooserTest, PlayHearsTheSelectedFileOrThePresentSoundAndASecondTapStopsIt) {
    WriteRegistry("\"pAlarmName\"=\"" + Sound("alarm-chime.wav") + "\"\n");
    Start();
    PointAt(0, m_tree);
    HWND dialog = OpenChooser(0);
    ASSERT_NE(dialog, nullptr);
    struct Case {
        const wchar_t* select;  // nullptr: nothing selected
        std::string heard;
    };
    // The case without a selection has to come first, since a file selected in the list stays
    // selected for the next round.
    for (const Case& c : {Case{nullptr, Sound("alarm-chime.wav")},
                          Case{L"bell chime.wav", (m_tree / "bell chime.wav").string()}}) {
        m_audio.Clear();
        if (c.select) Select(dialog, c.select);
        TapIn(dialog, IDC_SOUND_PLAY);
        const auto played = m_audio.History();
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0].path, c.heard);
        // The flags are compared exactly: the call returns at once, does not cut off a sound that
        // is already playing, and does not loop.
        EXPECT_EQ(played[0].flags, SND_ASYNC | SND_NOSTOP);
        EXPECT_TRUE(kernel::SoundIsPlaying());
        TapIn(dialog, IDC_SOUND_PLAY);
        EXPECT_FALSE(kernel::SoundIsPlaying());
        // The second tap only stops the sound, so the history still holds the one play.
        EXPECT_EQ(m_audio.History().size(), 1u);
    }
    TapIn(dialog, IDCANCEL);

    // Timer 2 has no sound yet: nothing to hear.
    m_audio.Clear();
    dialog = OpenChooser(1);
    TapIn(dialog, IDC_SOUND_PLAY);
    EXPECT_TRUE(m_audio.History().empty());
}

TEST_F(ChooserTest, OkTakesTheSelectedFileForItsOwnTimerAndKeepsItOverARestart) {
    Start();
    // The first timer's value has no number; the others carry 2 and 3.
    const char* names[kTimerCount] = {"pAlarmName", "pAlarmName2", "pAlarmName3"};
    const char* files[kTimerCount] = {"Glocke Ü.wav", "LOUD.WAV", "bell chime.wav"};
    for (int i = 0; i < kTimerCount; ++i) {
        PointAt(i, m_tree);
        HWND dialog = OpenChooser(i);
        ASSERT_NE(dialog, nullptr);
        Select(dialog, kernel::Utf8ToWide(files[i]));
        TapIn(dialog, IDOK);
        EXPECT_FALSE(ChooserOpen());
        const std::wstring path = Wide(m_tree / files[i]);
        EXPECT_EQ(AlarmFile(i), path);
        // The quotes around the name keep "pAlarmName" from matching "pAlarmName2", and those
        // around the path make sure it was stored whole, in UTF-8.
        EXPECT_NE(ReadRegistry().find(std::string("\"") + names[i] + "\"=\"" +
                                      kernel::WideToUtf8(path) + "\""),
                  std::string::npos)
            << ReadRegistry();
        dialog = OpenChooser(i);
        EXPECT_EQ(ControlText(dialog, IDC_SOUND_CURRENT), path);
        TapIn(dialog, IDCANCEL);
    }
    // After the restart the timers can have their files only from the registry, which shows that
    // each name was read back into its own timer.
    Session().Stop();
    Start();
    for (int i = 0; i < kTimerCount; ++i) EXPECT_EQ(AlarmFile(i), Wide(m_tree / files[i])) << i;
}

TEST_F(ChooserTest, CancelAndOkWithoutAFileKeepTheSoundButTheFolderReachedStaysWithItsTimer) {
    WriteRegistry("\"pAlarmName\"=\"" + Sound("alarm-chime.wav") + "\"\n");
    Start();
    PointAt(0, m_tree);
    PointAt(1, m_tree);
    const std::string stored = ReadRegistry();
    HWND dialog = OpenChooser(0);
    Choose(dialog, L"Alarm Sounds <DIR>");
    Select(dialog, L"deep ring.wav");
    // A file is selected when Cancel is tapped, so it is Cancel that drops it and not the want of
    // a selection.
    TapIn(dialog, IDCANCEL);
    EXPECT_FALSE(ChooserOpen());
    EXPECT_EQ(AlarmFile(0), kernel::Utf8ToWide(Sound("alarm-chime.wav")));

    dialog = OpenChooser(0);
    EXPECT_EQ(Folder(dialog), Wide(m_tree / "Alarm Sounds"));
    // The reopened chooser starts with nothing selected, so OK closes it and leaves the present
    // sound in place.
    TapIn(dialog, IDOK);
    EXPECT_FALSE(ChooserOpen());
    EXPECT_EQ(AlarmFile(0), kernel::Utf8ToWide(Sound("alarm-chime.wav")));
    // The folder reached has changed but the registry has not, so the folder is kept only in the
    // running timer.
    EXPECT_EQ(ReadRegistry(), stored);

    // Timer 2 was pointed to the same tree and must not follow timer 1's walk. Timer 3 was never
    // pointed anywhere and still has the data folder.
    EXPECT_EQ(SoundFolder(1), Wide(m_tree));
    EXPECT_EQ(SoundFolder(2), kernel::Utf8ToWide(kernel::DataFolder()));
    dialog = OpenChooser(2);
    EXPECT_EQ(Folder(dialog), kernel::Utf8ToWide(kernel::DataFolder()));
    TapIn(dialog, IDCANCEL);
}

// The sound path record holds 255 characters and its terminator; the folder record far more.
TEST_F(ChooserTest, APathLongerThanTheSoundRecordIsRefusedAndOneThatFitsIsKept) {
    const std::wstring message =
        L"The path of this sound file is too long to be kept. Please choose a file with a shorter "
        L"path.";
    // The length is spread over nested folders, because a single file name may not exceed 255
    // bytes on common Linux file systems. Each round adds 23 characters, the slash included, so
    // the loop stops between 200 and 222 if it runs at all.
    fs::path deep = m_home;
    while (deep.string().size() < 200) deep /= "level-of-a-deep-folder";
    fs::create_directories(deep);
    // "<deep>/<name>.wav" of exactly `length` characters.
    auto soundOfLength = [&](size_t length) {
        // Takes off the folder, one slash and the four characters of ".wav". With a folder of 204
        // characters and a length of 255, 46 are left for the name: 204 + 1 + 46 + 4 = 255.
        const size_t stem = length - deep.string().size() - 1 - 4;
        const fs::path file = deep / (std::string(stem, 'x') + ".wav");
        fs::copy_file(Sound("alarm-bell.wav"), file);
        return file;
    };
    // The two files lie on either side of the limit: 255 characters just fit the record with its
    // terminator, and 256 are one too many.
    const fs::path fits = soundOfLength(255);
    const fs::path tooLong = soundOfLength(256);
    WriteRegistry("\"pAlarmName\"=\"" + Sound("alarm-chime.wav") + "\"\n");
    Start();
    PointAt(0, deep);
    const std::string stored = ReadRegistry();

    HWND dialog = OpenChooser(0);
    Select(dialog, Wide(tooLong.filename()));
    TapIn(dialog, IDOK);
    EXPECT_EQ(MessageBoxText(), message);
    AnswerMessageBox(L"OK");
    // The refusal leaves the chooser open with the old sound and registry untouched, so the second
    // choice is made in the same dialog.
    EXPECT_TRUE(ChooserOpen());
    EXPECT_EQ(AlarmFile(0), kernel::Utf8ToWide(Sound("alarm-chime.wav")));
    EXPECT_EQ(ReadRegistry(), stored);

    Select(dialog, Wide(fits.filename()));
    TapIn(dialog, IDOK);
    EXPECT_EQ(MessageBoxWindow(), nullptr);
    EXPECT_FALSE(ChooserOpen());
    Session().Stop();
    Start();
    // The longest accepted path must also come back uncut from the registry after a restart.
    EXPECT_EQ(AlarmFile(0), Wide(fits));
}
