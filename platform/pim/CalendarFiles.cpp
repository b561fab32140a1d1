#include "platform/pim/CalendarFiles.h"

#include <dirent.h>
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
    return name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".ics") == 0;
}

class Search {
  public:
    std::vector<std::string> found;

    void Visit(const std::string& path, bool named) {
        struct stat st {};
        if (stat(path.c_str(), &st) != 0) return;
        if (S_ISDIR(st.st_mode)) {
            if (m_folders.insert({st.st_dev, st.st_ino}).second) Walk(path);
        } else if (S_ISREG(st.st_mode) && (named || HasIcsExtension(path))) {
            if (m_files.insert({st.st_dev, st.st_ino}).second) found.push_back(path);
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
        dir.reset();
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) Visit(folder + "/" + name, false);
    }

    std::set<FileId> m_folders;
    std::set<FileId> m_files;
};

}  // namespace

std::vector<std::string> DefaultCalendarSources() {
    const std::string data = kernel::BaseFolder(kernel::XdgFolder::Data);
    if (data.empty()) return {};
    return {data + "/vorlix/calendar", data + "/evolution/calendar/system/calendar.ics"};
}

std::vector<std::string> FindCalendarFiles(const std::vector<std::string>& sources) {
    Search search;
    for (const std::string& source : sources) search.Visit(source, true);
    return std::move(search.found);
}

}  // namespace pim
