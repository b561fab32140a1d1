#include "platform/kernel/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "platform/kernel/ChildEnvironment.h"
#include "platform/kernel/Module.h"

#ifndef VORLIX_DOC_DIR
#define VORLIX_DOC_DIR "/usr/local/share/doc/vorlix"
#endif

namespace kernel {
namespace {

bool IsFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string ParentOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos || slash == 0 ? "/" : path.substr(0, slash);
}

// In the intermediate child: spawn the program and report through the exit status.
// Spawns argv[0] as the intermediate child of a detached start; the process id, or 0 on failure.
pid_t Spawn(char* const* argv, char* const* env) {
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], nullptr, &attributes, argv, env);
    posix_spawnattr_destroy(&attributes);
    return error == 0 ? pid : 0;
}

// In the intermediate child: spawn the program, then report how it ended if it ends within
// `watchMs`; a program still running then is taken as started (init reaps it later). Only
// calls that are safe between fork and exec.
[[noreturn]] void SpawnWatchAndExit(char* const* argv, char* const* env, unsigned watchMs) {
    // What the program says (a viewer's search for a browser, line by line) is not the user's
    // business on our terminal: the caller tells of a failure itself, once.
    const int nothing = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (nothing >= 0) {
        for (int fd = 0; fd <= 2; ++fd) dup2(nothing, fd);
        if (nothing > 2) close(nothing);
    }
    const pid_t pid = Spawn(argv, env);
    if (pid <= 0) _exit(127);
    constexpr unsigned kStepMs = 20;
    for (unsigned waited = 0; waited < watchMs; waited += kStepMs) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            if (WIFEXITED(status)) _exit(WEXITSTATUS(status));
            _exit(WIFSIGNALED(status) ? 128 + WTERMSIG(status) : 1);
        }
        if (done < 0 && errno != EINTR) _exit(0);
        const timespec step{0, static_cast<long>(kStepMs) * 1000000L};
        nanosleep(&step, nullptr);
    }
    _exit(0);
}

}  // namespace

int StartWatched(const std::vector<std::string>& argv, unsigned watchMs) {
    if (argv.empty() || argv[0].empty()) return -1;
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    std::vector<char*> env = ChildEnvironment();
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) SpawnWatchAndExit(args.data(), env.data(), watchMs);
    return static_cast<int>(child);
}

std::optional<int> WatchedOutcome(int watcher) {
    if (watcher <= 0) return 127;
    int status = 0;
    pid_t done;
    while ((done = waitpid(static_cast<pid_t>(watcher), &status, WNOHANG)) < 0 && errno == EINTR) {
    }
    if (done == 0) return std::nullopt;
    if (done < 0) return 127;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 127;
}

std::string HelpPagePath() {
    const std::string installed = std::string(VORLIX_DOC_DIR) + "/vorlix.htm";
    if (IsFile(installed)) return installed;
    const std::string programFolder = ParentOf(ProgramPath());
    const std::string moved = ParentOf(programFolder) + "/share/doc/vorlix/vorlix.htm";
    if (IsFile(moved)) return moved;
    const std::string source = BuildTreeSourceFolder();
    if (!source.empty() && IsFile(source + "/docs/vorlix.htm")) return source + "/docs/vorlix.htm";
    return installed;
}

}  // namespace kernel
