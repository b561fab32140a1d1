#pragma once
// Starting other programs: an argument vector, never a shell, and no child left to reap.
#include <string>
#include <vector>

namespace kernel {

// Starts argv[0] (searched in PATH) with `argv`, detached from this process: its own session,
// default signal handling, and reaped by init when it ends. True when the program started.
bool StartDetached(const std::vector<std::string>& argv);

// The help page: the installed one when it exists, else docs/vorlix.htm of the source tree that
// holds the build tree the program runs from, else the installed path all the same.
std::string HelpPagePath();

}  // namespace kernel
