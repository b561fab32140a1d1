#pragma once
// Where the user's calendars are: every .ics file under $XDG_DATA_HOME/vorlix/calendar/ (a
// vdirsyncer or khal folder or an exported calendar may be linked there) and the desktop's local
// personal calendar, $XDG_DATA_HOME/evolution/calendar/system/calendar.ics.
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <ctime>
#include <string>
#include <vector>

namespace pim {

// What tells a changed file from an unchanged one without reading it.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    bool operator==(const FileStamp& other) const;
};

FileStamp StampFromStat(const struct stat& st);

// Whether a file may be read for the user: their own, or one that everybody may read. A
// calendar folder of another user reached through a link is not theirs to show.
bool ReadableAsOwnFile(const struct stat& st);

// Bounds of the search that no real calendar folder reaches: folder levels below a source,
// calendar files taken, and folder entries looked at (a link to a home folder).
constexpr int kMaxCalendarDepth = 16;
constexpr size_t kMaxCalendarFiles = 10000;
constexpr size_t kMaxFolderEntries = 100000;

struct FoundFile {
    std::string path;
    FileStamp stamp;  // of the file the path leads to, when it was found
};

// The two places above; $XDG_DATA_HOME defaults to ~/.local/share.
std::vector<std::string> DefaultCalendarSources();

// The calendar files of `sources`, each a folder (searched recursively, links followed, each
// folder once so that a link loop ends) or a file. Only regular files of the user or readable to
// all count, each once however many links lead to it; folders are taken in name order, never
// one on a pseudo-file system (/proc, /sys, /dev and their kinds). When a bound above ends the
// search, `cutShort` (if given) receives the source it ended in.
std::vector<FoundFile> FindCalendarFiles(const std::vector<std::string>& sources,
                                         std::string* cutShort = nullptr);

}  // namespace pim
