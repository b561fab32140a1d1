#pragma once
// Desktop notices the alarm waiter posted while the program was not running, by summary, so that
// the program takes each over (its id) when it posts the same alarm, and its buttons then reach
// the program. A small file in the state folder (NotificationStore.h), changed under a lock.
#include <cstdint>
#include <string>
#include <vector>

namespace kernel::notify {

// `folder` empty: the state folder.
void RecordShownNotice(uint32_t id, const std::string& summary, const std::string& folder = {});
// The id recorded for `summary`, taken out of the file; 0 when there is none.
uint32_t TakeShownNotice(const std::string& summary, const std::string& folder = {});
// Every recorded id, the file left empty.
std::vector<uint32_t> TakeAllShownNotices(const std::string& folder = {});

}  // namespace kernel::notify
