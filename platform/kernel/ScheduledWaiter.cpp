/*
 * Finds the background process that serves one program's entries in one database, and starts it
 * when there is none. A lock file whose name comes from both decides whether it runs: EnsureWaiter
 * asks RunningWaiter first, spawns only when that finds nothing, and learns the new pid through a
 * pipe. Failures come back as an empty path or pid 0, not as exceptions or error codes.
 */
#include "platform/kernel/ScheduledWaiter.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/kernel/ChildEnvironment.h"

namespace kernel::notification {
namespace {

bool Executable(const std::string& path) {
    return !path.empty() && ::access(path.c_str(), X_OK) == 0;
}

std::string ProgramFolder() {
    char path[PATH_MAX];
    // readlink does not terminate the text, so the string below is built from the returned length.
    ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return {};
    std::string exe(path, static_cast<size_t>(n));
    size_t slash = exe.rfind('/');
    return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}

// Ties the two spawn objects to a scope, so they are destroyed however EnsureWaiter returns after
// creating them.
struct SpawnActions {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    SpawnActions() {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    ~SpawnActions() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
};

}  // namespace

std::string WaiterProgramPath() {
    // A non-empty override is final: if it is not executable the result is empty, and the folders
    // below are not tried.
    if (const char* forced = std::getenv("VORLIX_WAITER"); forced && forced[0]) {
        return Executable(forced) ? forced : std::string();
    }
    std::vector<std::string> candidates;
    std::string folder = ProgramFolder();
    if (!folder.empty()) {
        candidates.push_back(folder + "/" + kWaiterProgramName);
        candidates.push_back(folder + "/../libexec/vorlix/" + kWaiterProgramName);
    }
#ifdef VORLIX_LIBEXEC_DIR
    candidates.push_back(std::string(VORLIX_LIBEXEC_DIR) + "/" + kWaiterProgramName);
#endif
    for (const std::string& c : candidates) {
        if (Executable(c)) return c;
    }
    return {};
}

std::vector<std::string> WaiterArguments(const std::string& waiter, const std::string& databasePath,
                                         const std::string& application) {
    return {waiter, databasePath, application};
}

// Hashing turns an application path, slashes included, into 16 hex digits that can end a file
// name; the 17th char of the buffer is the terminator.
std::string WaiterLockPath(const std::string& databasePath, const std::string& application) {
    uint64_t hash = 1469598103934665603ULL;  // FNV-1a: one lock name per program
    for (const char c : application) {
        // The cast keeps bytes above 0x7F from being sign-extended into the upper bits of the
        // hash.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return databasePath + ".waiter-" + text;
}

pid_t RunningWaiter(const std::string& databasePath, const std::string& application) {
    // Without O_CREAT a mere query leaves no lock file behind, and a file that cannot be opened
    // counts as no waiter. O_NONBLOCK keeps the open from hanging if the path is a FIFO.
    const int fd = ::open(WaiterLockPath(databasePath, application).c_str(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return 0;
    // The probe asks for a shared lock, so two simultaneous probes do not take each other for a
    // waiter. If it is granted, nobody holds the file exclusively and the pid stays 0.
    pid_t pid = 0;
    // The waiter holds the lock exclusively as long as it runs.
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        // The waiter writes its pid right after it took the lock.
        for (int attempt = 0; attempt < 200 && pid == 0; ++attempt) {
            char text[32] = {};
            // Reading at offset 0 sees the file afresh on each attempt. After 200 tries of about 1
            // ms the result is 0 even though the lock is held.
            const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
            const long value = n > 0 ? std::strtol(text, nullptr, 10) : 0;
            if (value > 0 && value <= INT_MAX) {
                pid = static_cast<pid_t>(value);
            } else {
                ::usleep(1000);
            }
        }
    }
    ::close(fd);
    return pid;
}

pid_t EnsureWaiter(const std::string& databasePath, const std::string& application) {
    if (const pid_t running = RunningWaiter(databasePath, application)) return running;
    const std::string program = WaiterProgramPath();
    if (program.empty()) return 0;
    std::vector<std::string> args = WaiterArguments(program, databasePath, application);
    std::vector<char*> argv;
    // argv points into the strings of args, so args must stay alive and unchanged until
    // posix_spawn returns.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    // The waiter forks once more; the process that stays takes its lock and then writes its pid
    // (or 0 when another waiter won the lock) to its stdout.
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return 0;
    SpawnActions spawn;
    posix_spawn_file_actions_addopen(&spawn.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The copy on stdout loses the close-on-exec flag and survives into the waiter, while both
    // original pipe ends close at exec.
    posix_spawn_file_actions_adddup2(&spawn.actions, pipeFds[1], STDOUT_FILENO);
    sigset_t none;
    sigset_t defaults;
    // Blocked and ignored signals are inherited across exec, so the child gets an empty mask and
    // default handling for these three.
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGTERM);
    sigaddset(&defaults, SIGHUP);
    sigaddset(&defaults, SIGCHLD);
    posix_spawnattr_setsigmask(&spawn.attributes, &none);
    posix_spawnattr_setsigdefault(&spawn.attributes, &defaults);
    posix_spawnattr_setflags(&spawn.attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t first = 0;
    std::vector<char*> env = ChildEnvironment();
    const int rc = ::posix_spawn(&first, program.c_str(), &spawn.actions, &spawn.attributes,
                                 argv.data(), env.data());
    ::close(pipeFds[1]);
    std::string text;
    if (rc == 0) {
        char buffer[32];
        ssize_t n;
        // Reads until end of file, which comes once every copy of the write end is closed; the
        // parent's own copy had to be closed first or this would wait forever.
        while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) != 0) {
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) break;
            text.append(buffer, static_cast<size_t>(n));
        }
        // The first process exits at once; reap it (a SIGCHLD handler may have been faster).
        while (::waitpid(first, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    ::close(pipeFds[0]);
    // Text such as "4711" is returned as that pid. Empty text or "0" gives 0, and the lock is
    // asked again to find a waiter that another caller started meanwhile.
    const long pid = std::strtol(text.c_str(), nullptr, 10);
    if (pid > 0 && pid <= INT_MAX) return static_cast<pid_t>(pid);
    return RunningWaiter(databasePath, application);
}

}  // namespace kernel::notification
