#include "platform/kernel/RegistryFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "platform/kernel/OwnFiles.h"

namespace kernel::registry {
namespace {

int ErrnoOr(int result) {
    return result == 0 ? 0 : errno;
}

// The time is one number of nanoseconds: 2 s and 5 ns give 2000000005. A file replaced by a rename
// also shows by its inode, even if size and time agree.
FileIdentity IdentityOf(const struct stat& st) {
    return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
            static_cast<uint64_t>(st.st_size),
            static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

std::atomic<FileSystem*> g_installed{nullptr};

// "/x/y" gives "/x", "/y" gives "/" and "y" gives ".".
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// A temporary file's name is the target's, cut to leave room for ".tmp-<pid>-<n>" within the
// longest name a folder takes, so that a save never fails for a long name.
constexpr size_t kNameMax = 255;
constexpr size_t kSuffixMax = sizeof(".tmp-4294967295-4294967295") - 1;

std::string TemporaryPrefix(const std::string& file) {
    const size_t slash = file.rfind('/');
    std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    if (name.size() > kNameMax - kSuffixMax) {
        size_t cut = kNameMax - kSuffixMax;
        // Never inside a UTF-8 character.
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        name.resize(cut);
    }
    return name + ".tmp-";
}

// Whether the process that made a temporary file of ours is gone (its pid is in the name).
bool MakerIsGone(std::string_view suffix) {
    const size_t dash = suffix.find('-');
    const std::string digits(suffix.substr(0, dash));
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return false;
    const long pid = std::strtol(digits.c_str(), nullptr, 10);
    // Signal 0 tests for the process without sending anything. Only ESRCH means it is gone; EPERM
    // means it lives under another user, and its file is kept.
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace

int FileSystem::ReadFile(const std::string& path, std::string* content, FileIdentity* id) {
    struct stat st {};
    const int error = ReadRegularFile(path, Owner::Us, kMaxStoreBytes, content, &st);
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
    return PrepareOwnFolder(folder);
}

int FileSystem::Inspect(const std::string& path, struct stat* st) {
    return ErrnoOr(stat(path.c_str(), st));
}

void FileSystem::KeepAttributes(int fd, const struct stat& replaced) {
    fchmod(fd, replaced.st_mode & 07777);
    // Another owner only root may give; a group of the user's own, the user too.
    if (fchown(fd, replaced.st_uid, replaced.st_gid) != 0) {
        if (fchown(fd, static_cast<uid_t>(-1), replaced.st_gid) == 0) {
            fchmod(fd, replaced.st_mode & 07777);  // a change of group clears set-id bits
        }
    } else {
        fchmod(fd, replaced.st_mode & 07777);
    }
}

int FileSystem::CreateExclusive(const std::string& path, int* fd) {
    *fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    return *fd < 0 ? errno : 0;
}

int FileSystem::Write(int fd, const char* data, size_t size) {
    // write may take just a part, so the loop goes on from where it stopped. An interrupted call
    // is repeated, and a result of 0 becomes EIO because repeating it might never end.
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
    // The errno of fsync is taken before close can overwrite it.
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
    // Pairs with the release store in InstallFileSystem, so the installed object is seen fully set
    // up.
    FileSystem* installed = g_installed.load(std::memory_order_acquire);
    return installed ? *installed : real;
}

void InstallFileSystem(FileSystem* fs) {
    g_installed.store(fs, std::memory_order_release);
}

std::string WriteTarget(const std::string& path) {
    std::string target = path;
    // A symbolic link (a settings file kept in a dotfiles folder) is written through: the file it
    // names is replaced, beside itself, and the link stays. Links of links are followed too.
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st {};
        // A path that does not exist yet is returned as it stands, so a first save can create it.
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return target;
        // One byte more than the reported length: a result that fills the buffer may be cut off
        // and is not used. Some file systems report 0 for a link, hence the 4096.
        std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
        if (n <= 0 || static_cast<size_t>(n) >= link.size()) return target;
        link.resize(static_cast<size_t>(n));
        // A relative link counts from the folder that holds it: /a/b linking to c/d leads to
        // /a/c/d.
        target = link[0] == '/' ? link : FolderOf(target) + "/" + link;
    }
    return target;
}

int ReplaceProblem(const std::string& path, bool* exists) {
    struct stat st {};
    *exists = ::lstat(path.c_str(), &st) == 0;
    const int error = CurrentFileSystem().Inspect(WriteTarget(path), &st);
    if (error == ENOENT) return 0;  // nothing, or a link to nothing: the save makes the file
    if (error) return error;
    if (!S_ISREG(st.st_mode)) return NotRegularFileKind(st.st_mode);
    // A file without any write permission is read-only on purpose, even to root.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return EACCES;
    return ::access(WriteTarget(path).c_str(), W_OK) == 0 ? 0 : errno;
}

int ReplaceFileAtomically(const std::string& path, const std::string& content) {
    static std::atomic<unsigned> counter{0};
    FileSystem& fs = CurrentFileSystem();
    const std::string target = WriteTarget(path);
    const std::string folder = FolderOf(target);
    bool exists = false;
    if (const int error = ReplaceProblem(target, &exists)) return error;
    struct stat replaced {};
    const bool replacing = exists && fs.Inspect(target, &replaced) == 0;
    const std::string temp = folder + "/" + TemporaryPrefix(target) + std::to_string(getpid()) +
                             "-" + std::to_string(counter++);

    int fd = -1;
    if (const int error = fs.CreateExclusive(temp, &fd)) return error;
    if (replacing) fs.KeepAttributes(fd, replaced);
    int error = fs.Write(fd, content.data(), content.size());
    if (!error) error = fs.Sync(fd);
    // A failed close can report a failed write-back, so it counts like the write.
    const int closeError = fs.Close(fd);
    if (!error) error = closeError;
    if (!error) error = fs.Rename(temp, target);
    if (error) {
        fs.Remove(temp);
        return error;
    }
    return fs.SyncFolder(folder);
}

void RemoveStaleTemporaryFiles(const std::string& path) {
    FileSystem& fs = CurrentFileSystem();
    for (const std::string& file : {path, WriteTarget(path)}) {
        const std::string folder = FolderOf(file);
        const std::string prefix = TemporaryPrefix(file);
        for (const std::string& name : fs.List(folder)) {
            if (name.starts_with(prefix) &&
                MakerIsGone(std::string_view(name).substr(prefix.size())))
                fs.Remove(folder + "/" + name);
        }
    }
}

}  // namespace kernel::registry
