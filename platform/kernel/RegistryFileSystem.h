#pragma once
// The file operations the registry store makes, each one a step that a test can fail: the
// store is proven crash-safe by failing it at every step in turn.
#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kernel::registry {

// What tells a changed file from the one last read.
struct FileIdentity {
    uint64_t device = 0, inode = 0, size = 0;
    int64_t modifiedNs = 0;
    bool operator==(const FileIdentity&) const = default;
};

// Every call returns 0 or an errno value.
class FileSystem {
  public:
    virtual ~FileSystem() = default;
    // Only a regular file of ours, of at most kMaxStoreBytes (kernel::kTooLarge beyond).
    virtual int ReadFile(const std::string& path, std::string* content, FileIdentity* id);
    virtual int Identify(const std::string& path, FileIdentity* id);
    // Creates the folder and its parents; fails when that fails, the path is not a folder, or
    // the folder is not ours (kernel::kNotOurs).
    virtual int PrepareFolder(const std::string& folder);
    // What stands at `path` (symbolic links followed): 0 with its status, or an errno value.
    virtual int Inspect(const std::string& path, struct stat* st);
    virtual int CreateExclusive(const std::string& path, int* fd);
    // Gives the new file the mode, and where the process may, the owner and group of the file
    // it replaces.
    virtual void KeepAttributes(int fd, const struct stat& replaced);
    virtual int Write(int fd, const char* data, size_t size);
    virtual int Sync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const std::string& from, const std::string& to);
    virtual int SyncFolder(const std::string& folder);
    virtual int Remove(const std::string& path);
    virtual std::vector<std::string> List(const std::string& folder);
};

// A settings file beyond this size is refused as damaged (reading it would take far too long).
constexpr size_t kMaxStoreBytes = 16 * 1024 * 1024;

// The real one; tests install another (nullptr restores it). Not owned.
FileSystem& CurrentFileSystem();
void InstallFileSystem(FileSystem* fs);

// Replaces `path` by `content` so that a crash at any moment leaves the old or the new file:
// a temporary file in the same folder, synced, renamed over `path`, then the folder synced.
// On an error before the rename the old file stays and the temporary file is removed.
// A symbolic link at `path` is written through: its target is replaced and the link stays.
// The new file keeps the old one's mode (and owner and group where the process may set them).
// Only a regular file is replaced (kernel::kNotRegularFile otherwise), and only one the user may
// write (EACCES for a read-only file, as an editor refuses it).
int ReplaceFileAtomically(const std::string& path, const std::string& content);

// Why ReplaceFileAtomically would refuse to replace what stands at `path`, or 0 (also when
// nothing does). *exists tells whether anything stands there.
int ReplaceProblem(const std::string& path, bool* exists);

// The file that a write of `path` replaces: `path`, or the file its symbolic links lead to.
std::string WriteTarget(const std::string& path);

// Removes the temporary files "<name>.tmp-<pid>-<n>" of processes that are gone (killed during a
// save), beside `path` and beside the file it links to. A long name is cut in the temporary
// file's name, so that every name the folder takes can be saved.
void RemoveStaleTemporaryFiles(const std::string& path);

}  // namespace kernel::registry
