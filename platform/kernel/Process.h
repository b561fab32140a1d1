#pragma once
// Starting other programs: an argument vector, never a shell, and no child left to reap.
#include <optional>
#include <string>
#include <vector>

namespace kernel {

// Starts argv[0] (searched in PATH) with `argv`, detached from this process: its own session,
// default signal handling, and reaped by init when it ends. Its first `watchMs` milliseconds are
// watched from an intermediate process, so that a program that fails at once (a viewer with nothing
// to open the page with) can be told from one that runs on. Returns the watcher's process id, or -1
// when not even that could start. Collect the outcome with WatchedOutcome. The program reads
// nothing and writes to /dev/null: the caller reports a failure.
int StartWatched(const std::vector<std::string>& argv, unsigned watchMs);
// The outcome of a StartWatched program, without blocking: nullopt while it is still being
// watched; then 0 when it started and ran on or ended successfully, otherwise its exit status
// (127: it could not be started; 128 + n: killed by signal n). Ask until it is not nullopt.
std::optional<int> WatchedOutcome(int watcher);

// The help page: the installed one when it exists, else docs/vorlix.htm of the source tree that
// holds the build tree the program runs from, else the installed path all the same.
std::string HelpPagePath();

}  // namespace kernel
