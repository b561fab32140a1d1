/*
 * Starts a real shell through StartDetached and lets it answer over a FIFO, which proves both that
 * it ran and what arguments it got. It also checks that the caller keeps no child process, that a
 * missing program or an empty command is reported, and how the help page's path ends.
 */
#include "platform/kernel/Process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/kernel/TempFolder.h"

namespace {

TEST(StartDetached, StartsTheProgramWithItsArgumentsAndLeavesNoChild) {
    TempFolder temp;
    const std::string fifo = temp / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Without O_NONBLOCK this open would wait for a writer. With the reading end already open, the
    // shell's own open can go ahead.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);

    // An argument with spaces and a quote reaches the program as one argument, unparsed.
    ASSERT_TRUE(kernel::StartDetached(
        {"sh", "-c", "printf '%s' \"$1\" > \"$2\"", "sh", "it's one argument", fifo}));
    pollfd ready{reader, POLLIN, 0};
    ASSERT_EQ(poll(&ready, 1, 10000), 1);
    // The read leaves the last byte alone, so the text stays terminated.
    char text[64] = {};
    ASSERT_GT(read(reader, text, sizeof text - 1), 0);
    EXPECT_STREQ(text, "it's one argument");
    close(reader);

    // With WNOHANG a running child would give 0; -1 with ECHILD means there is none, running or
    // finished.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "no child of ours to reap";
    EXPECT_EQ(errno, ECHILD);
}

TEST(StartDetached, AProgramThatIsNotThereFails) {
    EXPECT_FALSE(kernel::StartDetached({"vorlix-no-such-program"}));
    EXPECT_FALSE(kernel::StartDetached({}));
}

TEST(HelpPage, IsTheVorlixPage) {
    EXPECT_TRUE(kernel::HelpPagePath().ends_with("/vorlix.htm"));
}

}  // namespace
