/*
 * Starts real programs through StartWatched and polls WatchedOutcome until it has an exit status,
 * checking that arguments arrive whole and that the caller has no child to reap.
 */
#include "platform/kernel/Process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>

#include "tests/kernel/TempFolder.h"

namespace {

TEST(StartWatched, StartsTheProgramWithItsArgumentsAndLeavesNoChild) {
    TempFolder temp;
    const std::string fifo = temp / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A non-blocking open for reading returns without waiting for a writer, and with a reader in
    // place the shell's own open for writing doesn't block.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);

    // An argument with spaces and a quote reaches the program as one argument, unparsed.
    const int watcher = kernel::StartWatched(
        {"sh", "-c", "printf '%s' \"$1\" > \"$2\"", "sh", "it's one argument", fifo}, 10);
    ASSERT_GT(watcher, 0);
    pollfd ready{reader, POLLIN, 0};
    ASSERT_EQ(poll(&ready, 1, 10000), 1);
    char text[64] = {};
    ASSERT_GT(read(reader, text, sizeof text - 1), 0);
    EXPECT_STREQ(text, "it's one argument");
    close(reader);

    std::optional<int> outcome;
    while (!(outcome = kernel::WatchedOutcome(watcher))) usleep(1000);
    EXPECT_EQ(*outcome, 0);
    // A result of 0 would mean that a child is still running; -1 with ECHILD means there is none.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "no child of ours to reap";
    EXPECT_EQ(errno, ECHILD);
}

TEST(StartWatched, AProgramThatIsNotThereFails) {
    const int watcher = kernel::StartWatched({"vorlix-no-such-program"}, 1000);
    ASSERT_GT(watcher, 0);
    std::optional<int> outcome;
    while (!(outcome = kernel::WatchedOutcome(watcher))) usleep(1000);
    // 127 is the status shells use for a command that was not found.
    EXPECT_EQ(*outcome, 127);
    EXPECT_EQ(kernel::StartWatched({}, 1000), -1);
}

TEST(HelpPage, IsTheVorlixPage) {
    EXPECT_TRUE(kernel::HelpPagePath().ends_with("/vorlix.htm"));
}

}  // namespace
