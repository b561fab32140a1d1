// Files that are not what they seem, folders that are not ours, and where our folders are.
#include "platform/kernel/OwnFiles.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <optional>

#include "platform/kernel/XdgFolders.h"
#include "tests/kernel/TempFolder.h"

namespace {

// Sets or (with nullopt) unsets a variable for one test.
class ScopedVariable {
  public:
    // The old value is copied before the change, because setenv may invalidate the pointer getenv
    // returned. An empty string sets the variable to empty, which is not the same as unsetting it.
    ScopedVariable(const char* name, std::optional<std::string> value) : m_name(name) {
        if (const char* old = getenv(name)) m_old = old;
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    // A variable that was not set before is unset again, not left empty.
    ~ScopedVariable() { m_old ? setenv(m_name, m_old->c_str(), 1) : unsetenv(m_name); }

  private:
    // The pointer is kept, not a copy, so the name must outlive the object, as a string literal
    // does.
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(OwnFiles, OnlyRegularFilesAreReadAndNothingBlocks) {
    TempFolder temp;
    WriteTextFile(temp / "plain", "content");
    // Nobody opens this FIFO for writing, so a plain blocking open for reading would hang the
    // test.
    ASSERT_EQ(mkfifo((temp / "fifo").c_str(), 0600), 0);
    ASSERT_EQ(symlink((temp / "plain").c_str(), (temp / "link").c_str()), 0);
    // One byte more than the limit of 100 passed below.
    WriteTextFile(temp / "big", std::string(101, 'x'));
    const struct {
        std::string path;
        int error;
    } cases[] = {
        {temp / "plain", 0},
        {temp / "link", 0},  // a link to a regular file is that file
        {temp / "fifo", kernel::kNotRegularFile},
        {"/dev/zero", kernel::kNotRegularFile},
        {temp.Path(), kernel::kNotRegularFile},
        {temp / "missing", ENOENT},
        {temp / "big", kernel::kTooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Starting from "old" shows that a failed read empties the output and does not leave
        // earlier content in it.
        std::string content = "old";
        EXPECT_EQ(kernel::ReadRegularFile(c.path, kernel::Owner::Anyone, 100, &content), c.error);
        EXPECT_EQ(content, c.error ? "" : "content");
    }
}

TEST(OwnFiles, OurStateIsOwnedByUsAndWritableByNobodyElse) {
    TempFolder temp;
    std::string content;
    // Folders: created private, refused when others may write them.
    EXPECT_EQ(kernel::PrepareOwnFolder(temp / "a/b/vorlix"), 0);
    struct stat st {};
    ASSERT_EQ(stat((temp / "a/b/vorlix").c_str(), &st), 0);
    // Comparing the nine permission bits as a whole catches a missing owner bit as well as an
    // extra one for others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    WriteTextFile(temp / "plain", "x");
    EXPECT_EQ(kernel::PrepareOwnFolder(temp / "plain"), ENOTDIR);
    // A relative path is refused, so no folder is made beneath the working folder.
    EXPECT_EQ(kernel::PrepareOwnFolder("relative/vorlix"), ENOENT);

    // The folder checks above need no privileges and have already run; the rest of the test
    // depends on chown to foreign ids.
    if (geteuid() != 0) GTEST_SKIP() << "giving files to another user or group needs root";
    // Root's group has no other member here, as a user's own group under umask 002 has none;
    // daemon's group is daemon's too.
    const passwd* nobody = getpwnam("nobody");
    const group* shared = getgrnam("daemon");
    ASSERT_NE(nobody, nullptr);
    ASSERT_NE(shared, nullptr);
    const uid_t us = geteuid();
    const gid_t ours = getegid();
    // Each row is tried on a file and on a folder. Mode 0664 passes with our own group and fails
    // with a shared one, while 0644 passes even there, since the shared group may read but not
    // write.
    const struct {
        const char* name;
        mode_t mode;
        uid_t owner;
        gid_t group;
        int error;
    } cases[] = {
        {"private", 0600, us, ours, 0},
        {"own-group-writable", 0664, us, ours, 0},
        {"shared-group-writable", 0664, us, shared->gr_gid, kernel::kWritableByOthers},
        {"shared-group-readable", 0644, us, shared->gr_gid, 0},
        {"world-writable", 0666, us, ours, kernel::kWritableByOthers},
        {"another-users", 0600, nobody->pw_uid, ours, kernel::kNotOurs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The suffix lets the file and the folder of one row sit side by side.
        const std::string file = temp / (std::string(c.name) + ".reg");
        const std::string folder = temp / c.name;
        WriteTextFile(file, "x");
        std::filesystem::create_directories(folder);
        for (const std::string& path : {file, folder}) {
            ASSERT_EQ(chown(path.c_str(), c.owner, c.group), 0);
            // The folder also gets the owner's execute bit, without which it could not be entered:
            // 0600 becomes 0700 and 0664 becomes 0764.
            ASSERT_EQ(chmod(path.c_str(), c.mode | (path == folder ? 0100 : 0)), 0);
        }
        EXPECT_EQ(kernel::ReadRegularFile(file, kernel::Owner::Us, 100, &content), c.error);
        // With Owner::Anyone neither the owner nor the write bits count, so the rows refused just
        // above are read here.
        EXPECT_EQ(kernel::ReadRegularFile(file, kernel::Owner::Anyone, 100, &content), 0);
        EXPECT_EQ(kernel::PrepareOwnFolder(folder), c.error);
    }
}

TEST(XdgFolders, VariablesWhenAbsoluteElseTheHomeFolderNeverASharedOne) {
    // The passwd entry is what the lookup falls back on when HOME is unset or empty.
    const passwd* pw = getpwuid(getuid());
    ASSERT_NE(pw, nullptr);
    const std::string passwdHome = pw->pw_dir;
    using kernel::XdgFolder;
    // A relative value counts as unset. State and Cache then fall back to the home folder, but
    // Runtime has no fallback and gives an empty string.
    const struct {
        std::optional<std::string> home, state, runtime;
        XdgFolder kind;
        std::string expected;
    } cases[] = {
        {"/h", "/s", "/r", XdgFolder::State, "/s/vorlix"},
        {"/h", std::nullopt, "/r", XdgFolder::State, "/h/.local/state/vorlix"},
        {"/h", "relative", "/r", XdgFolder::State, "/h/.local/state/vorlix"},
        {std::nullopt, std::nullopt, "/r", XdgFolder::State, passwdHome + "/.local/state/vorlix"},
        {"", std::nullopt, "/r", XdgFolder::Cache, passwdHome + "/.cache/vorlix"},
        {"/h", "/s", "/r", XdgFolder::Runtime, "/r/vorlix"},
        {"/h", "/s", std::nullopt, XdgFolder::Runtime, ""},
        {"/h", "/s", "run", XdgFolder::Runtime, ""},
    };
    // Unset for the whole loop, so that a value from the surrounding environment can't decide the
    // Cache row.
    ScopedVariable cache("XDG_CACHE_HOME", std::nullopt);
    for (const auto& c : cases) {
        // These three go out of scope at the end of each row, so no row sees the variables of the
        // one before.
        ScopedVariable home("HOME", c.home);
        ScopedVariable state("XDG_STATE_HOME", c.state);
        ScopedVariable runtime("XDG_RUNTIME_DIR", c.runtime);
        EXPECT_EQ(kernel::ProgramFolder(c.kind), c.expected)
            << (c.home ? *c.home : "(no HOME)") << " " << static_cast<int>(c.kind);
    }
}

}  // namespace
