// The program file's options, run as a user runs them: no display, a runtime folder of the
// test's own, and what comes out on each stream.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace {

// The status stays -1 when the program could not be spawned, a value that neither an exit code nor
// a signal can give.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened reads as an empty string, the same as one that is empty.
std::string ReadAll(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class CommandLineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A writable array, because mkdtemp replaces the X's in place with the name it picked.
        char folder[] = "/tmp/vorlix-cli-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_scratch = folder;
    }
    void TearDown() override { std::filesystem::remove_all(m_scratch); }

    // The program with `arguments`, in an environment without any display.
    Outcome Start(const std::vector<std::string>& arguments) {
        // `argv` and `envp` point into the strings of `args` and `env`. Both string lists are
        // therefore complete before the first pointer is taken, since a later push_back could move
        // the strings, and both must outlive the spawn.
        std::vector<std::string> args{VORLIX_PROGRAM};
        args.insert(args.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry = *e;
            const std::string name = entry.substr(0, entry.find('='));
            // Drops the display variables and everything that starts with "XDG_", so neither the
            // caller's display nor its folders reach the program. The test's own XDG values are
            // added after the loop and thus occur once.
            if (name == "DISPLAY" || name == "WAYLAND_DISPLAY" || name.rfind("XDG_", 0) == 0 ||
                name == "VORLIX_HOST") {
                continue;
            }
            env.push_back(entry);
        }
        env.push_back("XDG_RUNTIME_DIR=" + m_scratch + "/run");
        env.push_back("XDG_STATE_HOME=" + m_scratch + "/state");
        env.push_back("XDG_CONFIG_HOME=" + m_scratch + "/config");
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        // Open to the owner alone, as the XDG rules ask of a runtime folder. On a second run
        // within one test the folder exists already and the call changes nothing.
        mkdir((m_scratch + "/run").c_str(), 0700);

        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        const std::string out = m_scratch + "/out";
        const std::string err = m_scratch + "/err";
        // Descriptors 1 and 2 go to files instead of pipes, so the program cannot block on a full
        // pipe while the test waits for it. O_TRUNC matters because runs in one test share the
        // scratch folder: a quiet run must not show the output of the one before.
        posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        pid_t pid = 0;
        Outcome run;
        // posix_spawn returns 0 on success and takes argv[0] as a path, without searching PATH.
        if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data()) == 0) {
            int status = 0;
            waitpid(pid, &status, 0);
            // An end by signal is reported as a shell does it: signal 11 gives 139, which no
            // expected status matches. The files are read only after this wait, when the output is
            // complete.
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        posix_spawn_file_actions_destroy(&files);
        run.out = ReadAll(out);
        run.err = ReadAll(err);
        return run;
    }

    // The single-instance lock lives in the runtime folder: an end before it leaves none.
    bool InstanceFolderMade() const { return std::filesystem::exists(m_scratch + "/run/vorlix"); }

    std::string m_scratch;
};

// All arguments are checked before one is answered: "--help" followed by "-x" gives status 2 and
// no usage on standard output. A plain word such as AppRunAtTime does not end the options, but
// "--" does, so the "--bogus" after it is no longer refused.
TEST_F(CommandLineTest, OptionsAnswerWithoutDisplayOrInstance) {
    const std::string usage = "Usage: vorlix [OPTION]";
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string out;  // a part of standard output; empty: nothing at all
        std::string err;  // a part of standard error; empty: nothing at all
    } cases[] = {
        {{"--help"}, 0, usage, ""},
        {{"-h"}, 0, usage, ""},
        {{"--version"}, 0, "vorlix 1.", ""},
        {{"AppRunAtTime", "--help"}, 0, usage, ""},
        {{"--bogus"}, 2, "", "vorlix: unknown option '--bogus'\n" + usage},
        {{"--help", "-x"}, 2, "", "unknown option '-x'"},
        {{"--version="}, 2, "", "unknown option '--version='"},
        // Not options: the program goes on to its start, which needs a display.
        {{}, 1, "", "no display"},
        {{"AppRunAtTime"}, 1, "", "no display"},
        {{"--", "--bogus"}, 1, "", "no display"},
    };
    for (const auto& c : cases) {
        std::string name;
        for (const std::string& a : c.arguments) name += a + " ";
        SCOPED_TRACE(name);
        const Outcome run = Start(c.arguments);
        EXPECT_EQ(run.status, c.status);
        // An empty expectation needs its own comparison, because searching for an empty string
        // succeeds in whatever was printed.
        if (c.out.empty()) {
            EXPECT_EQ(run.out, "");
        } else {
            EXPECT_NE(run.out.find(c.out), std::string::npos) << run.out;
        }
        if (c.err.empty()) {
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        }
        // This also holds for the rows that get as far as the missing display. The scratch folder
        // is shared by the rows, so once one leaves the folder behind, the rows after it fail too.
        EXPECT_FALSE(InstanceFolderMade());
    }
}

TEST_F(CommandLineTest, HelpNamesEveryDeviceSetting) {
    const Outcome run = Start({"--help"});
    for (const char* variable : {"VORLIX_SCREEN", "VORLIX_ZOOM", "VORLIX_HOST", "--version"}) {
        EXPECT_NE(run.out.find(variable), std::string::npos) << variable;
    }
}

TEST_F(CommandLineTest, VersionIsTheFileVersionRecord) {
    // The macro must be a string literal, since it is joined to its neighbours at compile time.
    // The comparison covers the whole output with its newline, where the table above asks only for
    // "vorlix 1." somewhere in it.
    const Outcome run = Start({"--version"});
    EXPECT_EQ(run.out, "vorlix " VORLIX_FILE_VERSION_TEXT "\n");
}

}  // namespace
