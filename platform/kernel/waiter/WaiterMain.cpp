// vorlix-waiter <database> <handle>: serves one entry of the notification database. It detaches,
// sleeps until the entry's local time, removes the entry and becomes the entry's application.
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/kernel/NotificationStore.h"
#include "platform/kernel/waiter/LocalTimeAlarm.h"

namespace {

using kernel::notification::Database;
using kernel::notification::Entry;
using kernel::notification::NotificationStore;

// The starter reads the pid of the process that stays from our stdout and reaps this first
// process at once, so nobody keeps a child.
bool Detach() {
    pid_t child = ::fork();
    if (child < 0) return false;
    if (child > 0) {
        std::printf("%d\n", static_cast<int>(child));
        std::fflush(stdout);
        ::_exit(0);
    }
    ::setsid();
    int devnull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (devnull >= 0) {
        ::dup2(devnull, STDIN_FILENO);
        ::dup2(devnull, STDOUT_FILENO);
        if (devnull > STDERR_FILENO) ::close(devnull);
    }
    // Descriptors of the program that started us are none of our business.
    ::syscall(SYS_close_range, 3U, ~0U, 0U);
    return ::chdir("/") == 0;
}

// The entry still names this process (it was not removed or replaced meanwhile).
bool OwnEntry(const Database& database, uint32_t handle, Entry* out) {
    for (const Entry& e : database.entries) {
        if (e.handle == handle && e.waiter == ::getpid()) {
            *out = e;
            return true;
        }
    }
    return false;
}

// Takes the entry out of the database; false when it is no longer ours.
bool ClaimEntry(const NotificationStore& store, uint32_t handle, Entry* entry) {
    // A cancel that arrives while the entry is taken out finds it gone: it must not cut the write.
    sigset_t term;
    sigset_t old;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    ::sigprocmask(SIG_BLOCK, &term, &old);
    bool claimed = false;
    store.Update([&](Database& database) {
        claimed = OwnEntry(database, handle, entry);
        std::erase_if(database.entries,
                      [&](const Entry& e) { return claimed && e.handle == handle; });
        return claimed;
    });
    ::sigprocmask(SIG_SETMASK, &old, nullptr);
    return claimed;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <database> <handle>\n", argv[0]);
        return 2;
    }
    const NotificationStore store(argv[1]);
    const unsigned long handle = std::strtoul(argv[2], nullptr, 10);
    if (handle == 0 || !Detach()) return 1;

    Database database;
    Entry entry;
    if (!store.Read(&database) || !OwnEntry(database, static_cast<uint32_t>(handle), &entry)) {
        return 0;
    }
    if (!waiter::SleepUntilLocalTime(entry.start)) return 1;
    if (!ClaimEntry(store, static_cast<uint32_t>(handle), &entry)) return 0;

    std::vector<std::string> args{entry.application};
    if (!entry.arguments.empty()) args.push_back(entry.arguments);
    std::vector<char*> argvOut;
    for (std::string& a : args) argvOut.push_back(a.data());
    argvOut.push_back(nullptr);
    ::execv(entry.application.c_str(), argvOut.data());
    std::perror(entry.application.c_str());
    return 127;
}
