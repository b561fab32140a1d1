#include "platform/kernel/NotificationEntries.h"

#include <algorithm>
#include <vector>

#include "platform/kernel/CivilTime.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/ScheduledWaiter.h"

namespace kernel::notification {
namespace {

// Waiters end only after the database no longer holds their entries: a waiter that fires in
// between finds nothing and starts nothing, and a failed write leaves every waiter running.
void EndWaiters(const NotificationStore& store, const std::vector<Entry>& entries) {
    for (const Entry& e : entries) EndWaiter(e.waiter, store.DatabasePath(), e.handle);
}

bool DueBy(const SYSTEMTIME& start, const SYSTEMTIME& now) {
    int64_t startMs = 0;
    int64_t nowMs = 0;
    return !SystemTimeToMilliseconds(start, &startMs) || !SystemTimeToMilliseconds(now, &nowMs) ||
           startMs <= nowMs;
}

// Waiters do not survive a reboot (or a kill). An entry whose waiter is gone gets a new one while
// its time is ahead; one whose time passed meanwhile is dropped, since starting the program now,
// perhaps while the user is leaving it, would be a surprise. Returns whether anything changed.
bool ReviveLostWaiters(const NotificationStore& store, Database& database) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    bool changed = false;
    std::erase_if(database.entries, [&](Entry& e) {
        if (IsWaiterOf(e.waiter, store.DatabasePath(), e.handle)) return false;
        changed = true;
        if (DueBy(e.start, now)) return true;
        e.waiter = StartWaiter(store.DatabasePath(), e.handle);
        return e.waiter == 0;
    });
    return changed;
}

}  // namespace

uint32_t PutEntry(Entry entry) {
    NotificationStore store;
    std::vector<Entry> replaced;
    uint32_t stored = 0;
    bool ok = store.Update([&](Database& database) {
        const bool revived = ReviveLostWaiters(store, database);
        Entry* old = entry.handle ? database.Find(entry.handle) : nullptr;
        if (entry.handle && !old) return revived;
        if (!entry.handle) entry.handle = database.nextHandle++;
        // The waiter reads its entry only after this update has released the lock.
        entry.waiter = StartWaiter(store.DatabasePath(), entry.handle);
        if (!entry.waiter) return revived;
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
    if (!ok || !stored) return 0;
    EndWaiters(store, replaced);
    return stored;
}

int RemoveEntries(const std::function<bool(const Entry&)>& match) {
    NotificationStore store;
    std::vector<Entry> removed;
    bool ok = store.Update([&](Database& database) {
        const bool revived = ReviveLostWaiters(store, database);
        auto gone = std::stable_partition(database.entries.begin(), database.entries.end(),
                                          [&](const Entry& e) { return !match(e); });
        removed.assign(gone, database.entries.end());
        database.entries.erase(gone, database.entries.end());
        return revived || !removed.empty();
    });
    if (!ok) return -1;
    EndWaiters(store, removed);
    return static_cast<int>(removed.size());
}

Database ReadEntries() {
    NotificationStore store;
    Database result;
    bool ok = store.Update([&](Database& database) {
        const bool revived = ReviveLostWaiters(store, database);
        result = database;
        return revived;
    });
    return ok ? result : Database{};
}

}  // namespace kernel::notification
