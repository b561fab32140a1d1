#include "platform/kernel/NotificationEntries.h"

#include <algorithm>
#include <vector>

#include "platform/kernel/ScheduledWaiter.h"

namespace kernel::notification {
namespace {

// Waiters end only after the database no longer holds their entries: a waiter that fires in
// between finds nothing and starts nothing, and a failed write leaves every waiter running.
void EndWaiters(const NotificationStore& store, const std::vector<Entry>& entries) {
    for (const Entry& e : entries) EndWaiter(e.waiter, store.DatabasePath(), e.handle);
}

}  // namespace

uint32_t PutEntry(Entry entry) {
    NotificationStore store;
    std::vector<Entry> replaced;
    uint32_t stored = 0;
    bool ok = store.Update([&](Database& database) {
        Entry* old = entry.handle ? database.Find(entry.handle) : nullptr;
        if (entry.handle && !old) return false;
        if (!entry.handle) entry.handle = database.nextHandle++;
        // The waiter reads its entry only after this update has released the lock.
        entry.waiter = StartWaiter(store.DatabasePath(), entry.handle);
        if (!entry.waiter) return false;
        if (old) {
            replaced.push_back(*old);
            *old = entry;
        } else {
            database.entries.push_back(entry);
        }
        stored = entry.handle;
        return true;
    });
    // On a failed write a started waiter finds no entry of its own and ends by itself.
    if (!ok) return 0;
    EndWaiters(store, replaced);
    return stored;
}

int RemoveEntries(const std::function<bool(const Entry&)>& match) {
    NotificationStore store;
    std::vector<Entry> removed;
    bool ok = store.Update([&](Database& database) {
        auto gone = std::stable_partition(database.entries.begin(), database.entries.end(),
                                          [&](const Entry& e) { return !match(e); });
        removed.assign(gone, database.entries.end());
        database.entries.erase(gone, database.entries.end());
        return !removed.empty();
    });
    if (!ok) return -1;
    EndWaiters(store, removed);
    return static_cast<int>(removed.size());
}

Database ReadEntries() {
    Database database;
    if (!NotificationStore().Read(&database)) return Database{};
    return database;
}

}  // namespace kernel::notification
