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

bool MakeFolders(const std::string& folder) {
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        if (mkdir(folder.substr(0, slash).c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) return true;
    }
}

Fd OpenLockFile(const std::string& path) {
    return Fd(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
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
    std::string folder;
    std::string socketPath;
    Fd lock;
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

SingleInstance::SingleInstance(std::string folder) : m_state(std::make_unique<State>()) {
    m_state->folder = folder.empty() ? DefaultFolder() : std::move(folder);
    m_state->socketPath = m_state->folder + "/vorlix.sock";
}

SingleInstance::~SingleInstance() = default;

std::string SingleInstance::DefaultFolder() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/') {
        return std::string(runtime) + "/vorlix";
    }
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/') {
        return std::string(state) + "/vorlix";
    }
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.local/state/vorlix";
}

bool SingleInstance::Acquire() {
    State& s = *m_state;
    if (s.lock.valid()) return true;
    if (!MakeFolders(s.folder)) return true;

    // Held while an instance sets up its socket, so a start that loses the lock below only
    // connects once the winner listens.
    Fd setup = OpenLockFile(s.folder + "/setup.lock");
    if (!setup.valid()) return true;
    while (flock(setup.get(), LOCK_EX) != 0 && errno == EINTR) {
    }

    Fd lock = OpenLockFile(s.folder + "/vorlix.lock");
    if (!lock.valid()) return true;
    if (flock(lock.get(), LOCK_EX | LOCK_NB) == 0) {
        s.lock = std::move(lock);
        s.Listen();  // without a socket it still is the one instance; it just cannot be called
        return true;
    }
    SendActivate(s.socketPath);
    return false;
}

void SingleInstance::SetActivateHandler(std::function<void()> handler) {
    std::lock_guard lock(m_state->handlerMutex);
    m_state->handler = std::move(handler);
}

}  // namespace kernel
