#pragma once
// Adding and removing database entries, with a waiter serving each program that has entries:
// the one mechanism behind scheduled starts and time-trigger notifications.
#include <cstdint>
#include <functional>

#include "platform/kernel/NotificationStore.h"

namespace kernel::notification {

// Stores `entry` under a new handle (entry.handle 0) or in place of entry.handle, and makes sure
// a waiter serves entry.application. Returns the handle, 0 on failure (no change).
uint32_t PutEntry(Entry entry);

// Removes every entry that `match` selects (their waiter re-arms or ends). Returns how many went,
// or -1 when the database could not be changed.
int RemoveEntries(const std::function<bool(const Entry&)>& match);

// The current entries (empty when the database cannot be read). Every call here also drops
// overdue entries that no waiter serves (a reboot), and gives this program's own entries a new
// waiter when theirs has gone.
Database ReadEntries();

}  // namespace kernel::notification
