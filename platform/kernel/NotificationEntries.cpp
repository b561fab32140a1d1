#include "platform/kernel/NotificationEntries.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "platform/kernel/CivilTime.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/Module.h"
#include "platform/kernel/ScheduledWaiter.h"

namespace kernel::notification {
namespace {

bool DueBy(const SYSTEMTIME& start, const SYSTEMTIME& now) {
    int64_t startMs = 0;
    int64_t nowMs = 0;
    return !SystemTimeToMilliseconds(start, &startMs) || !SystemTimeToMilliseconds(now, &nowMs) ||
           startMs <= nowMs;
}

// Waiters do not survive a reboot (or a kill). An entry whose program has no waiter and whose
// time passed meanwhile is dropped, since starting the program now, perhaps while the user is
// leaving it, would be a surprise. Returns whether anything went.
bool DropLostOverdueEntries(const NotificationStore& store, Database& database) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    std::map<std::string, bool> served;
    const size_t before = database.entries.size();
    std::erase_if(database.entries, [&](const Entry& e) {
        if (!DueBy(e.start, now)) return false;
        auto [it, added] = served.try_emplace(e.application, false);
        if (added) it->second = RunningWaiter(store.DatabasePath(), e.application) != 0;
        return !it->second;
    });
    return database.entries.size() != before;
}

bool HasEntriesOf(const Database& database, const std::string& application) {
    return std::any_of(database.entries.begin(), database.entries.end(),
                       [&](const Entry& e) { return e.application == application; });
}

}  // namespace

uint32_t PutEntry(Entry entry) {
    NotificationStore store;
    if (WaiterProgramPath().empty()) return 0;  // nothing could ever serve the entry
    uint32_t stored = 0;
    const bool ok = store.Update([&](Database& database) {
        const bool dropped = DropLostOverdueEntries(store, database);
        Entry* old = entry.handle ? database.Find(entry.handle) : nullptr;
        if (entry.handle && !old) return dropped;
        if (!entry.handle) entry.handle = database.nextHandle++;
        entry.waiter = 0;
        if (old) {
            *old = entry;
        } else {
            database.entries.push_back(entry);
        }
        stored = entry.handle;
        return true;
    });
    if (!ok || !stored) return 0;
    // The waiter reads the entry once this update has released the lock.
    if (EnsureWaiter(store.DatabasePath(), entry.application) != 0) return stored;
    RemoveEntries([&](const Entry& e) { return e.handle == stored; });
    return 0;
}

int RemoveEntries(const std::function<bool(const Entry&)>& match) {
    NotificationStore store;
    int removed = 0;
    const bool ok = store.Update(
        [&](Database& database) {
            const bool dropped = DropLostOverdueEntries(store, database);
            const size_t before = database.entries.size();
            std::erase_if(database.entries, match);
            removed = static_cast<int>(before - database.entries.size());
            return dropped || removed > 0;
        },
        Durability::MayRevert);
    // The waiters see the change and re-arm for what is left, or end.
    return ok ? removed : -1;
}

Database ReadEntries() {
    NotificationStore store;
    Database result;
    const bool ok = store.Update([&](Database& database) {
        const bool dropped = DropLostOverdueEntries(store, database);
        result = database;
        return dropped;
    });
    if (!ok) return Database{};
    // Our own entries whose waiter is gone (a reboot) get a new one. Only ours: a program is
    // started only by the waiter that the program itself asked for.
    const std::string self = ProgramPath();
    if (HasEntriesOf(result, self)) EnsureWaiter(store.DatabasePath(), self);
    return result;
}

}  // namespace kernel::notification
