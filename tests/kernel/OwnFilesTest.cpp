// Files that are not what they seem, folders that are not ours, and where our folders are.
#include "platform/kernel/OwnFiles.h"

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
    // The old value is copied before the change, because setenv and unsetenv can invalidate the
    // pointer that getenv returned. The name is kept as a bare pointer, so it has to outlive this
    // object; string literals do.
    ScopedVariable(const char* name, std::optional<std::string> value) : m_name(name) {
        if (const char* old = getenv(name)) m_old = old;
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    // Puts the old value back, or removes the variable if there was none before.
    ~ScopedVariable() { m_old ? setenv(m_name, m_old->c_str(), 1) : unsetenv(m_name); }

  private:
    const char* m_name;
    // Empty when the variable did not exist, which is a different state from one set to "".
    std::optional<std::string> m_old;
};

TEST(OwnFiles, OnlyRegularFilesAreReadAndNothingBlocks) {
    TempFolder temp;
    WriteTextFile(temp / "plain", "content");
    // Nobody writes to this FIFO, so a plain blocking open for reading would hang the test.
    ASSERT_EQ(mkfifo((temp / "fifo").c_str(), 0600), 0);
    ASSERT_EQ(symlink((temp / "plain").c_str(), (temp / "link").c_str()), 0);
    // One byte more than the limit of 100 passed to ReadRegularFile below.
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
        // The old text has to be gone afterwards even when the read fails, so a caller cannot
        // mistake it for the file's content.
        std::string content = "old";
        EXPECT_EQ(kernel::ReadRegularFile(c.path, kernel::Owner::Anyone, 100, &content), c.error);
        EXPECT_EQ(content, c.error ? "" : "content");
    }
}

TEST(OwnFiles, OurStateIsOwnedByUsAndWritableByNobodyElse) {
    TempFolder temp;
    WriteTextFile(temp / "private", "x");
    WriteTextFile(temp / "shared", "x");
    // Set with chmod because the umask can strip the group's write bit from a newly created file,
    // but does not affect chmod.
    chmod((temp / "shared").c_str(), 0664);
    std::string content;
    EXPECT_EQ(kernel::ReadRegularFile(temp / "private", kernel::Owner::Us, 100, &content), 0);
    EXPECT_EQ(kernel::ReadRegularFile(temp / "shared", kernel::Owner::Us, 100, &content),
              kernel::kNotOurs);
    // The same file is accepted for Anyone, so the refusal above comes from the ownership rule and
    // not from the read.
    EXPECT_EQ(kernel::ReadRegularFile(temp / "shared", kernel::Owner::Anyone, 100, &content), 0);

    // Folders: created private, refused when others may write them.
    EXPECT_EQ(kernel::PrepareOwnFolder(temp / "a/b/vorlix"), 0);
    struct stat st {};
    ASSERT_EQ(stat((temp / "a/b/vorlix").c_str(), &st), 0);
    // The mask keeps the permission bits and drops the file type that st_mode also holds.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    std::filesystem::create_directories(temp / "open");
    // An existing folder with open rights is refused, not quietly tightened.
    chmod((temp / "open").c_str(), 0777);
    EXPECT_EQ(kernel::PrepareOwnFolder(temp / "open"), kernel::kNotOurs);
    EXPECT_EQ(kernel::PrepareOwnFolder(temp / "private"), ENOTDIR);
    // A relative path would depend on the working directory; it is refused with ENOENT.
    EXPECT_EQ(kernel::PrepareOwnFolder("relative/vorlix"), ENOENT);

    // The skip stands after the checks that need no root, so those run for every user.
    if (geteuid() != 0) GTEST_SKIP() << "giving files to another user needs root";
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    // The mode stays as it was and only the owner changes, so the refusals below come from the
    // owner. Root could read the file anyway, which means the rights alone would not stop it.
    ASSERT_EQ(chown((temp / "private").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    ASSERT_EQ(chown((temp / "a/b/vorlix").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    EXPECT_EQ(kernel::ReadRegularFile(temp / "private", kernel::Owner::Us, 100, &content),
              kernel::kNotOurs);
    EXPECT_EQ(kernel::PrepareOwnFolder(temp / "a/b/vorlix"), kernel::kNotOurs);
}

TEST(XdgFolders, VariablesWhenAbsoluteElseTheHomeFolderNeverASharedOne) {
    const passwd* pw = getpwuid(getuid());
    ASSERT_NE(pw, nullptr);
    // Copied, because getpwuid returns static storage that a later lookup may overwrite.
    const std::string passwdHome = pw->pw_dir;
    using kernel::XdgFolder;
    // A relative state path is skipped in favour of HOME, and a missing or empty HOME gives way to
    // the passwd entry. The runtime folder has no such fallback: without an absolute variable the
    // result is empty.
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
    // Unset for the whole test, so that the Cache row has to go through the home folder.
    ScopedVariable cache("XDG_CACHE_HOME", std::nullopt);
    for (const auto& c : cases) {
        // These three are destroyed at the end of each pass, so the next row starts from the
        // original environment.
        ScopedVariable home("HOME", c.home);
        ScopedVariable state("XDG_STATE_HOME", c.state);
        ScopedVariable runtime("XDG_RUNTIME_DIR", c.runtime);
        EXPECT_EQ(kernel::ProgramFolder(c.kind), c.expected)
            << (c.home ? *c.home : "(no HOME)") << " " << static_cast<int>(c.kind);
    }
}

}  // namespace
