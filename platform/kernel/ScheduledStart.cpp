/*
 * Records a timed start of a program as a ScheduledStart entry or, when no time is given, removes
 * the entries of that kind for the same program.
 */
#include "platform/kernel/CivilTime.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/Notification.h"
#include "platform/kernel/NotificationEntries.h"
#include "platform/kernel/Utf8.h"

BOOL CeRunAppAtTime(const wchar_t* app, const SYSTEMTIME* localTime) {
    using namespace kernel::notification;
    if (!app || !app[0]) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::string application = kernel::WideToUtf8(app);
    // Zero removed entries is still success, so cancelling a program that has nothing scheduled
    // returns TRUE.
    if (!localTime) {
        if (RemoveEntries([&](const Entry& e) {
                return e.kind == EntryKind::ScheduledStart && e.application == application;
            }) >= 0) {
            return TRUE;
        }
        SetLastError(ERROR_GEN_FAILURE);
        return FALSE;
    }
    // The converted value is not used further; the call only rejects a time that cannot be
    // converted.
    int64_t ms = 0;
    if (!kernel::SystemTimeToMilliseconds(*localTime, &ms)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Entry entry;
    entry.kind = EntryKind::ScheduledStart;
    entry.application = application;
    entry.start = *localTime;
    if (PutEntry(entry)) return TRUE;
    SetLastError(ERROR_GEN_FAILURE);
    return FALSE;
}
