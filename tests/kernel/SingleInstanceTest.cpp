#include "platform/kernel/SingleInstance.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "tests/kernel/TempFolder.h"

namespace {

// Counts activations and lets a test wait for one.
struct Activations {
    std::mutex mutex;
    std::condition_variable changed;
    int count = 0;
    // The function keeps a pointer to this object, so the object must outlive the instance it is
    // given to; the tests declare it first, and it is destroyed last.
    std::function<void()> Handler() {
        return [this] {
            std::lock_guard lock(mutex);
            ++count;
            changed.notify_all();
        };
    }
    // Waits for a total, not for a new activation: one that arrived before the call counts at
    // once. After ten seconds without enough of them it returns false, so a lost activation fails
    // the test and does not hang it.
    bool AwaitCount(int wanted) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(10), [&] { return count >= wanted; });
    }
};

TEST(SingleInstance, ASecondStartActivatesTheFirstAndStops) {
    TempFolder temp;
    Activations activations;
    kernel::SingleInstance first(temp.Path());
    ASSERT_TRUE(first.Acquire());
    first.SetActivateHandler(activations.Handler());

    kernel::SingleInstance second(temp.Path());
    EXPECT_FALSE(second.Acquire());
    EXPECT_TRUE(activations.AwaitCount(1));
    kernel::SingleInstance third(temp.Path());
    EXPECT_FALSE(third.Acquire());
    EXPECT_TRUE(activations.AwaitCount(2));
}

TEST(SingleInstance, TheLockIsFreeOnceTheFirstEndsAndAStaleSocketIsReplaced) {
    TempFolder temp;
    {
        kernel::SingleInstance first(temp.Path());
        ASSERT_TRUE(first.Acquire());
    }

    // What a crashed instance leaves: a bound socket file that nobody listens on.
    const std::string socketPath = temp / "vorlix.sock";
    const int stale = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, socketPath.c_str());
    // Binding creates the socket file and fails if the path exists, so this also shows that the
    // ended instance left no socket there. Closing the descriptor afterwards does not remove the
    // file.
    ASSERT_EQ(bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(stale);

    Activations activations;
    kernel::SingleInstance next(temp.Path());
    ASSERT_TRUE(next.Acquire());
    next.SetActivateHandler(activations.Handler());
    kernel::SingleInstance later(temp.Path());
    EXPECT_FALSE(later.Acquire());
    EXPECT_TRUE(activations.AwaitCount(1));
}

// Two processes started at the same moment: exactly one runs, and the other activated it.
TEST(SingleInstance, SimultaneousStartsGiveOneInstance) {
    TempFolder temp;
    // The pipe is a starting gate: both children block in read until the last write end closes.
    // Each child must therefore close its own copy of the write end, or it would wait for itself.
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    pid_t children[2];
    for (pid_t& child : children) {
        child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(gate[1]);
            char byte;
            (void)!read(gate[0], &byte, 1);  // returns when the parent closes the gate
            Activations activations;
            kernel::SingleInstance instance(temp.Path());
            // Set before Acquire, because the other process may activate this one the moment it
            // holds the lock.
            instance.SetActivateHandler(activations.Handler());
            // _exit skips destructors, so a child does not delete the temporary folder that the
            // parent and the other child still use.
            if (!instance.Acquire()) _exit(20);
            _exit(activations.AwaitCount(1) ? 10 : 11);
        }
    }
    close(gate[0]);
    close(gate[1]);
    int codes[2];
    for (int i = 0; i < 2; ++i) {
        int status = 0;
        waitpid(children[i], &status, 0);
        codes[i] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The loser exits with 20 and the activated winner with 10, which makes 30. Two winners give
    // 20 to 22, two losers 40, and a winner that was never activated 31.
    EXPECT_EQ(codes[0] + codes[1], 30) << codes[0] << " " << codes[1];
    EXPECT_NE(codes[0], codes[1]);
}

// A runtime folder that cannot hold the lock (here another user's, or one anybody may write)
// is passed over for the state folder, and standard error says so.
TEST(SingleInstance, ARuntimeFolderThatCannotHoldTheLockGivesWayToTheStateFolder) {
    TempFolder temp;
    std::filesystem::create_directories(temp / "run/vorlix");
    std::filesystem::permissions(temp / "run/vorlix", std::filesystem::perms::all);
    ScopedEnv runtime("XDG_RUNTIME_DIR", temp / "run");
    ScopedEnv state("XDG_STATE_HOME", temp / "state");
    // Redirected too, so that the test stays away from the user's own settings.
    ScopedEnv config("XDG_CONFIG_HOME", temp / "config");
    testing::internal::CaptureStderr();
    kernel::SingleInstance first;
    ASSERT_TRUE(first.Acquire());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(
        said.find("XDG_RUNTIME_DIR (" + temp / "run/vorlix" + ") cannot hold the instance lock"),
        std::string::npos)
        << said;
    EXPECT_NE(said.find("using " + temp / "state/vorlix"), std::string::npos) << said;
    EXPECT_TRUE(std::filesystem::exists(temp / "state/vorlix/vorlix.lock"));
    EXPECT_FALSE(std::filesystem::exists(temp / "run/vorlix/vorlix.lock"));

    // It passes over the same runtime folder and reaches the same state folder, so it meets the
    // first one's lock.
    kernel::SingleInstance second;
    EXPECT_FALSE(second.Acquire());
}

// Two starts with different runtime folders share one settings file: the second does not run.
TEST(SingleInstance, TwoRuntimeFoldersNeverRunTwoInstancesOnOneSettingsFile) {
    TempFolder temp;
    kernel::SingleInstance first(temp / "run1", temp / "config");
    ASSERT_TRUE(first.Acquire());
    testing::internal::CaptureStderr();
    kernel::SingleInstance second(temp / "run2", temp / "config");
    EXPECT_FALSE(second.Acquire());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("another Vorlix runs on the settings"),
              std::string::npos);
    // With a settings folder of its own it runs beside the first, so the refusal above came from
    // the shared folder.
    kernel::SingleInstance elsewhere(temp / "run3", temp / "config2");
    EXPECT_TRUE(elsewhere.Acquire());
}

// The waiter's question whether the program runs: a held lock in any of the folders says so; the
// look makes no file and leaves the lock free for the next start.
TEST(SingleInstance, RunningSeesAHeldLockAndLeavesItFree) {
    TempFolder temp;
    TempFolder other;
    using kernel::SingleInstance;
    EXPECT_FALSE(SingleInstance::Running({temp.Path()}));
    EXPECT_TRUE(std::filesystem::is_empty(temp.Path()));
    {
        SingleInstance first(temp.Path());
        ASSERT_TRUE(first.Acquire());
        EXPECT_TRUE(SingleInstance::Running({other.Path(), temp.Path()}));
        EXPECT_FALSE(SingleInstance::Running({other.Path()}));
    }
    EXPECT_FALSE(SingleInstance::Running({temp.Path()}));
    SingleInstance next(temp.Path());
    EXPECT_TRUE(next.Acquire());
    EXPECT_TRUE(SingleInstance::Running({temp.Path()}));
}

}  // namespace
