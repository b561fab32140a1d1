/*
 * Opens and reads files only after checking what they are, and prepares folders that must belong
 * to the user. Reading goes through OpenRegularFile, which judges the opened descriptor and, for
 * Owner::Us, asks PrivacyProblem; PrepareOwnFolder puts the same question about a folder. Failures
 * travel as one int, either an errno value or one of the program's own numbers, which ErrorText
 * turns into words.
 */
#include "platform/kernel/OwnFiles.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <set>

namespace kernel {

std::string ErrorText(int error) {
    switch (error) {
        case kNotRegularFile:
            return "not a regular file";
        case kNotOurs:
            return "owned by another user";
        case kWritableByOthers:
            return "writable by other users";
        case kTooLarge:
            return "file too large";
        case kIsFolder:
            return "a folder, not a regular file";
        case kIsFifo:
            return "a FIFO (named pipe), not a regular file";
        case kIsDevice:
            return "a device, not a regular file";
        case kIsSocket:
            return "a socket, not a regular file";
        default:
            return std::strerror(error);
    }
}

int NotRegularFileKind(mode_t mode) {
    static constexpr struct {
        mode_t type;
        int error;
    } kKinds[] = {{S_IFDIR, kIsFolder},
                  {S_IFIFO, kIsFifo},
                  {S_IFCHR, kIsDevice},
                  {S_IFBLK, kIsDevice},
                  {S_IFSOCK, kIsSocket}};
    for (const auto& kind : kKinds) {
        // The type bits form one value and are not separate flags, so they are compared whole: on
        // Linux a block device's bits include those of a folder.
        if ((mode & S_IFMT) == kind.type) return kind.error;
    }
    return kNotRegularFile;
}

namespace {

// Whether nobody but the user belongs to `gid`: no other account has it as its primary group
// and its member list names no one else. Asked once per group and run.
bool PrivateGroupOfUser(gid_t gid) {
    // Guards the map and also the walk through the accounts, whose position is shared by the whole
    // process.
    static std::mutex mutex;
    static std::map<gid_t, bool> known;
    std::lock_guard lock(mutex);
    if (const auto found = known.find(gid); found != known.end()) return found->second;

    const uid_t uid = geteuid();
    std::string userName;
    int members = 0;
    bool onlyUs = true;
    ::setpwent();
    while (const passwd* pw = ::getpwent()) {
        if (pw->pw_uid == uid && userName.empty()) userName = pw->pw_name;
        if (pw->pw_gid != gid) continue;
        ++members;
        // Accounts are compared by user number, so a second name for the same user does no harm.
        onlyUs = onlyUs && pw->pw_uid == uid;
    }
    ::endpwent();
    if (const group* gr = ::getgrgid(gid); gr == nullptr) {
        onlyUs = false;
    } else {
        for (char* const* name = gr->gr_mem; *name; ++name) {
            ++members;
            onlyUs = onlyUs && userName == *name;
        }
    }
    // With no member found the group cannot be confirmed as private. One account with this primary
    // group and an empty member list gives true; a second user with the same primary group gives
    // false.
    return known[gid] = onlyUs && members > 0;
}

}  // namespace

int PrivacyProblem(const struct stat& st) {
    if (st.st_uid != geteuid()) return kNotOurs;
    if (st.st_mode & S_IWOTH) return kWritableByOthers;
    // Mode 0664 passes if the group is private, while 0666 has already failed above. Read
    // permission for others is not looked at.
    if ((st.st_mode & S_IWGRP) && !PrivateGroupOfUser(st.st_gid)) return kWritableByOthers;
    return 0;
}

int OpenRegularFile(const std::string& path, Owner owner, int* error, struct stat* st) {
    struct stat own {};
    if (!st) st = &own;
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        *error = errno;
        return -1;
    }
    *error = ::fstat(fd, st) == 0 ? 0 : errno;
    // The status comes from the open descriptor and not from the path, so it describes the very
    // file that will be read, even if the name is replaced meanwhile.
    if (!*error && !S_ISREG(st->st_mode)) *error = kNotRegularFile;
    if (!*error && owner == Owner::Us) *error = PrivacyProblem(*st);
    // Takes O_NONBLOCK off again, since it was wanted only for the open. The caller gets an
    // ordinary descriptor and must close it.
    if (!*error && ::fcntl(fd, F_SETFL, 0) != 0) *error = errno;
    if (*error) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int ReadRegularFile(const std::string& path, Owner owner, size_t limit, std::string* content,
                    struct stat* st) {
    struct stat own {};
    if (!st) st = &own;
    int error = 0;
    content->clear();
    const int fd = OpenRegularFile(path, owner, &error, st);
    if (fd < 0) return error;
    // Refuses a file already too large before reading anything; the check in the loop counts what
    // really arrives.
    if (static_cast<uint64_t>(st->st_size) > limit) error = kTooLarge;
    char buffer[16384];
    while (!error) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = errno;
        if (n <= 0) break;
        // The file may grow while it is read.
        if (content->size() + static_cast<size_t>(n) > limit) error = kTooLarge;
        if (!error) content->append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    // Drops what was read before the error, so a caller never sees half a file.
    if (error) content->clear();
    return error;
}

int PrepareOwnFolder(const std::string& folder) {
    if (folder.empty() || folder[0] != '/') return ENOENT;
    // Creates the path from the top: "/a/b" makes "/a", then "/a/b". At the last part find gives
    // npos, and substr then takes the whole path.
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return errno;
        if (slash == std::string::npos) break;
    }
    // mkdir also reports EEXIST for a plain file, so the type is checked here. Only the last
    // folder has to be ours; parents may belong to others.
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return errno;
    if (!S_ISDIR(st.st_mode)) return ENOTDIR;
    return PrivacyProblem(st);
}

void TellOnce(const std::string& message) {
    static std::mutex mutex;
    static std::set<std::string> told;
    std::lock_guard lock(mutex);
    // Messages are compared as whole texts, so the same problem with another path is told too.
    if (!told.insert(message).second) return;
    std::fprintf(stderr, "vorlix: %s\n", message.c_str());
}

}  // namespace kernel
