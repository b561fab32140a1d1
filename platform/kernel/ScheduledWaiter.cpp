#include "platform/kernel/ScheduledWaiter.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/kernel/ChildEnvironment.h"

namespace kernel::notification {
namespace {

bool Executable(const std::string& path) {
    return !path.empty() && ::access(path.c_str(), X_OK) == 0;
}

std::string ProgramFolder() {
    char path[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return {};
    std::string exe(path, static_cast<size_t>(n));
    size_t slash = exe.rfind('/');
    return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}

std::string BaseName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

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

std::vector<std::string> WaiterArguments(const std::string& program,
                                         const std::string& databasePath, uint32_t handle) {
    return {program, databasePath, std::to_string(handle)};
}

pid_t StartWaiter(const std::string& databasePath, uint32_t handle) {
    const std::string program = WaiterProgramPath();
    if (program.empty()) return 0;
    std::vector<std::string> args = WaiterArguments(program, databasePath, handle);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    // The waiter forks once more and writes the pid of the process that stays to its stdout.
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return 0;
    SpawnActions spawn;
    posix_spawn_file_actions_addopen(&spawn.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&spawn.actions, pipeFds[1], STDOUT_FILENO);
    sigset_t none;
    sigset_t defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGTERM);
    sigaddset(&defaults, SIGHUP);
    posix_spawnattr_setsigmask(&spawn.attributes, &none);
    posix_spawnattr_setsigdefault(&spawn.attributes, &defaults);
    posix_spawnattr_setflags(&spawn.attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t first = 0;
    std::vector<char*> env = ChildEnvironment();
    int rc = ::posix_spawn(&first, program.c_str(), &spawn.actions, &spawn.attributes, argv.data(),
                           env.data());
    ::close(pipeFds[1]);
    std::string text;
    if (rc == 0) {
        char buffer[32];
        ssize_t n;
        while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) != 0) {
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) break;
            text.append(buffer, static_cast<size_t>(n));
        }
        // The first process exits as soon as it has written; reap it (a SIGCHLD handler of the
        // program may have been faster, which is fine).
        while (::waitpid(first, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    ::close(pipeFds[0]);
    long pid = std::strtol(text.c_str(), nullptr, 10);
    return pid > 0 && pid <= INT_MAX ? static_cast<pid_t>(pid) : 0;
}

bool IsWaiterOf(pid_t pid, const std::string& databasePath, uint32_t handle) {
    if (pid <= 0) return false;
    std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
    std::string cmdline((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> args(1);
    for (char c : cmdline) {
        if (c == '\0') {
            args.emplace_back();
        } else {
            args.back() += c;
        }
    }
    if (!args.empty() && args.back().empty()) args.pop_back();
    return args.size() == 3 && BaseName(args[0]) == kWaiterProgramName && args[1] == databasePath &&
           args[2] == std::to_string(handle);
}

void EndWaiter(pid_t pid, const std::string& databasePath, uint32_t handle) {
    if (IsWaiterOf(pid, databasePath, handle)) ::kill(pid, SIGTERM);
}

}  // namespace kernel::notification
