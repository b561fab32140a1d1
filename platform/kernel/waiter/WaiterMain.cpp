// vorlix-waiter <database> <application>: serves every entry of `application` in the
// notification database. It detaches, takes the lock that makes it the only waiter of its
// application, and then sleeps until the earliest entry is due, takes the due entries out of the
// database and starts the application (with the entry's argument) once for them. A change of the
// database wakes it to look again; it ends when no entry of its application is left.
//
// vorlix-waiter --login: the same for the user's own database and the program installed with
// this waiter, started by the desktop at login. Entries whose time passed while the machine was
// off fall due at once. With no entry on file it ends at once and touches nothing.
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <dirent.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/kernel/DBusConnection.h"
#include "platform/kernel/DesktopNotify.h"
#include "platform/kernel/NotificationStore.h"
#include "platform/kernel/ScheduledWaiter.h"
#include "platform/kernel/ShownNotices.h"
#include "platform/kernel/SingleInstance.h"
#include "platform/kernel/waiter/LocalTimeAlarm.h"
#include "platform/kernel/waiter/LoginCharge.h"

extern char** environ;

namespace {

using kernel::notification::Database;
using kernel::notification::Entry;
using kernel::notification::NotificationStore;

// The program tests' waiter (vorlix-test-waiter) holds its place and ends as this one does, but
// their entries lie on a fake clock, which the real one reaches some day: it takes nothing out
// and starts nothing.
#ifdef VORLIX_WAITER_STARTS_NOTHING
constexpr bool kStartsNothing = true;
#else
constexpr bool kStartsNothing = false;
#endif

class Fd {
  public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() { reset(); }
    Fd(Fd&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    Fd& operator=(Fd&& other) noexcept {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    int get() const { return m_fd; }
    void reset() {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }

  private:
    int m_fd;
};

// The starter reads our pid from stdout once we hold the lock, and reaps the first process at
// once, so nobody keeps a child. Returns false in the first process.
bool Detach() {
    const pid_t child = ::fork();
    if (child != 0) return false;
    ::setsid();
    // Descriptors of the program that started us are none of our business.
    ::syscall(SYS_close_range, 3U, ~0U, 0U);
    return true;
}

void Answer(long pid) {
    std::printf("%ld\n", pid);
    std::fflush(stdout);
}

// A waiter may outlive its starter by days: it keeps none of the starter's pipes or terminal
// open (a pipe held open keeps whoever reads it waiting).
void LeaveStarter() {
    const int devnull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (devnull >= 0) {
        for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) ::dup2(devnull, fd);
        ::close(devnull);
    }
}

// The lock that makes this process the one waiter of its application; it holds our pid.
bool TakeLock(const std::string& path, Fd* lock) {
    Fd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.get() < 0 || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return false;
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd.get(), 0) != 0 ||
        ::pwrite(fd.get(), pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        return false;
    }
    *lock = std::move(fd);
    return true;
}

int64_t EpochOf(const SYSTEMTIME& local) {
    return waiter::LocalTimeToEpochSeconds(local) * 1000 + local.wMilliseconds % 1000;
}

int64_t NowMs() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

struct Turn {
    bool failed = false;
    bool nothingLeft = false;
    std::vector<Entry> due;
    std::optional<int64_t> nextMs;
};

// Takes the due entries of `application` out of the database and finds the next one. When none
// is left, the lock goes while the database is still locked, so a program that adds an entry
// afterwards sees no waiter and starts a new one.
Turn TakeDueEntries(const NotificationStore& store, const std::string& application, Fd* lock) {
    Turn turn;
    // A cancel that arrives while entries are taken out must not cut the write.
    sigset_t term;
    sigset_t old;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    ::sigprocmask(SIG_BLOCK, &term, &old);
    turn.failed = !store.Update([&](Database& database) {
        const int64_t now = NowMs();
        bool mine = false;
        std::erase_if(database.entries, [&](const Entry& e) {
            if (e.application != application) return false;
            mine = true;
            if (kStartsNothing) return false;
            const int64_t at = EpochOf(e.start);
            if (at < 0) return true;  // a local time that never comes: nothing to start
            if (at > now) {
                if (!turn.nextMs || at < *turn.nextMs) turn.nextMs = at;
                return false;
            }
            turn.due.push_back(e);
            return true;
        });
        if (!mine) {
            turn.nothingLeft = true;
            lock->reset();
        }
        return !turn.due.empty();
    });
    ::sigprocmask(SIG_SETMASK, &old, nullptr);
    return turn;
}

// Starts the application once per distinct argument: a timer's scheduled start and its time
// trigger fall due together, and one start is what the user expects.
void Start(const std::string& application, const std::vector<Entry>& due) {
    std::set<std::string> started;
    for (const Entry& e : due) {
        if (!started.insert(e.arguments).second) continue;
        std::vector<std::string> args{application};
        if (!e.arguments.empty()) args.push_back(e.arguments);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t none;
        sigset_t defaults;
        sigemptyset(&none);
        sigfillset(&defaults);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(
            &attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);
        pid_t pid = 0;
        if (::posix_spawn(&pid, application.c_str(), nullptr, &attributes, argv.data(), environ) !=
            0) {
            std::perror(application.c_str());
        }
        posix_spawnattr_destroy(&attributes);
    }
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Whether a process of ours runs the application's program file.
bool ProgramFileRunning(const std::string& application) {
    DIR* processes = ::opendir("/proc");
    if (processes == nullptr) return false;
    bool running = false;
    while (const dirent* entry = ::readdir(processes)) {
        if (entry->d_name[0] < '1' || entry->d_name[0] > '9') continue;
        const std::string link = std::string("/proc/") + entry->d_name + "/exe";
        char target[4096];
        const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
        if (n <= 0) continue;
        target[n] = '\0';
        if (application == target) {
            running = true;
            break;
        }
    }
    ::closedir(processes);
    return running;
}

// Whether the application runs as the instance of the folders we were started with (it tells the
// user of its alarms itself). A copy running on other folders (another session, its own
// settings) knows nothing of these entries.
bool ApplicationRunning(const std::string& application) {
    return ProgramFileRunning(application) && kernel::SingleInstance::Running();
}

// The due entries' notices, on the desktop, when the application is not running to tell them:
// the user learns of the alarm at once, whatever the application's start takes. The application
// takes each notice over when it posts the same one.
void Tell(const std::string& application, const std::vector<Entry>& due,
          const std::string& stateFolder) {
    std::set<std::string> told;
    std::unique_ptr<kernel::dbus::Connection> bus;
    for (const Entry& e : due) {
        if (e.noticeTitle.empty() || !told.insert(e.noticeTitle).second) continue;
        if (told.size() == 1 && ApplicationRunning(application)) return;
        if (!bus && kernel::dbus::BusAddress(kernel::dbus::Bus::Session).empty()) return;
        if (!bus) bus = kernel::dbus::Connection::Open(kernel::dbus::Bus::Session);
        if (!bus) return;
        kernel::notify::Notice notice;
        notice.summary = e.noticeTitle;
        notice.body = e.noticeText;
        const kernel::dbus::Message call = kernel::notify::NotifyCall(notice);
        if (!call) return;
        constexpr int kAnswerMs = 3000;
        const uint32_t id = kernel::notify::NotifiedId(bus->Call(call, kAnswerMs));
        if (id != 0) kernel::notify::RecordShownNotice(id, e.noticeTitle, stateFolder);
    }
}

// Whether the events name the database: it is only ever replaced (renamed over) or removed.
// Events of the lock files beside it are ours and others' reads, which change nothing.
bool DatabaseChanged(int changes, const std::string& name) {
    alignas(inotify_event) char events[4096];
    bool changed = false;
    for (;;) {
        const ssize_t n = ::read(changes, events, sizeof events);
        if (n <= 0) return changed;
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            if (event->len > 0 && name == event->name) changed = true;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

// Sleeps until `atMs` (or for good without one), a change of the database, or a change of the
// wall clock, whichever comes first.
void Sleep(int timer, int changes, const std::string& name, std::optional<int64_t> atMs) {
    itimerspec when{};
    if (atMs) {
        when.it_value.tv_sec = static_cast<time_t>(*atMs / 1000);
        when.it_value.tv_nsec = static_cast<long>(*atMs % 1000) * 1000000L;
        if (when.it_value.tv_sec == 0 && when.it_value.tv_nsec == 0) when.it_value.tv_nsec = 1;
    }
    ::timerfd_settime(timer, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &when, nullptr);
    for (;;) {
        pollfd fds[2] = {{timer, POLLIN, 0}, {changes, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 && errno != EINTR) return;
        if (fds[0].revents) {
            uint64_t expirations = 0;
            (void)!::read(timer, &expirations, sizeof expirations);  // ECANCELED: clock set
            return;
        }
        if (fds[1].revents && DatabaseChanged(changes, name)) return;
    }
}

// The database and application of the command line, or of the login; nothing to serve when
// neither names one.
std::optional<waiter::Charge> ChargeOf(int argc, char** argv, bool* atLogin) {
    *atLogin = argc == 2 && std::strcmp(argv[1], waiter::kLoginOption) == 0;
    if (*atLogin) return waiter::LoginCharge();
    if (argc != 3 || argv[1][0] != '/' || argv[2][0] != '/') return std::nullopt;
    return waiter::Charge{argv[1], argv[2]};
}

}  // namespace

int main(int argc, char** argv) {
    bool atLogin = false;
    const std::optional<waiter::Charge> charge = ChargeOf(argc, argv, &atLogin);
    if (!charge) {
        if (atLogin) return 0;
        std::fprintf(stderr, "usage: %s <database> <application>\n       %s %s\n", argv[0], argv[0],
                     waiter::kLoginOption);
        return 2;
    }
    const std::string& databasePath = charge->databasePath;
    const std::string& application = charge->application;
    // The session manager's id for this autostarted process is no business of the programs it
    // starts (a toolkit program would register with it as if it were us).
    if (atLogin) ::unsetenv("DESKTOP_AUTOSTART_ID");
    // At login the program's own waiter, or an earlier login's, may serve already.
    if (atLogin && kernel::notification::RunningWaiter(databasePath, application) != 0) return 0;
    if (!Detach()) return 0;
    ::signal(SIGCHLD, SIG_IGN);  // started programs are nobody's children to wait for

    // The program that starts a waiter reads the answer; the desktop that starts one at login
    // reads nothing.
    Fd lock;
    const bool mine =
        TakeLock(kernel::notification::WaiterLockPath(databasePath, application), &lock);
    if (!atLogin) Answer(mine ? ::getpid() : 0);
    LeaveStarter();
    if (!mine) return 0;  // another waiter serves the application
    if (::chdir("/") != 0) return 1;

    // Without CAP_WAKE_ALARM the alarm clock is refused (EPERM); the ordinary wall clock then
    // serves, and the start waits for the machine to wake by other means.
    Fd timer(::timerfd_create(CLOCK_REALTIME_ALARM, TFD_CLOEXEC));
    if (timer.get() < 0) timer = Fd(::timerfd_create(CLOCK_REALTIME, TFD_CLOEXEC));
    Fd changes(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK));
    if (timer.get() < 0 || changes.get() < 0 ||
        ::inotify_add_watch(changes.get(), FolderOf(databasePath).c_str(),
                            IN_MOVED_TO | IN_DELETE) < 0) {
        return 1;
    }

    const NotificationStore store(databasePath);
    const std::string name = databasePath.substr(databasePath.rfind('/') + 1);
    for (;;) {
        Turn turn = TakeDueEntries(store, application, &lock);
        if (turn.failed || turn.nothingLeft) return turn.failed ? 1 : 0;
        Tell(application, turn.due, FolderOf(databasePath));
        Start(application, turn.due);
        if (turn.due.empty()) Sleep(timer.get(), changes.get(), name, turn.nextMs);
    }
}
