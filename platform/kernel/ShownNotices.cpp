/*
 * Keeps posted notices in a small text file, one line per notice: the id, a tab, the summary.
 * Recording and taking both go through Change, which locks the file, parses it, lets a callback
 * edit the records and writes the result back. Summaries pass through OneLine before they are
 * stored or compared, so both sides match on the same text.
 */
#include "platform/kernel/ShownNotices.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <utility>

#include "platform/kernel/NotificationStore.h"

namespace kernel::notify {
namespace {

using Records = std::vector<std::pair<uint32_t, std::string>>;

// Empty when no folder is given and the state folder is unknown; callers then do nothing.
std::string FilePath(const std::string& folder) {
    const std::string dir = folder.empty() ? notification::StateFolder() : folder;
    return dir.empty() ? std::string() : dir + "/desktop-notices";
}

Records Parse(const std::string& text) {
    Records records;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        const unsigned long id = std::strtoul(line.substr(0, tab).c_str(), nullptr, 10);
        // Text without a leading number parses as 0, which TakeShownNotice returns for "none".
        // Skipped lines vanish at the next rewrite.
        if (id == 0 || id > UINT32_MAX) continue;
        records.emplace_back(static_cast<uint32_t>(id), line.substr(tab + 1));
    }
    return records;
}

// Runs `change` on the records under the file's lock and writes them back. A file that is not
// ours (a link, another owner's) is left alone.
void Change(const std::string& folder, const std::function<void(Records&)>& change) {
    const std::string path = FilePath(folder);
    if (path.empty()) return;
    // Only the default folder is created; a given one must exist, or the open below fails.
    if (folder.empty()) ::mkdir(notification::StateFolder().c_str(), 0700);
    const int fd =
        ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid() ||
        ::flock(fd, LOCK_EX) != 0) {
        ::close(fd);
        return;
    }
    // Read only once the lock is held, so another process's change is not overwritten with older
    // records.
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    Records records = Parse(text);
    change(records);
    std::string out;
    for (const auto& [id, summary] : records) out += std::to_string(id) + "\t" + summary + "\n";
    // The reads moved the file position to the end, so the write names offset 0; a plain write
    // would leave a gap of zero bytes.
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, out.data(), out.size(), 0);
    ::close(fd);
}

// Summaries are one line each.
std::string OneLine(std::string text) {
    // A newline would split one record into two lines.
    for (char& c : text)
        if (c == '\n' || c == '\t') c = ' ';
    return text;
}

}  // namespace

void RecordShownNotice(uint32_t id, const std::string& summary, const std::string& folder) {
    const std::string line = OneLine(summary);
    Change(folder, [&](Records& records) {
        // One record per summary: after ids 7 and 9 for the same text, only 9 remains.
        std::erase_if(records, [&](const auto& r) { return r.second == line; });
        records.emplace_back(id, line);
    });
}

uint32_t TakeShownNotice(const std::string& summary, const std::string& folder) {
    const std::string line = OneLine(summary);
    uint32_t id = 0;
    // Nothing to take: no file is made for it.
    struct stat st {};
    const std::string path = FilePath(folder);
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || st.st_size == 0) return 0;
    // The size was read without the lock, so the record may be gone by now; the id then stays 0.
    Change(folder, [&](Records& records) {
        for (const auto& r : records)
            if (r.second == line) id = r.first;
        std::erase_if(records, [&](const auto& r) { return r.second == line; });
    });
    return id;
}

std::vector<uint32_t> TakeAllShownNotices(const std::string& folder) {
    std::vector<uint32_t> ids;
    struct stat st {};
    const std::string path = FilePath(folder);
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || st.st_size == 0) return ids;
    Change(folder, [&](Records& records) {
        for (const auto& r : records) ids.push_back(r.first);
        records.clear();
    });
    return ids;
}

}  // namespace kernel::notify
