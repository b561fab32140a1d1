#include "platform/kernel/RegistryFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace kernel::registry {
namespace {

int ErrnoOr(int result) {
    return result == 0 ? 0 : errno;
}

FileIdentity IdentityOf(const struct stat& st) {
    return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
            static_cast<uint64_t>(st.st_size),
            static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

std::atomic<FileSystem*> g_installed{nullptr};

}  // namespace

int FileSystem::ReadFile(const std::string& path, std::string* content, FileIdentity* id) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat st {};
    int error = fstat(fd, &st) == 0 ? 0 : errno;
    if (!error && !S_ISREG(st.st_mode)) error = EISDIR;
    content->clear();
    char buffer[16384];
    while (!error) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = errno;
        if (n <= 0) break;
        content->append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    if (!error) *id = IdentityOf(st);
    return error;
}

int FileSystem::Identify(const std::string& path, FileIdentity* id) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return errno;
    *id = IdentityOf(st);
    return 0;
}

int FileSystem::PrepareFolder(const std::string& folder) {
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return errno;
        if (slash == std::string::npos) break;
    }
    struct stat st {};
    if (stat(folder.c_str(), &st) != 0) return errno;
    return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

int FileSystem::CreateExclusive(const std::string& path, int* fd) {
    *fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    return *fd < 0 ? errno : 0;
}

int FileSystem::Write(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return 0;
}

int FileSystem::Sync(int fd) {
    return ErrnoOr(fsync(fd));
}

int FileSystem::Close(int fd) {
    return ErrnoOr(close(fd));
}

int FileSystem::Rename(const std::string& from, const std::string& to) {
    return ErrnoOr(rename(from.c_str(), to.c_str()));
}

int FileSystem::SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int error = ErrnoOr(fsync(fd));
    close(fd);
    return error;
}

int FileSystem::Remove(const std::string& path) {
    return ErrnoOr(unlink(path.c_str()));
}

std::vector<std::string> FileSystem::List(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return names;
    while (const dirent* entry = readdir(dir)) names.emplace_back(entry->d_name);
    closedir(dir);
    return names;
}

FileSystem& CurrentFileSystem() {
    static FileSystem real;
    FileSystem* installed = g_installed.load(std::memory_order_acquire);
    return installed ? *installed : real;
}

void InstallFileSystem(FileSystem* fs) {
    g_installed.store(fs, std::memory_order_release);
}

int ReplaceFileAtomically(const std::string& path, const std::string& content) {
    static std::atomic<unsigned> counter{0};
    FileSystem& fs = CurrentFileSystem();
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string temp =
        path + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++);

    int fd = -1;
    if (const int error = fs.CreateExclusive(temp, &fd)) return error;
    int error = fs.Write(fd, content.data(), content.size());
    if (!error) error = fs.Sync(fd);
    // A failed close can report a failed write-back, so it counts like the write.
    const int closeError = fs.Close(fd);
    if (!error) error = closeError;
    if (!error) error = fs.Rename(temp, path);
    if (error) {
        fs.Remove(temp);
        return error;
    }
    return fs.SyncFolder(folder);
}

}  // namespace kernel::registry
