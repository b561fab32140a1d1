/*
 * Collects calendar files from a list of sources. Visit() and Walk() call each other to go down a
 * folder tree, and one Search object carries the sets of folders and files already seen across the
 * sources. Both are known by device and inode, so when several paths lead to one file, the first
 * path visited is the one reported.
 */
#include "platform/pim/CalendarFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <strings.h>
#include <algorithm>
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

bool HasIcsExtension(const std::string& name) {
    // The name needs more than four characters, so a file called just ".ics" is left out, while
    // "a.ICS" passes.
    return name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".ics") == 0;
}

class Search {
  public:
    std::vector<FoundFile> found;

    // `at` is an open folder that `name` is relative to, or AT_FDCWD for a path.
    void Visit(int at, const std::string& name, const std::string& path, bool named) {
        struct stat st {};
        if (fstatat(at, name.c_str(), &st, 0) != 0) return;
        if (S_ISDIR(st.st_mode)) {
            // The folder is marked before it is entered, so a link inside it that leads back finds
            // the mark and stops.
            if (m_folders.insert({st.st_dev, st.st_ino}).second) Walk(path);
        } else if (S_ISREG(st.st_mode) && (named || HasIcsExtension(name))) {
            if (m_files.insert({st.st_dev, st.st_ino}).second)
                found.push_back({path, StampFromStat(st)});
        }
    }

  private:
    void Walk(const std::string& folder) {
        std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
        if (!dir) return;
        std::vector<std::string> names;
        while (const dirent* entry = readdir(dir.get())) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        // readdir gives no fixed order; sorting makes the order of the results, and which of two
        // links wins, repeatable.
        std::sort(names.begin(), names.end());
        for (const std::string& name : names)
            Visit(dirfd(dir.get()), name, folder + "/" + name, false);
    }

    std::set<FileId> m_folders;
    std::set<FileId> m_files;
};

}  // namespace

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

std::vector<std::string> DefaultCalendarSources() {
    const std::string data = kernel::BaseFolder(kernel::XdgFolder::Data);
    if (data.empty()) return {};
    return {data + "/vorlix/calendar", data + "/evolution/calendar/system/calendar.ics"};
}

std::vector<FoundFile> FindCalendarFiles(const std::vector<std::string>& sources) {
    Search search;
    // A file that is itself named as a source is taken whatever its extension.
    for (const std::string& source : sources) search.Visit(AT_FDCWD, source, source, true);
    return std::move(search.found);
}

}  // namespace pim
