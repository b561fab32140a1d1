/*
 * Finds the calendar files under a list of sources and gives each a stamp by which a change shows.
 * FindCalendarFiles passes every source to one Search, whose Visit judges a single entry and whose
 * Walk lists a folder and hands its entries back to Visit. The folders and files already seen, the
 * count of entries and the cut flag are shared by all sources, so a file reached from two of them
 * is listed once and the bounds hold for the search as a whole.
 */
#include "platform/pim/CalendarFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <strings.h>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <set>
#include <utility>

#include "platform/kernel/XdgFolders.h"

namespace pim {
namespace {

using FileId = std::pair<dev_t, ino_t>;

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

// A name must have something before the extension: "a.ICS" counts, a bare ".ics" does not.
bool HasIcsExtension(const std::string& name) {
    return name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".ics") == 0;
}

// File systems that show the kernel's or other processes' state rather than files: a link
// into them would lead through /proc/*/root into the whole machine.
constexpr unsigned long kPseudoFileSystems[] = {PROC_SUPER_MAGIC,
                                                SYSFS_MAGIC,
                                                DEVPTS_SUPER_MAGIC,
                                                DEBUGFS_MAGIC,
                                                TRACEFS_MAGIC,
                                                SECURITYFS_MAGIC,
                                                CGROUP_SUPER_MAGIC,
                                                CGROUP2_SUPER_MAGIC,
                                                PSTOREFS_MAGIC,
                                                BPF_FS_MAGIC,
                                                EFIVARFS_MAGIC,
                                                SELINUX_MAGIC,
                                                SMACK_MAGIC,
                                                BINFMTFS_MAGIC,
                                                NSFS_MAGIC,
                                                0x19800202 /* mqueue */,
                                                0x62656570 /* configfs */,
                                                0x65735543 /* fusectl */,
                                                0x0187 /* autofs */};

// /dev is a tmpfs by its type, so the places count as well as the types.
constexpr const char* kPseudoFolders[] = {"/proc", "/sys", "/dev"};

// Links are resolved first, so a folder is judged by where it really is. A path that cannot be
// resolved counts as a pseudo folder and is not searched.
bool InPseudoFolder(const std::string& path) {
    std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
    if (!real) return true;
    const std::string resolved = real.get();
    for (const char* folder : kPseudoFolders) {
        const std::string f = folder;
        // The slash takes part in the comparison: "/dev/shm" matches, "/devel" does not, as its
        // first five characters are "/deve" and not "/dev/".
        if (resolved == f || resolved.compare(0, f.size() + 1, f + "/") == 0) return true;
    }
    return false;
}

bool OnPseudoFileSystem(int folderFd) {
    struct statfs fs {};
    // A folder whose type cannot be told is left out as well.
    if (fstatfs(folderFd, &fs) != 0) return true;
    const auto type = static_cast<unsigned long>(fs.f_type);
    return std::find(std::begin(kPseudoFileSystems), std::end(kPseudoFileSystems), type) !=
           std::end(kPseudoFileSystems);
}

class Search {
  public:
    std::vector<FoundFile> found;

    // `at` is an open folder that `name` is relative to, or AT_FDCWD for a path.
    void Visit(int at, const std::string& name, const std::string& path, bool named, int depth) {
        if (m_cut) return;
        // Entries that lead nowhere count too. Exactly kMaxFolderEntries are looked at; the next
        // one ends the search.
        if (m_looked == kMaxFolderEntries) {
            m_cut = true;
            return;
        }
        ++m_looked;
        struct stat st {};
        // Without flags the call follows links, so the type, owner and identity below are those of
        // the target.
        if (fstatat(at, name.c_str(), &st, 0) != 0) return;
        if (S_ISDIR(st.st_mode)) {
            // A source has depth 0 and its entries depth 1, so a folder at depth 16 is not opened.
            // The depth is tested before the insert: a folder met too deep is not marked as seen
            // and can still be walked when a shorter way leads to it.
            if (depth < kMaxCalendarDepth && m_folders.insert({st.st_dev, st.st_ino}).second)
                Walk(path, depth + 1);
        } else if (S_ISREG(st.st_mode) && (named || HasIcsExtension(name)) &&
                   ReadableAsOwnFile(st)) {
            // Only a further matching file sets the flag, so a search that finds exactly
            // kMaxCalendarFiles is not cut.
            if (found.size() == kMaxCalendarFiles) {
                m_cut = true;
            } else if (m_files.insert({st.st_dev, st.st_ino}).second) {
                found.push_back({path, StampFromStat(st)});
            }
        }
    }

    // Whether a bound ended the search before everything was looked at.
    bool Cut() const { return m_cut; }

  private:
    void Walk(const std::string& folder, int depth) {
        // The place is judged by the path before the folder is opened; the file system type needs
        // the open folder.
        if (InPseudoFolder(folder)) return;
        std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
        if (!dir || OnPseudoFileSystem(dirfd(dir.get()))) return;
        std::vector<std::string> names;
        while (const dirent* entry = readdir(dir.get())) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
            // One name too many is enough: Visit's own count runs out before these names do and
            // marks the search as cut.
            if (names.size() > kMaxFolderEntries) break;
        }
        // readdir promises no order; sorting also fixes which files a cut search returns.
        std::sort(names.begin(), names.end());
        // The folder stays open while its entries are visited, since they are looked up relative
        // to it, so up to kMaxCalendarDepth folders are open at once.
        for (const std::string& name : names)
            Visit(dirfd(dir.get()), name, folder + "/" + name, false, depth);
    }

    std::set<FileId> m_folders;
    std::set<FileId> m_files;
    size_t m_looked = 0;
    bool m_cut = false;
};

}  // namespace

// The inode shows a file replaced by another of the same size, the nanoseconds a rewrite within
// the same second where the file system records them.
bool FileStamp::operator==(const FileStamp& o) const {
    return device == o.device && inode == o.inode && size == o.size &&
           modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
}

FileStamp StampFromStat(const struct stat& st) {
    FileStamp stamp;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.modified = st.st_mtim;
    return stamp;
}

// Access through a group does not count: another user's file with mode 0640 is refused, one with
// 0644 passes.
bool ReadableAsOwnFile(const struct stat& st) {
    return st.st_uid == geteuid() || (st.st_mode & S_IROTH) != 0;
}

std::vector<std::string> DefaultCalendarSources() {
    const std::string data = kernel::BaseFolder(kernel::XdgFolder::Data);
    // Without a data folder the paths below would start at the root of the file system.
    if (data.empty()) return {};
    return {data + "/vorlix/calendar", data + "/evolution/calendar/system/calendar.ics"};
}

std::vector<FoundFile> FindCalendarFiles(const std::vector<std::string>& sources,
                                         std::string* cutShort) {
    Search search;
    for (const std::string& source : sources) {
        search.Visit(AT_FDCWD, source, source, true, 0);
        if (search.Cut()) {
            // The files found up to the cut are still returned.
            if (cutShort) *cutShort = source;
            break;
        }
    }
    // A member is not moved out by a plain return, so the move is spelled out.
    return std::move(search.found);
}

}  // namespace pim
