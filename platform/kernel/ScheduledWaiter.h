#pragma once
// The waiter behind the entries of the notification database: one detached process per program
// and database. It sleeps until the earliest entry of its program is due, starts the program,
// and re-arms for the next; a change of the database wakes it to look again, and it ends when
// its program has no entries left. However many entries wait, one process serves them.
//
// The waiter starts only the program it was started for (its argument), with the argument an
// entry carries; it never starts a path read from the database.
#include <sys/types.h>

#include <string>
#include <vector>

namespace kernel::notification {

constexpr const char* kWaiterProgramName = "vorlix-waiter";

// The waiter program: $VORLIX_WAITER, else beside the program file, else in ../libexec/vorlix
// relative to it, else in the installed libexec folder. Empty when none is executable.
std::string WaiterProgramPath();

// The waiter's argument vector: {waiter, database, application}.
std::vector<std::string> WaiterArguments(const std::string& waiter, const std::string& databasePath,
                                         const std::string& application);

// The lock that the waiter of `application` holds while it runs; it holds the waiter's pid.
std::string WaiterLockPath(const std::string& databasePath, const std::string& application);

// The pid of the waiter that serves `application`'s entries, 0 when none runs.
pid_t RunningWaiter(const std::string& databasePath, const std::string& application);

// Starts the waiter of `application` unless one runs. Returns the pid of the one that serves
// it now, 0 when none could be started. Call it after the database change has been written.
pid_t EnsureWaiter(const std::string& databasePath, const std::string& application);

}  // namespace kernel::notification
