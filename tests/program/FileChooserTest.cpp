// The sequence and lap file chooser: its three modes from the File menus, walking folders, the
// overwrite question, the errors, and the files it writes and reads.
#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cwchar>
#include <fstream>
#include <sstream>

#include "app/AppGlobals.h"
#include "dialogs/FileDlgMode.h"
#include "platform/kernel/RegistryFileSystem.h"
#include "platform/kernel/Utf8.h"
#include "platform/user/Screen.h"
#include "platform/user/User.h"
#include "res/resource.h"
#include "stopwatch/StopwatchState.h"
#include "tests/program/ProgramFixture.h"
#include "timers/TimerState.h"

namespace fs = std::filesystem;

namespace {

// Reads in binary, so that CR LF stays as written. A file that cannot be opened gives an empty
// string, which also fails a comparison with expected text.
std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Fails the writes of files whose name contains `marker` (the registry's own go through).
class FullDisk : public kernel::registry::FileSystem {
  public:
    explicit FullDisk(std::string marker) : m_marker(std::move(marker)) {}
    // Remembers the descriptor of the last file created with the marker in its path. A save writes
    // to a temporary file whose name begins with the target's, such as "old.sts.tmp-" and a
    // number, so the target's name is enough as a marker.
    int CreateExclusive(const std::string& path, int* fd) override {
        const int error = FileSystem::CreateExclusive(path, fd);
        if (!error && path.find(m_marker) != std::string::npos) m_failing = *fd;
        return error;
    }
    int Write(int fd, const char* data, size_t size) override {
        if (fd != m_failing) return FileSystem::Write(fd, data, size);
        // Half of the data really reaches the file before the error, 9 bytes of 18 for example, so
        // a torn temporary file exists that the save has to clear away.
        FileSystem::Write(fd, data, size / 2);
        return ENOSPC;
    }

  private:
    std::string m_marker;
    // No open file has descriptor -1, so nothing fails until a marked file is created.
    int m_failing = -1;
};

// Runs python3 with `args` and returns what it printed; the exit status goes to `status`.
std::string RunPython(const std::vector<std::string>& args, int* status) {
    // The process id in the name keeps test processes that run side by side from writing into one
    // file.
    const fs::path out = fs::temp_directory_path() / ("vorlix-python-" + std::to_string(getpid()));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> argv = {"python3"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    // The pointers lead into the strings of argv, which must not be changed or grown from here
    // until the spawn. The closing nullptr marks the end of the list.
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    pid_t pid = 0;
    *status = -1;
    // When python3 cannot be started the status stays -1, so a check for 0 fails. Otherwise it is
    // the raw status of waitpid, which is 0 just when the script exited normally with 0.
    if (posix_spawnp(&pid, "python3", &actions, nullptr, raw.data(), environ) == 0)
        waitpid(pid, status, 0);
    posix_spawn_file_actions_destroy(&actions);
    const std::string printed = Contents(out);
    fs::remove(out);
    return printed;
}

}  // namespace

// Gives each test a documents folder with two sub-folders and one file of each kind, and the steps
// to work the chooser by taps and typing. The tests then compare the files on disk, the controls
// and the timers with what a user would expect.
class FileChooserTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        m_docs = m_home / "My Documents";
        fs::create_directories(m_docs / "Races");
        fs::create_directories(m_docs / "Sequences");
        // Known contents, so that a test can tell an untouched file from a replaced one. The .csv
        // and .txt files beside it must not turn up in the list of sequences.
        std::ofstream(m_docs / "old.sts") << "0 2 0 ";
        std::ofstream(m_docs / "old.csv") << "x";
        std::ofstream(m_docs / "notes.txt") << "x";
        // The desktop's documents folder, as xdg-user-dirs writes it.
        std::ofstream(m_home / "config" / "user-dirs.dirs")
            << "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
            << "XDG_DOCUMENTS_DIR=\"" << m_docs.string() << "\"\n";
    }
    void TearDown() override {
        // A FullDisk lives on the stack of its test. If a failed ASSERT ends that test early, this
        // drops the pointer to it before the fixture's teardown can write through it.
        kernel::registry::InstallFileSystem(nullptr);
        ProgramTest::TearDown();
    }
    // Gives nullptr once the chooser has closed, which the tests use to see that it is gone.
    HWND Chooser() { return Session().FindWindowByTitle(L"Select File"); }
    HWND OpenFromTimers(const std::wstring& item) {
        ChooseFromFileMenu(item);
        HWND dialog = Chooser();
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    void Tap(HWND dialog, int id) {
        ASSERT_TRUE(Session().TapControl(dialog, id)) << id;
        Session().Advance(600);
    }
    // Types `name` into the File box over what it holds.
    void TypeName(HWND dialog, const std::wstring& name) {
        Tap(dialog, IDC_FILE_NAME);
        // One backspace for each character in the box: the pattern "*.sts" takes five.
        const int length = static_cast<int>(ControlText(dialog, IDC_FILE_NAME).size());
        Session().Type(std::wstring(static_cast<size_t>(length), L'\b'));
        Session().Type(name);
    }
    // Sets hours, minutes and seconds straight in the program's timers, from the first one on,
    // without the settings dialog. The write happens on the window thread, where the program uses
    // them. The list may not be longer than g_aTimers.
    void SetTimers(std::vector<std::array<int, 3>> times) {
        Session().RunOnWindowThread([&] {
            for (size_t i = 0; i < times.size(); ++i) {
                g_aTimers[i]->nHrs = times[i][0];
                g_aTimers[i]->nMin = times[i][1];
                g_aTimers[i]->nSecs = times[i][2];
            }
        });
    }
    // The first three timers in one string, such as "00:03:00 00:04:05 00:07:00", so that one
    // comparison also shows a timer that should have stayed as it was.
    std::wstring Timers() { return TimerText(0) + L" " + TimerText(1) + L" " + TimerText(2); }
    std::vector<std::string> LeftOvers() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_docs))
            if (entry.path().filename().string().find(".tmp") != std::string::npos)
                names.push_back(entry.path().filename().string());
        // A directory is read in no fixed order, so the names are sorted to compare them with a
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path m_docs;
};

TEST_F(FileChooserTest, OpensInTheDocumentsFolderListingOnlyItsOwnFiles) {
    Start();
    HWND dialog = OpenFromTimers(L"Save timer sequence");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ControlText(dialog, IDC_FILE_NAME), L"*.sts");
    EXPECT_EQ(ControlText(dialog, IDC_FILE_FOLDER), kernel::Utf8ToWide(m_docs.string()));
    EXPECT_EQ(ListItems(dialog, IDC_FOLDER_LIST),
              (std::vector<std::wstring>{L".. <DIR>", L"Races <DIR>", L"Sequences <DIR>"}));
    EXPECT_EQ(ListItems(dialog, IDC_FILE_LIST), std::vector<std::wstring>{L"old.sts"});
    Tap(dialog, IDCANCEL);
    EXPECT_EQ(Chooser(), nullptr);
    EXPECT_EQ(Contents(m_docs / "old.sts"), "0 2 0 ");

    // Without a documents folder the home folder is the start.
    fs::remove(m_home / "config" / "user-dirs.dirs");
    // With the entry for the documents folder gone, HOME is pointed at a folder whose path the
    // test knows. The start folder is then read from the program's global, without opening a
    // chooser.
    setenv("HOME", m_docs.c_str(), 1);
    Start();
    EXPECT_EQ(Session().RunOnWindowThread([] { return std::wstring(g_szFileFolder); }),
              kernel::Utf8ToWide(m_docs.string()));
}

TEST_F(FileChooserTest, SavingASequenceWritesTheShownTimersAndAsksBeforeOverwriting) {
    Start();
    SetTimers({{0, 1, 0}, {0, 5, 30}, {1, 0, 0}});
    HWND dialog = OpenFromTimers(L"Save timer sequence");
    TypeName(dialog, L"race.sts");
    Tap(dialog, IDOK);
    EXPECT_EQ(Chooser(), nullptr);
    // Three numbers for each timer, hours, minutes and seconds, with a space after every number,
    // the last one too.
    EXPECT_EQ(Contents(m_docs / "race.sts"), "0 1 0 0 5 30 1 0 0 ");

    // An existing file: No keeps it, Yes replaces it whole.
    SetTimers({{0, 0, 15}, {0, 0, 20}, {0, 0, 30}});
    dialog = OpenFromTimers(L"Save timer sequence");
    ASSERT_TRUE(TapListItem(dialog, IDC_FILE_LIST, L"old.sts"));
    EXPECT_EQ(ControlText(dialog, IDC_FILE_NAME), L"old.sts");
    Tap(dialog, IDOK);
    EXPECT_EQ(MessageBoxText(), L"File already exists.  Overwrite?");
    AnswerMessageBox(L"No");
    // No gives up the whole save: the chooser closes as well, and does not come back for another
    // name.
    EXPECT_EQ(Chooser(), nullptr);
    EXPECT_EQ(Contents(m_docs / "old.sts"), "0 2 0 ");
    dialog = OpenFromTimers(L"Save timer sequence");
    TypeName(dialog, L"old.sts");
    Tap(dialog, IDOK);
    AnswerMessageBox(L"Yes");
    EXPECT_EQ(Contents(m_docs / "old.sts"), "0 0 15 0 0 20 0 0 30 ");
}

TEST_F(FileChooserTest, AFailedSaveSaysSoAndLeavesNoTornFile) {
    Start();
    // The pattern left in the box is no name to create.
    HWND dialog = OpenFromTimers(L"Save timer sequence");
    // The File box still holds "*.sts" here.
    Tap(dialog, IDOK);
    EXPECT_NE(MessageBoxText().find(L"invalid file name"), std::wstring::npos);
    AnswerMessageBox(L"OK");
    ASSERT_NE(Chooser(), nullptr) << "the chooser stays for a better name";

    // A disk that fills up half way: the old file stays whole.
    FullDisk full("old.sts");
    kernel::registry::InstallFileSystem(&full);
    TypeName(dialog, L"old.sts");
    Tap(dialog, IDOK);
    // The question comes before any writing, so the disk can only fail after Yes.
    AnswerMessageBox(L"Yes");
    EXPECT_NE(MessageBoxText().find(L"Error: could not write file"), std::wstring::npos);
    EXPECT_NE(MessageBoxText().find(L"No space left on device"), std::wstring::npos);
    AnswerMessageBox(L"OK");
    // Taken out before the next save, and before the object goes out of scope at the end of the
    // test.
    kernel::registry::InstallFileSystem(nullptr);
    EXPECT_EQ(Contents(m_docs / "old.sts"), "0 2 0 ");
    // The half-written data went to a temporary file, and that file must be gone too.
    EXPECT_TRUE(LeftOvers().empty());

    // A folder that does not exist, typed into the Folder box.
    dialog = OpenFromTimers(L"Save timer sequence");
    Tap(dialog, IDC_FILE_FOLDER);
    Session().Type(L"/missing");
    TypeName(dialog, L"a.sts");
    Tap(dialog, IDOK);
    EXPECT_NE(MessageBoxText().find(L"Error: could not write file"), std::wstring::npos);
    AnswerMessageBox(L"OK");
    // The save does not create the missing folder on its way.
    EXPECT_FALSE(fs::exists(m_docs / "missing" / "a.sts"));
}

// What stands at the chosen name decides: a file is replaced after the question and keeps its
// permissions; what may not be replaced is said and left alone; every name the folder takes can
// be saved; a name without the extension gets it; our dead leftovers go.
TEST_F(FileChooserTest, ReplacingAChosenFileKeepsItsPermissionsAndTouchesNothingElse) {
    const std::string longName(246, 'n');  // with ".sts", 250 bytes
    const bool root = geteuid() == 0;
    // The umask can only be read by setting it, so it is set to 0 and put back at once.
    const mode_t mask = umask(0);
    umask(mask);
    // What a newly created file should get: 0644 under a umask of 022, 0600 under 077.
    const mode_t fresh = 0644 & ~mask;
    const struct {
        const char* name;
        // What goes into the File box. It differs from the file's name where the chooser adds the
        // extension: "Races" is saved as "Races.sts".
        std::wstring typed;
        std::string file;  // what the save writes or refuses
        // Puts the file into its starting state. It runs after old.sts has been written anew, so a
        // chmod meets a fresh file.
        void (*prepare)(const fs::path& file);
        std::vector<std::wstring> boxes;  // the texts' telling parts, in order
        // Whether the file holds the new sequence afterwards. A refused file must still be there,
        // but without it.
        bool written;
        mode_t mode;  // of the file afterwards (0: not a file)
    } cases[] = {
        {"private file",
         L"old.sts",
         "old.sts",
         [](const fs::path& f) { chmod(f.c_str(), 0600); },
         {L"File already exists.  Overwrite?"},
         true,
         0600},
        {"group-readable file",
         L"old.sts",
         "old.sts",
         [](const fs::path& f) { chmod(f.c_str(), 0640); },
         {L"File already exists.  Overwrite?"},
         true,
         0640},
        {"read-only file",
         L"old.sts",
         "old.sts",
         [](const fs::path& f) { chmod(f.c_str(), 0444); },
         {L"Permission denied"},
         false,
         0444},
        {"FIFO",
         L"pipe.sts",
         "pipe.sts",
         [](const fs::path& f) { mkfifo(f.c_str(), 0600); },
         {L"a FIFO (named pipe), not a regular file"},
         false,
         0},
        {"folder",
         L"Races",
         "Races.sts",
         [](const fs::path& f) { fs::create_directories(f); },
         {L"a folder, not a regular file"},
         false,
         0},
        {"long name without extension",
         kernel::Utf8ToWide(longName),
         longName + ".sts",
         [](const fs::path&) {},
         {},
         true,
         fresh},
    };
    Start();
    SetTimers({{0, 1, 0}, {0, 5, 30}, {1, 0, 0}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = m_docs / c.file;
        // Written anew in every round, since the end of a round removes the case's file and with
        // it, in some cases, old.sts.
        std::ofstream(m_docs / "old.sts") << "0 2 0 ";
        c.prepare(file);
        // Left by a save that was killed, and one of a save still under way (ours).
        const std::string prefix = c.file.substr(0, 229) + ".tmp-";
        // A temporary name is the target's name cut to 229 bytes, ".tmp-", a process id, a dash
        // and a number. With the 5 bytes of ".tmp-" that leaves 21 for the rest within a file
        // name's usual limit of 255. The id 99999999 is above the highest that Linux gives out, so
        // its process counts as dead.
        std::ofstream(m_docs / (prefix + "99999999-0")) << "dead";
        // The test's own process id belongs to a living process, so the save has to leave this
        // file alone.
        const std::string living = prefix + std::to_string(getpid()) + "-99";
        std::ofstream(m_docs / living) << "alive";

        HWND dialog = OpenFromTimers(L"Save timer sequence");
        TypeName(dialog, c.typed);
        Tap(dialog, IDOK);
        std::vector<std::wstring> boxes;
        // The limit of five keeps the test from looping for good if the boxes never stop coming.
        while (MessageBoxWindow() && boxes.size() < 5) {
            const std::wstring text = MessageBoxText();
            const bool question = text == L"File already exists.  Overwrite?";
            // An error's reason stands on its last line. In a text without a line break rfind
            // gives npos, and adding 1 makes that 0, so the whole text is kept.
            boxes.push_back(question ? text : text.substr(text.rfind(L'\n') + 1));
            EXPECT_TRUE(question || text.starts_with(L"Error: could not write file"));
            AnswerMessageBox(question ? L"Yes" : L"OK");
        }
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(Chooser(), nullptr);
        struct stat st {};
        // lstat looks at the name itself and would not follow a link put in the file's place.
        ASSERT_EQ(lstat(file.c_str(), &st), 0);
        // The order of the two conditions matters: reading a FIFO would wait for a writer, so
        // Contents is called for regular files only.
        EXPECT_EQ(S_ISREG(st.st_mode) && Contents(file) == "0 1 0 0 5 30 1 0 0 ", c.written);
        EXPECT_EQ(S_ISREG(st.st_mode) ? st.st_mode & 07777 : 0, c.mode);
        // Our dead leftover goes with a save, and only with one.
        std::vector<std::string> kept = {living};
        // A refused save clears nothing away, so the dead leftover is expected as well.
        if (!c.written) kept.push_back(prefix + "99999999-0");
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(LeftOvers(), kept);
        // The leftovers go before the next round, which counts the files in the same folder.
        // Removing one that is already gone is no error.
        fs::remove(m_docs / living);
        fs::remove(m_docs / (prefix + "99999999-0"));
        // remove_all because the case may have left a folder here.
        fs::remove_all(file);
    }

    // An owner and group are kept where the process may give them (root may).
    if (!root) GTEST_SKIP() << "giving a file to another user needs root";
    // Only root gets this far; for other users the test ends as skipped once all the cases above
    // have run.
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    std::ofstream(m_docs / "old.sts") << "0 2 0 ";
    ASSERT_EQ(chown((m_docs / "old.sts").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    ASSERT_EQ(chmod((m_docs / "old.sts").c_str(), 0664), 0);
    HWND dialog = OpenFromTimers(L"Save timer sequence");
    // Typed without the extension, "old" becomes old.sts, so the question about overwriting comes
    // up for the existing file.
    TypeName(dialog, L"old");
    Tap(dialog, IDOK);
    AnswerMessageBox(L"Yes");
    struct stat st {};
    ASSERT_EQ(stat((m_docs / "old.sts").c_str(), &st), 0);
    EXPECT_EQ(Contents(m_docs / "old.sts"), "0 1 0 0 5 30 1 0 0 ");
    // A file newly made by root would belong to root, so these checks show that the save hands on
    // the old file's owner and group. The mode is telling too: under a umask of 022 a new file
    // would not get the group's write bit of 0664.
    EXPECT_EQ(st.st_uid, nobody->pw_uid);
    EXPECT_EQ(st.st_gid, nobody->pw_gid);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
}

TEST_F(FileChooserTest, LoadingTakesTheNumbersOfTheFileIntoTheShownTimers) {
    // Six numbers fill two timers, 0:03:00 and 0:04:05. The third timer has to keep its seven
    // minutes.
    std::ofstream(m_docs / "six.sts") << "0 3 0 0 4 5 ";
    // The fifth number, -5, stands where the minutes of the second timer belong.
    std::ofstream(m_docs / "huge.sts") << "999 0 0 0 -5 0 0 0 1 ";
    Start();
    SetTimers({{0, 1, 0}, {0, 1, 0}, {0, 7, 0}});
    // OK at once tries the pattern as a name.
    HWND dialog = OpenFromTimers(L"Load timer sequence");
    Tap(dialog, IDOK);
    EXPECT_EQ(MessageBoxText(), L"Error: could not open file");
    AnswerMessageBox(L"OK");
    // Unlike a save with a bad name, a failed load does not keep the chooser open.
    EXPECT_EQ(Chooser(), nullptr);

    dialog = OpenFromTimers(L"Load timer sequence");
    ASSERT_TRUE(TapListItem(dialog, IDC_FILE_LIST, L"six.sts"));
    Tap(dialog, IDOK);
    EXPECT_EQ(Timers(), L"00:03:00 00:04:05 00:07:00");
    EXPECT_EQ(ReadRegistry().find("nMin1"), std::string::npos) << "loading stores nothing";

    dialog = OpenFromTimers(L"Load timer sequence");
    ASSERT_TRUE(TapListItem(dialog, IDC_FILE_LIST, L"huge.sts"));
    Tap(dialog, IDOK);
    EXPECT_NE(MessageBoxText().find(L"outside 0 to 59"), std::wstring::npos);
    AnswerMessageBox(L"OK");
    // The numbers before the bad one are not taken either: the first timer still shows three
    // minutes, so the file is checked as a whole before a timer is set.
    EXPECT_EQ(Timers(), L"00:03:00 00:04:05 00:07:00") << "no timer changed";

    // A FIFO by the name of a sequence would wait for a writer for good.
    ASSERT_EQ(mkfifo((m_docs / "pipe.sts").c_str(), 0600), 0);
    dialog = OpenFromTimers(L"Load timer sequence");
    // The FIFO is listed like any other .sts name, so it is the opening that has to turn it down
    // without waiting.
    ASSERT_TRUE(TapListItem(dialog, IDC_FILE_LIST, L"pipe.sts"));
    Tap(dialog, IDOK);
    EXPECT_EQ(MessageBoxText(), L"Error: could not open file");
    AnswerMessageBox(L"OK");
}

TEST_F(FileChooserTest, WithTwoTimersShownASequenceSavesSixNumbersAndLoadsNothing) {
    std::ofstream(m_docs / "nine.sts") << "1 1 1 2 2 2 3 3 3 ";
    host::TestSession::Options options;
    // On a screen of 320 by 240 only two timers are shown. The third is set all the same, to see
    // that its hour stays out of the file.
    options.screenWidth = 320;
    options.screenHeight = 240;
    Start(options);
    SetTimers({{0, 1, 0}, {0, 5, 30}, {1, 0, 0}});
    HWND dialog = OpenFromTimers(L"Save timer sequence");
    TypeName(dialog, L"two.sts");
    Tap(dialog, IDOK);
    EXPECT_EQ(Contents(m_docs / "two.sts"), "0 1 0 0 5 30 ");
    dialog = OpenFromTimers(L"Load timer sequence");
    TypeName(dialog, L"nine.sts");
    Tap(dialog, IDOK);
    // Nine numbers do not fit two timers. Nothing is loaded, not even the first six, and no
    // message tells the user.
    EXPECT_EQ(MessageBoxWindow(), nullptr);
    EXPECT_EQ(Timers(), L"00:01:00 00:05:30 01:00:00");
}

TEST_F(FileChooserTest, WalkingFoldersUpToTheRootAndBackIsSharedByEveryMode) {
    Start();
    // Put straight into the program's global, one step below the root and with a trailing slash
    // that the chooser has to drop.
    Session().RunOnWindowThread([] { std::wcscpy(g_szFileFolder, L"/tmp/"); });
    HWND dialog = OpenFromTimers(L"Load timer sequence");
    EXPECT_EQ(ControlText(dialog, IDC_FILE_FOLDER), L"/tmp") << "no trailing slash";
    ASSERT_TRUE(TapListItem(dialog, IDC_FOLDER_LIST, L".. <DIR>"));
    EXPECT_EQ(ControlText(dialog, IDC_FILE_FOLDER), L"/");
    const auto atRoot = ListItems(dialog, IDC_FOLDER_LIST);
    // After walking up to the root the list offers no way further up, while the folder just left
    // can be entered again.
    EXPECT_TRUE(std::find(atRoot.begin(), atRoot.end(), L".. <DIR>") == atRoot.end());
    EXPECT_TRUE(std::find(atRoot.begin(), atRoot.end(), L"tmp <DIR>") != atRoot.end());
    Tap(dialog, IDCANCEL);

    // Right after opening at the root ".." is there, and keeps the root.
    dialog = OpenFromTimers(L"Save timer sequence");
    EXPECT_EQ(ListItems(dialog, IDC_FOLDER_LIST).front(), L".. <DIR>");
    ASSERT_TRUE(TapListItem(dialog, IDC_FOLDER_LIST, L".. <DIR>"));
    EXPECT_EQ(ControlText(dialog, IDC_FILE_FOLDER), L"/");
    // Down into the documents' sub-folder, step by step.
    for (const fs::path& part : m_docs / "Races") {
        // A path's first part is the root itself, which has no row in the list and is where the
        // walk starts.
        if (part == "/") continue;
        // Each tap depends on the one before it, as a folder is listed only once its parent is
        // open; the first one missing ends the test.
        ASSERT_TRUE(
            TapListItem(dialog, IDC_FOLDER_LIST, kernel::Utf8ToWide(part.string()) + L" <DIR>"))
            << part;
    }
    EXPECT_EQ(ControlText(dialog, IDC_FILE_FOLDER),
              kernel::Utf8ToWide((m_docs / "Races").string()));
    Tap(dialog, IDCANCEL);

    // The lap chooser starts where the sequence chooser was left, and lists only .csv files.
    std::ofstream(m_docs / "Races" / "monday.csv") << "x";
    std::ofstream(m_docs / "Races" / "monday.sts") << "x";
    TapSoftKey(1);
    ChooseFromFileMenu(L"Save lap times");
    dialog = Chooser();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ControlText(dialog, IDC_FILE_NAME), L"*.csv");
    // The sequence chooser was left with Cancel, and the folder it had walked to is kept all the
    // same.
    EXPECT_EQ(ControlText(dialog, IDC_FILE_FOLDER),
              kernel::Utf8ToWide((m_docs / "Races").string()));
    EXPECT_EQ(ListItems(dialog, IDC_FILE_LIST), std::vector<std::wstring>{L"monday.csv"});
    EXPECT_EQ(Session().RunOnWindowThread([] { return g_nFileDlgMode; }), 2);
}

TEST_F(FileChooserTest, ByKeysAloneATypedLetterOpensAFolderAndPicksAFile) {
    std::ofstream(m_docs / "Sequences" / "warm-up.sts") << "0 0 30 0 2 0 0 0 5 ";
    Start();
    HWND dialog = OpenFromTimers(L"Load timer sequence");
    // The focus is asked for on the window thread, because GetFocus answers for the thread that
    // calls it.
    const auto focusIs = [&](int id) {
        return Session().RunOnWindowThread([&] { return GetFocus() == GetDlgItem(dialog, id); });
    };
    // Tabs until the folder list has the focus, and gives up after ten.
    for (int i = 0; i < 10 && !focusIs(IDC_FOLDER_LIST); ++i) Session().Key(VK_TAB);
    ASSERT_TRUE(focusIs(IDC_FOLDER_LIST));
    // "Races" comes first; "s" goes past it into "Sequences".
    Session().Type(L"s");
    Session().Advance(600);
    // The letter alone opens the folder; neither Enter nor a tap is needed.
    EXPECT_EQ(ControlText(dialog, IDC_FILE_FOLDER),
              kernel::Utf8ToWide((m_docs / "Sequences").string()));
    Session().Key(VK_TAB);
    ASSERT_TRUE(focusIs(IDC_FILE_LIST));
    Session().Type(L"w");
    // In the file list a letter only picks: the name moves into the File box, and Enter then loads
    // it as OK would.
    EXPECT_EQ(ControlText(dialog, IDC_FILE_NAME), L"warm-up.sts");
    Session().Key(VK_RETURN);
    Session().Advance(600);
    EXPECT_EQ(Chooser(), nullptr);
    EXPECT_EQ(Timers(), L"00:00:30 00:02:00 00:00:05");
}

// Adds the steps for lap times: two stopwatches with a known set of laps, and the save from the
// stopwatches screen. The documents folder and the chooser's steps are those of the sequence
// tests.
class LapFileTest : public FileChooserTest {
  protected:
    // Two laps of stopwatch 1 at 5.2 s and 12 s, one of stopwatch 3 at 65.007 s.
    HWND TakeLaps() {
        TapSoftKey(1);
        HWND sw = StopwatchWindow();
        for (int id : {IDC_SW_START1, IDC_SW_START3}) EXPECT_TRUE(Session().TapControl(sw, id));
        // The waits add up to the times above: 5200, then 5200 + 6800 = 12000, then 12000 + 53007
        // = 65007 ms.
        Session().Advance(5200);
        EXPECT_TRUE(Session().TapControl(sw, IDC_SW_LAP1));
        Session().Advance(6800);
        EXPECT_TRUE(Session().TapControl(sw, IDC_SW_LAP1));
        Session().Advance(53007);
        EXPECT_TRUE(Session().TapControl(sw, IDC_SW_LAP3));
        return sw;
    }
    // Fills in the name and taps OK, no more. A question or an error that follows is left for the
    // calling test to answer.
    void SaveLapsAs(const std::wstring& name) {
        ChooseFromFileMenu(L"Save lap times");
        HWND dialog = Chooser();
        ASSERT_NE(dialog, nullptr);
        TypeName(dialog, name);
        Tap(dialog, IDOK);
    }
};

TEST_F(LapFileTest, TheListIsWrittenNewestFirstWithCrLfAndReadsBackAsCsv) {
    Start();
    TakeLaps();
    SaveLapsAs(L"laps.csv");
    EXPECT_EQ(Chooser(), nullptr);
    // The seconds and thousandths are separate whole numbers without leading zeros: the lap at
    // 65.007 s ends in "5,7". The second lap of stopwatch 1 counts from the first, 12 - 5.2 = 6.8
    // s, and so ends in "6,800".
    const std::string expected =
        "Timer #, Lap #, Hours, Mins, Secs, Thousandths\r\n"
        "3,1,0,1,5,7\r\n"
        "1,2,0,0,6,800\r\n"
        "1,1,0,0,5,200\r\n";
    EXPECT_EQ(Contents(m_docs / "laps.csv"), expected);
    EXPECT_EQ(Session().RunOnWindowThread([] { return std::wstring(szLapFileName); }),
              kernel::Utf8ToWide((m_docs / "laps.csv").string()));

    // What a spreadsheet sees: one row per lap under the six named columns.
    int status = 0;
    // Python's csv module reads the file as an independent judge. The heading has a space after
    // each comma, hence skipinitialspace, and newline='' hands the CR LF to the module unchanged.
    // A failed assert in the script ends it with a status other than 0.
    const std::string rows = RunPython(
        {"-c",
         "import csv, sys\n"
         "rows = list(csv.reader(open(sys.argv[1], newline=''), skipinitialspace=True))\n"
         "assert rows[0] == ['Timer #', 'Lap #', 'Hours', 'Mins', 'Secs', 'Thousandths'], rows[0]\n"
         "for r in rows[1:]:\n"
         "    assert len(r) == 6, r\n"
         "    print('|'.join(str(int(v)) for v in r))\n",
         (m_docs / "laps.csv").string()},
        &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(rows, "3|1|0|1|5|7\n1|2|0|0|6|800\n1|1|0|0|5|200\n");

    // Saving again over the file, after Yes, replaces it whole.
    HWND sw = StopwatchWindow();
    // Both stopwatches are running, so a second tap on their start buttons stops them before they
    // are reset.
    for (int id : {IDC_SW_START1, IDC_SW_START3}) ASSERT_TRUE(Session().TapControl(sw, id));
    Session().Advance(600);
    ASSERT_TRUE(Session().TapControl(sw, IDC_SW_RESET3));
    Session().Advance(600);
    ASSERT_TRUE(Session().TapControl(sw, IDC_SW_RESET1));
    SaveLapsAs(L"laps.csv");
    AnswerMessageBox(L"Yes");
    // The resets have emptied the lap list, so only the heading is left, and no rows of the longer
    // old file may remain behind it.
    EXPECT_EQ(Contents(m_docs / "laps.csv"), "Timer #, Lap #, Hours, Mins, Secs, Thousandths\r\n");
}

TEST_F(LapFileTest, OnlyTheShownListIsWrittenAndAFullDiskSaysSo) {
    Start();
    HWND sw = TakeLaps();
    // The screen shrinks while the laps are already taken, and the lap list starts afresh with the
    // next one.
    Session().RunOnWindowThread([] { user::SetScreenSize(240, 240); });
    Session().Advance(1000);
    ASSERT_TRUE(Session().TapControl(sw, IDC_SW_LAP1));
    SaveLapsAs(L"two.csv");
    const std::string two = Contents(m_docs / "two.csv");
    // Everything after the heading line. The new lap is taken at 65.007 + 1 = 66.007 s, and the
    // one before it was at 12 s, which gives 54.007 s. Its number goes on from the earlier two,
    // though these are no longer in the list.
    EXPECT_EQ(two.substr(two.find("\r\n") + 2), "1,3,0,0,54,7\r\n");

    FullDisk full("full.csv");
    kernel::registry::InstallFileSystem(&full);
    SaveLapsAs(L"full.csv");
    // No question comes first this time, as there is no file of that name yet.
    EXPECT_NE(MessageBoxText().find(L"Error: could not write file"), std::wstring::npos);
    AnswerMessageBox(L"OK");
    // Neither the file nor its temporary one may be left after the failure.
    EXPECT_FALSE(fs::exists(m_docs / "full.csv"));
    EXPECT_TRUE(LeftOvers().empty());
    // The disk has to work again for the save below, and the pointer must not outlive the object.
    kernel::registry::InstallFileSystem(nullptr);

    // A name typed without the extension gets it, so that the chooser lists the file again.
    SaveLapsAs(L"monday");
    EXPECT_EQ(Chooser(), nullptr);
    EXPECT_TRUE(fs::is_regular_file(m_docs / "monday.csv"));
}
