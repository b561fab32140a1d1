#pragma once
// The program's options, read before anything else starts: no display, no instance lock.
#include <cstdio>

struct CommandLineOutcome {
    bool run = true;  // false: the program ends at once with `exitCode`
    int exitCode = 0;
};

// --help and --version print to `out` and end with 0; an unknown option prints the usage to
// `err` and ends with 2. Arguments that are not options are left alone: the system's scheduled
// start may pass one.
CommandLineOutcome HandleCommandLine(int argc, const char* const* argv, std::FILE* out,
                                     std::FILE* err);
