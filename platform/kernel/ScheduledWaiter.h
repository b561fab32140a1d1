#pragma once
// The waiter processes behind the entries of the notification database: starting one for an
// entry, recognising it again by its pid, and ending it.
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kernel::notification {

constexpr const char* kWaiterProgramName = "vorlix-waiter";

// The waiter program: $VORLIX_WAITER, else beside the program file, else in ../libexec/vorlix
// relative to it, else in the installed libexec folder. Empty when none is executable.
std::string WaiterProgramPath();

// The waiter's argument vector: {program, database, handle}.
std::vector<std::string> WaiterArguments(const std::string& program,
                                         const std::string& databasePath, uint32_t handle);

// Starts a detached waiter for entry `handle` and returns its pid (0 on failure). The waiter
// re-parents to init, so the caller keeps no child process.
pid_t StartWaiter(const std::string& databasePath, uint32_t handle);

// Whether `pid` is running the waiter of `handle` in `databasePath` (pids are reused).
bool IsWaiterOf(pid_t pid, const std::string& databasePath, uint32_t handle);

// Ends the waiter of `handle` if `pid` is still it.
void EndWaiter(pid_t pid, const std::string& databasePath, uint32_t handle);

}  // namespace kernel::notification
