#include "platform/kernel/SingleInstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/kernel/OwnFiles.h"
#include "platform/kernel/XdgFolders.h"

namespace kernel {
namespace {

constexpr char kMessage[] = "activate";

// A file descriptor that closes itself.
class Fd {
  public:
    Fd() = default;
    explicit Fd(int fd) : m_fd(fd) {}
    Fd(Fd&& other) noexcept : m_fd(other.release()) {}
    Fd& operator=(Fd&& other) noexcept {
        reset(other.release());
        return *this;
    }
    ~Fd() { reset(); }
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    int release() {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void reset(int fd = -1) {
        if (m_fd >= 0) close(m_fd);
        m_fd = fd;
    }

  private:
    int m_fd = -1;
};

// A lock file of ours in a folder of ours; the error says why not. A lock that cannot be
// created (a read-only folder) is opened for reading, which serves flock as well.
Fd OpenLockFile(const std::string& path, int* error) {
    Fd fd(open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
    if (!fd.valid() && (errno == EROFS || errno == EACCES))
        fd.reset(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    *error = fd.valid() ? 0 : errno;
    struct stat st {};
    if (fd.valid() && fstat(fd.get(), &st) != 0) *error = errno;
    if (fd.valid() && !*error && !S_ISREG(st.st_mode)) *error = kNotRegularFile;
    if (fd.valid() && !*error) *error = PrivacyProblem(st);
    if (*error) fd.reset();
    return fd;
}

std::string Describe(const std::string& folder) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && folder == std::string(runtime) + "/vorlix")
        return "XDG_RUNTIME_DIR (" + folder + ")";
    return folder;
}

bool SocketAddress(const std::string& path, sockaddr_un* address) {
    std::memset(address, 0, sizeof *address);
    address->sun_family = AF_UNIX;
    if (path.size() >= sizeof address->sun_path) return false;
    std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
    return true;
}

void SendActivate(const std::string& socketPath) {
    sockaddr_un address;
    if (!SocketAddress(socketPath, &address)) return;
    Fd fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd.valid()) return;
    if (connect(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return;
    (void)!write(fd.get(), kMessage, sizeof kMessage - 1);
}

}  // namespace

struct SingleInstance::State {
    std::vector<std::string> folders;
    std::string settingsFolder;
    std::string socketPath;
    Fd lock;
    Fd settingsLock;
    Fd listening;
    Fd wakeRead, wakeWrite;
    std::thread listener;
    std::mutex handlerMutex;
    std::function<void()> handler;

    bool Listen() {
        sockaddr_un address;
        if (!SocketAddress(socketPath, &address)) return false;
        unlink(socketPath.c_str());  // left by a crashed instance; the lock says it is gone
        Fd fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        int pipeFds[2];
        if (!fd.valid() ||
            bind(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(fd.get(), 8) != 0 || pipe2(pipeFds, O_CLOEXEC) != 0) {
            return false;
        }
        wakeRead.reset(pipeFds[0]);
        wakeWrite.reset(pipeFds[1]);
        listening = std::move(fd);
        listener = std::thread([this] { Serve(); });
        return true;
    }

    // Blocks in poll until a start connects or the instance ends.
    void Serve() {
        for (;;) {
            pollfd fds[2] = {{listening.get(), POLLIN, 0}, {wakeRead.get(), POLLIN, 0}};
            if (poll(fds, 2, -1) < 0) {
                if (errno == EINTR) continue;
                return;
            }
            if (fds[1].revents) return;
            if (!(fds[0].revents & POLLIN)) continue;
            Fd client(accept4(listening.get(), nullptr, nullptr, SOCK_CLOEXEC));
            if (!client.valid()) continue;
            // A start that connects and says nothing must not hold the listener for long.
            const timeval patience{1, 0};
            setsockopt(client.get(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
            char message[sizeof kMessage] = {};
            const ssize_t n = read(client.get(), message, sizeof message - 1);
            if (n != static_cast<ssize_t>(sizeof kMessage - 1) ||
                std::memcmp(message, kMessage, sizeof kMessage - 1) != 0) {
                continue;
            }
            std::lock_guard lock(handlerMutex);
            if (handler) handler();
        }
    }

    ~State() {
        if (listener.joinable()) {
            (void)!write(wakeWrite.get(), "x", 1);
            listener.join();
            unlink(socketPath.c_str());
        }
    }
};

SingleInstance::SingleInstance(std::string folder, std::string settingsFolder)
    : m_state(std::make_unique<State>()) {
    if (folder.empty()) {
        m_state->folders = CandidateFolders();
        m_state->settingsFolder = ProgramFolder(XdgFolder::Config);
    } else {
        m_state->folders = {std::move(folder)};
        m_state->settingsFolder = std::move(settingsFolder);
    }
}

SingleInstance::~SingleInstance() = default;

std::vector<std::string> SingleInstance::CandidateFolders() {
    std::vector<std::string> folders;
    for (XdgFolder kind : {XdgFolder::Runtime, XdgFolder::State}) {
        if (std::string folder = ProgramFolder(kind); !folder.empty()) folders.push_back(folder);
    }
    return folders;
}

bool SingleInstance::Acquire() {
    State& s = *m_state;
    if (s.lock.valid()) return true;
    bool locked = false;
    for (size_t i = 0; i < s.folders.size() && !locked; ++i) {
        const std::string& folder = s.folders[i];
        int error = PrepareOwnFolder(folder);
        // Held while an instance sets up its socket, so a start that loses the lock below only
        // connects once the winner listens.
        Fd setup = error ? Fd() : OpenLockFile(folder + "/setup.lock", &error);
        Fd lock = error ? Fd() : OpenLockFile(folder + "/vorlix.lock", &error);
        if (error) {
            const bool last = i + 1 == s.folders.size();
            TellOnce(Describe(folder) + " cannot hold the instance lock (" + ErrorText(error) +
                     "); " +
                     (last ? "no other folder is left" : "using " + s.folders[i + 1] + " instead"));
            continue;
        }
        while (flock(setup.get(), LOCK_EX) != 0 && errno == EINTR) {
        }
        if (flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
            SendActivate(folder + "/vorlix.sock");
            return false;
        }
        s.lock = std::move(lock);
        s.socketPath = folder + "/vorlix.sock";
        s.Listen();  // without a socket it still is the one instance; it just cannot be called
        locked = true;
    }
    if (!locked && s.folders.empty()) TellOnce("no folder can hold the instance lock");
    // Without any lock folder the settings lock alone keeps the instance single.
    return LockSettings();
}

// Instances started with different runtime folders still share the settings file: a lock
// beside it keeps a second one from running on it.
bool SingleInstance::LockSettings() {
    State& s = *m_state;
    if (s.settingsLock.valid() || s.settingsFolder.empty()) return true;
    int error = PrepareOwnFolder(s.settingsFolder);
    Fd lock = error ? Fd() : OpenLockFile(s.settingsFolder + "/instance.lock", &error);
    if (error) return true;  // the settings cannot be used either; the key's messages say so
    if (flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        TellOnce("another Vorlix runs on the settings in " + s.settingsFolder +
                 " (started with another XDG_RUNTIME_DIR); not starting a second one");
        return false;
    }
    s.settingsLock = std::move(lock);
    return true;
}

bool SingleInstance::Running(const std::vector<std::string>& folders) {
    for (const std::string& folder : folders) {
        // Only an instance's own files are looked at; none is made here.
        Fd lock(open((folder + "/vorlix.lock").c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        if (!lock.valid()) continue;
        // A start in progress waits on the setup lock meanwhile, so the lock's brief test
        // below never makes it believe that another instance runs.
        Fd setup(open((folder + "/setup.lock").c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        if (setup.valid()) {
            while (flock(setup.get(), LOCK_EX) != 0 && errno == EINTR) {
            }
        }
        const bool held = flock(lock.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        lock.reset();  // before the setup lock goes
        if (held) return true;
    }
    return false;
}

void SingleInstance::SetActivateHandler(std::function<void()> handler) {
    std::lock_guard lock(m_state->handlerMutex);
    m_state->handler = std::move(handler);
}

}  // namespace kernel
