#include "platform/kernel/CivilTime.h"
#include "platform/kernel/Notification.h"
#include "platform/kernel/NotificationEntries.h"
#include "platform/kernel/Utf8.h"

BOOL CeRunAppAtTime(const wchar_t* app, const SYSTEMTIME* localTime) {
    using namespace kernel::notification;
    if (!app || !app[0]) return FALSE;
    const std::string application = kernel::WideToUtf8(app);
    if (!localTime) {
        return RemoveEntries([&](const Entry& e) {
                   return e.kind == EntryKind::ScheduledStart && e.application == application;
               }) >= 0;
    }
    int64_t ms = 0;
    if (!kernel::SystemTimeToMilliseconds(*localTime, &ms)) return FALSE;
    Entry entry;
    entry.kind = EntryKind::ScheduledStart;
    entry.application = application;
    entry.start = *localTime;
    return PutEntry(entry) != 0;
}
