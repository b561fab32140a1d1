#pragma once
// The notification database: $XDG_STATE_HOME/vorlix/notifications.db (default
// ~/.local/state/vorlix/), a small text file shared by the program and its waiters. Every change
// is a locked read-modify-write that replaces the file atomically, so concurrent processes
// never lose or tear each other's records.
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/kernel/Types.h"

namespace kernel::notification {

enum class EntryKind { ScheduledStart, TimeTrigger };

struct Entry {
    uint32_t handle = 0;
    EntryKind kind = EntryKind::TimeTrigger;
    std::string application;  // UTF-8 path
    std::string arguments;
    SYSTEMTIME start;  // local time
    SYSTEMTIME end;
    pid_t waiter = 0;  // no longer used (one waiter serves a program); kept in the file format
    // What the user is told when it falls due while the program is not running (the desktop's
    // notice); empty for none. Written only when there is one, so older lines stay as they were.
    std::string noticeTitle;  // UTF-8
    std::string noticeText;
};

struct Database {
    uint32_t nextHandle = 1;
    std::vector<Entry> entries;

    Entry* Find(uint32_t handle);
};

// The folder of the state files: $XDG_STATE_HOME/vorlix, else ~/.local/state/vorlix (empty
// without a home folder).
std::string StateFolder();

// How a change must survive a crash: Full, or MayRevert, where a crash right after the change may
// bring back the old file whole (never a torn one): good enough for removals, whose return at
// worst starts the program once more or is dropped as overdue.
enum class Durability { Full, MayRevert };

class NotificationStore {
  public:
    // `databasePath` empty: notifications.db in StateFolder() (resolved now).
    explicit NotificationStore(std::string databasePath = {});

    const std::string& DatabasePath() const { return m_path; }

    // Reads the database under a shared lock. A missing file is an empty database.
    bool Read(Database* database) const;

    // Runs `change` under the exclusive lock on the current contents and writes them back when it
    // returns true. False when the lock, the read or the write failed (the file is unchanged).
    bool Update(const std::function<bool(Database&)>& change,
                Durability durability = Durability::Full) const;

  private:
    std::string m_path;
};

// Text form of one entry line and back (exposed for tests of odd names).
std::string FormatEntry(const Entry& entry);
bool ParseEntry(const std::string& line, Entry* entry);

}  // namespace kernel::notification
