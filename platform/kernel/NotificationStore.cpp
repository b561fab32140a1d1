/*
 * Keeps notification entries in a text file shared between processes. Read and Update first lock a
 * neighbouring lock file, then load the text and parse it into a Database. Update hands that
 * Database to the caller's function and, when told to, formats it whole again and renames the new
 * file over the old one. The lock is held from before the load until after the rename, so another
 * process taking it cannot write in between. A cache of the last text, one per process, spares
 * parsing it again.
 */
#include "platform/kernel/NotificationStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sstream>

#include "platform/kernel/NotificationText.h"
#include "platform/kernel/OwnFiles.h"
#include "platform/kernel/RegistryFileSystem.h"
#include "platform/kernel/XdgFolders.h"

namespace kernel::notification {
namespace {

constexpr const char* kHeader = "vorlix-notifications 1";

class UniqueFd {
  public:
    explicit UniqueFd(int fd = -1) : m_fd(fd) {}
    ~UniqueFd() {
        if (m_fd >= 0) ::close(m_fd);
    }
    UniqueFd(UniqueFd&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    UniqueFd& operator=(UniqueFd&&) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Closes now and reports the result (a deferred write error shows here).
    bool Close() {
        // The member is cleared before the close, so the destructor cannot close the same number
        // again after it may have been reused. With nothing open this counts as success.
        int fd = m_fd;
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

  private:
    int m_fd;
};

// The database decides which program runs when: it may only sit in a folder of ours.
constexpr size_t kMaxDatabaseBytes = 16 * 1024 * 1024;

// The result is false in every case, so a caller can report the problem and fail in one
// expression, as ReadFile does.
bool Refused(const std::string& path, int error) {
    TellOnce("cannot use " + path + " for scheduled starts: " + ErrorText(error));
    return false;
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    // "/a/b.db" gives "/a", "/b.db" gives "/" and "b.db" gives ".".
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// The lock lives in a file of its own: the database file is replaced by rename, so a lock on it
// would be a lock on a file that no longer has the name.
UniqueFd LockDatabase(const std::string& path, int operation) {
    const std::string folder = FolderOf(path);
    if (const int error = PrepareOwnFolder(folder)) {
        Refused(folder, error);
        return UniqueFd();
    }
    const std::string lockPath = path + ".lock";
    UniqueFd fd(
        ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
    struct stat st {};
    if (!fd.valid() || ::fstat(fd.get(), &st) != 0) return UniqueFd();
    if (const int problem = S_ISREG(st.st_mode) ? PrivacyProblem(st) : kNotRegularFile) {
        Refused(lockPath, problem);
        return UniqueFd();
    }
    // Without LOCK_NB this waits until the other holders are done; O_NONBLOCK above only concerns
    // the open. A signal can interrupt the wait, which then starts again.
    while (::flock(fd.get(), operation) != 0) {
        if (errno != EINTR) return UniqueFd();
    }
    return fd;
}

std::string FormatTime(const SYSTEMTIME& t) {
    char text[64];
    std::snprintf(text, sizeof text, "%04u-%02u-%02uT%02u:%02u:%02u.%03u", t.wYear, t.wMonth,
                  t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds);
    return text;
}

bool ParseTime(const std::string& text, SYSTEMTIME* t) {
    unsigned v[7] = {};
    int used = 0;
    // %n stores how many characters were consumed and is not counted in the result, hence 7 and
    // not 8. Comparing it with the length refuses text after the milliseconds, such as
    // "2024-03-05T07:08:09.000x".
    if (std::sscanf(text.c_str(), "%4u-%2u-%2uT%2u:%2u:%2u.%3u%n", &v[0], &v[1], &v[2], &v[3],
                    &v[4], &v[5], &v[6], &used) != 7 ||
        static_cast<size_t>(used) != text.size()) {
        return false;
    }
    *t = SYSTEMTIME{};
    t->wYear = static_cast<WORD>(v[0]);
    t->wMonth = static_cast<WORD>(v[1]);
    t->wDay = static_cast<WORD>(v[2]);
    t->wHour = static_cast<WORD>(v[3]);
    t->wMinute = static_cast<WORD>(v[4]);
    t->wSecond = static_cast<WORD>(v[5]);
    t->wMilliseconds = static_cast<WORD>(v[6]);
    return true;
}

bool ParseUnsigned(const std::string& text, unsigned long* value) {
    // strtoul itself would accept leading blanks and a sign and would turn "-1" into a huge
    // number, so only digits get that far. Overflow shows only in errno, which is why it is
    // cleared first.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    errno = 0;
    *value = std::strtoul(text.c_str(), nullptr, 10);
    return errno == 0;
}

// ParseEntry compares with these same two words, so both places must change together.
const char* KindName(EntryKind kind) {
    return kind == EntryKind::ScheduledStart ? "run" : "time";
}

bool ParseDatabase(const std::string& text, Database* database) {
    *database = Database{};
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        unsigned long next = 0;
        // The counter is stored apart from the entries so that a removed entry's handle is not
        // given out again: with "next 6" in the file, removing entry 5 still leaves 6 as the next
        // handle.
        if (line.rfind("next ", 0) == 0 && ParseUnsigned(line.substr(5), &next)) {
            database->nextHandle = static_cast<uint32_t>(next);
            continue;
        }
        Entry entry;
        // The header, blank lines and damaged lines carry no entry; a damaged line is dropped
        // at the next write rather than blocking every other entry.
        if (ParseEntry(line, &entry)) database->entries.push_back(entry);
    }
    for (const Entry& e : database->entries) {
        // Covers a missing or too low "next" line: with "next 3" and an entry 7, the counter
        // becomes 8, so a new entry cannot take a handle in use.
        if (e.handle >= database->nextHandle) database->nextHandle = e.handle + 1;
    }
    // Handle 0 stands for "no handle" in PutEntry and is refused by ParseEntry, so it must not be
    // given out.
    if (database->nextHandle == 0) database->nextHandle = 1;
    return true;
}

bool ReadFile(const std::string& path, std::string* text) {
    const int error = ReadRegularFile(path, Owner::Us, kMaxDatabaseBytes, text);
    // A missing file passes as success with the text left empty, which parses to an empty
    // database. Other errors are told and end in false.
    return error == 0 || error == ENOENT || Refused(path, error);
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write may take only part of the text, so the next round goes on from where it stopped.
        done += static_cast<size_t>(n);
    }
    return true;
}

// Temporary file, fsync, rename, fsync of the folder: a crash leaves the old or the new file.
// Without the folder's fsync the rename itself may be undone by a crash (the old file is back).
bool ReplaceFile(const std::string& path, const std::string& text, Durability durability) {
    const std::string temp = path + ".tmp-" + std::to_string(::getpid());
    UniqueFd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (!fd.valid()) return false;
    bool ok = WriteAll(fd.get(), text) && ::fsync(fd.get()) == 0;
    // Close stands first so that it runs even when the write or fsync failed.
    ok = fd.Close() && ok;
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // The file's contents are already flushed here in both modes; MayRevert only leaves out the
    // flush of the folder.
    if (durability == Durability::MayRevert) return true;
    UniqueFd folder(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.valid()) ::fsync(folder.get());
    return true;
}

// The last database text this process read or wrote, parsed: a sweep over every entry (Exit)
// asks for the database once per entry, and parsing it each time made that quadratic.
struct ParsedCache {
    std::mutex mutex;
    std::string path;
    std::string text;
    Database database;
};

ParsedCache& Cache() {
    // Allocated once and not destroyed, so it can still be used by code that runs while the
    // program's static objects are being torn down.
    static ParsedCache* cache = new ParsedCache;
    return *cache;
}

void Remember(const std::string& path, std::string text, const Database& database) {
    ParsedCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    cache.path = path;
    cache.text = std::move(text);
    cache.database = database;
}

bool LoadDatabase(const std::string& path, Database* database) {
    std::string text;
    if (!ReadFile(path, &text)) return false;
    {
        ParsedCache& cache = Cache();
        std::lock_guard lock(cache.mutex);
        // The file is read afresh each time and compared in full, so a change by another process
        // is noticed; a match saves only the parsing. The caller gets a copy it may alter freely.
        if (cache.path == path && cache.text == text) {
            *database = cache.database;
            return true;
        }
    }
    // The block above has released the cache's mutex by now. Remember locks it again, and a
    // std::mutex locked twice by one thread would hang.
    ParseDatabase(text, database);
    Remember(path, std::move(text), *database);
    return true;
}

std::string FormatDatabase(const Database& database) {
    std::string text = std::string(kHeader) + "\n";
    text += "next " + std::to_string(database.nextHandle) + "\n";
    for (const Entry& e : database.entries) text += FormatEntry(e) + "\n";
    return text;
}

}  // namespace

// The pointer leads into the vector, so it holds only until entries are added or removed.
Entry* Database::Find(uint32_t handle) {
    for (Entry& e : entries) {
        if (e.handle == handle) return &e;
    }
    return nullptr;
}

std::string StateFolder() {
    return ProgramFolder(XdgFolder::State);
}

NotificationStore::NotificationStore(std::string databasePath) : m_path(std::move(databasePath)) {
    if (!m_path.empty()) return;
    const std::string folder = StateFolder();
    // Without a state folder the path stays empty. FolderOf then gives ".", which PrepareOwnFolder
    // refuses as not absolute, so Read and Update return false.
    if (!folder.empty()) m_path = folder + "/notifications.db";
}

// Readers share the lock with each other but wait for a writer. Even a read creates the folder and
// the lock file when they are missing.
bool NotificationStore::Read(Database* database) const {
    UniqueFd lock = LockDatabase(m_path, LOCK_SH);
    return lock.valid() && LoadDatabase(m_path, database);
}

bool NotificationStore::Update(const std::function<bool(Database&)>& change,
                               Durability durability) const {
    UniqueFd lock = LockDatabase(m_path, LOCK_EX);
    Database database;
    if (!lock.valid() || !LoadDatabase(m_path, &database)) return false;
    // Declining to write is a success, not a failure. The function runs with the lock held and
    // must not call Read or Update on the same database: they would open the lock file anew and
    // wait for this very lock.
    if (!change(database)) return true;
    registry::RemoveStaleTemporaryFiles(m_path);
    std::string text = FormatDatabase(database);
    if (!ReplaceFile(m_path, text, durability)) return false;
    // Only after the replacement succeeded, so the cache does not hold contents that never reached
    // the file.
    Remember(m_path, std::move(text), database);
    return true;
}

std::string FormatEntry(const Entry& e) {
    std::string line = std::to_string(e.handle);
    for (const std::string& field :
         {std::string(KindName(e.kind)), e.application, e.arguments, FormatTime(e.start),
          FormatTime(e.end), std::to_string(e.waiter)}) {
        line += '\t';
        line += EscapeField(field);
    }
    // The title decides: a line has 7 fields without one and 9 with one, and a notice text without
    // a title is not stored.
    if (e.noticeTitle.empty()) return line;
    for (const std::string* field : {&e.noticeTitle, &e.noticeText}) {
        line += '\t';
        line += EscapeField(*field);
    }
    return line;
}

bool ParseEntry(const std::string& line, Entry* entry) {
    std::vector<std::string> f = SplitFields(line);
    unsigned long handle = 0;
    unsigned long waiter = 0;
    // The count is tested first because the later tests index into the fields; the header line,
    // having no tabs, fails here. On false, start and end may already be overwritten, so pass a
    // fresh Entry, as ParseDatabase does.
    if ((f.size() != 7 && f.size() != 9) || !ParseUnsigned(f[0], &handle) || handle == 0 ||
        handle > UINT32_MAX || (f[1] != "run" && f[1] != "time") || f[2].empty() ||
        !ParseTime(f[4], &entry->start) || !ParseTime(f[5], &entry->end) ||
        !ParseUnsigned(f[6], &waiter)) {
        return false;
    }
    entry->handle = static_cast<uint32_t>(handle);
    entry->kind = f[1] == "run" ? EntryKind::ScheduledStart : EntryKind::TimeTrigger;
    entry->application = f[2];
    entry->arguments = f[3];
    entry->waiter = static_cast<pid_t>(waiter);
    entry->noticeTitle = f.size() == 9 ? f[7] : std::string();
    entry->noticeText = f.size() == 9 ? f[8] : std::string();
    return true;
}

}  // namespace kernel::notification
