#include "platform/kernel/Process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/kernel/ChildEnvironment.h"
#include "platform/kernel/Module.h"

#ifndef VORLIX_SOURCE_DIR
#define VORLIX_SOURCE_DIR "."
#endif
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
[[noreturn]] void SpawnAndExit(char* const* argv) {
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
    std::vector<char*> env = ChildEnvironment();
    const int error = posix_spawnp(&pid, argv[0], nullptr, &attributes, argv, env.data());
    _exit(error == 0 ? 0 : 127);
}

}  // namespace

bool StartDetached(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) return false;
    // Everything the child needs is made before the fork: it may only call what is safe
    // between fork and exec in a threaded process.
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    // The intermediate child ends at once, so the program becomes init's child and this
    // process has no zombie to reap.
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) SpawnAndExit(args.data());
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string HelpPagePath() {
    const std::string installed = std::string(VORLIX_DOC_DIR) + "/vorlix.htm";
    if (IsFile(installed)) return installed;
    const std::string programFolder = ParentOf(ProgramPath());
    for (const std::string& candidate : {ParentOf(programFolder) + "/share/doc/vorlix/vorlix.htm",
                                         std::string(VORLIX_SOURCE_DIR) + "/docs/vorlix.htm"}) {
        if (IsFile(candidate)) return candidate;
    }
    return installed;
}

}  // namespace kernel
