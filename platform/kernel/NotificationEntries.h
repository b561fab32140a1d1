#pragma once
// Adding and removing database entries together with their waiters: the one mechanism behind
// scheduled starts and time-trigger notifications.
#include <cstdint>
#include <functional>

#include "platform/kernel/NotificationStore.h"

namespace kernel::notification {

// Stores `entry` under a new handle (entry.handle 0) or in place of entry.handle, and starts
// its waiter; the replaced entry's waiter ends. Returns the handle, 0 on failure (no change).
uint32_t PutEntry(Entry entry);

// Removes every entry that `match` selects and ends their waiters. Returns how many went, or -1
// when the database could not be changed.
int RemoveEntries(const std::function<bool(const Entry&)>& match);

// The current entries (empty when the database cannot be read). Every call here also gives
// entries whose waiter has gone (a reboot) a new waiter, or drops them when they are overdue.
Database ReadEntries();

}  // namespace kernel::notification
