/*
 * Turns the handheld's notification calls into entries of the notification store and back. Setting
 * checks the trigger, converts its strings to UTF-8 and puts an entry; clearing removes entries by
 * handle; the query calls read the store and fill the caller's buffer. While a
 * NotificationClearBatch lives on a thread, that thread's clears are only noted in it, and its
 * destructor removes them together. A handle is the entry's 32-bit number, and 0 stands for none.
 */
#include "platform/kernel/Notification.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/kernel/CivilTime.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/NotificationEntries.h"
#include "platform/kernel/Utf8.h"

namespace {

using kernel::notification::Entry;
using kernel::notification::EntryKind;

HANDLE ToHandle(uint32_t handle) {
    return reinterpret_cast<HANDLE>(static_cast<uintptr_t>(handle));
}

// A value wider than 32 bits gives 0 rather than being cut down to a number that may belong to
// another entry.
uint32_t FromHandle(HANDLE h) {
    auto value = reinterpret_cast<uintptr_t>(h);
    return value <= UINT32_MAX ? static_cast<uint32_t>(value) : 0;
}

bool ValidTime(const SYSTEMTIME& t) {
    int64_t ms = 0;
    return kernel::SystemTimeToMilliseconds(t, &ms);
}

// The size may be the handheld's or this build's own; the fields are read through this build's
// layout either way.
bool SupportedTrigger(const CE_NOTIFICATION_TRIGGER& t) {
    const bool sizeKnown = t.dwSize == kCeNotificationTriggerHandheldSize ||
                           t.dwSize == sizeof(CE_NOTIFICATION_TRIGGER);
    const bool timeTrigger = t.dwType == CNT_TIME || t.dwType == CNT_CLASSICTIME;
    return sizeKnown && timeTrigger && t.lpszApplication && t.lpszApplication[0] &&
           ValidTime(t.stStartTime);
}

// Rounds up to a multiple of the alignment: 13 with alignment 8 gives (13 + 7) / 8 * 8 = 16, and
// 16 stays 16.
size_t AlignUp(size_t n, size_t alignment) {
    return (n + alignment - 1) / alignment * alignment;
}

// Layout of the buffer: header, trigger, user notification, application, arguments.
struct InfoLayout {
    size_t trigger = 0;
    size_t user = 0;
    size_t application = 0;
    size_t arguments = 0;
    size_t total = 0;

    // Offsets are aligned for the type placed there, counted from the start of the buffer. Each
    // string has one more character for its terminating zero: with a 4-byte wchar_t, a 3-character
    // application puts the arguments 16 bytes after it.
    InfoLayout(size_t applicationChars, size_t argumentChars) {
        trigger = AlignUp(sizeof(CE_NOTIFICATION_INFO_HEADER), alignof(CE_NOTIFICATION_TRIGGER));
        user = AlignUp(trigger + sizeof(CE_NOTIFICATION_TRIGGER), alignof(CE_USER_NOTIFICATION));
        application = AlignUp(user + sizeof(CE_USER_NOTIFICATION), alignof(wchar_t));
        arguments = application + (applicationChars + 1) * sizeof(wchar_t);
        total = arguments + (argumentChars + 1) * sizeof(wchar_t);
    }
};

wchar_t* CopyText(BYTE* buffer, size_t offset, const std::wstring& text) {
    auto* out = reinterpret_cast<wchar_t*>(buffer + offset);
    std::copy(text.begin(), text.end(), out);
    out[text.size()] = L'\0';
    return out;
}

// The innermost live batch of this thread; null sends clears straight to the store.
thread_local NotificationClearBatch* t_clearBatch = nullptr;

}  // namespace

// Batches nest: each keeps the one before it and puts it back when it ends, so they must end in
// reverse order on the thread that made them.
NotificationClearBatch::NotificationClearBatch() : m_outer(t_clearBatch) {
    t_clearBatch = this;
}

// The noted entries go in one write. Should it fail they stay, as a failed single clear leaves
// its entry: the program's next start drops them as overdue or serves them.
NotificationClearBatch::~NotificationClearBatch() {
    t_clearBatch = m_outer;
    if (m_handles.empty()) return;
    // The predicate below looks handles up by binary search, which needs them sorted.
    std::sort(m_handles.begin(), m_handles.end());
    kernel::notification::RemoveEntries([this](const Entry& e) {
        return std::binary_search(m_handles.begin(), m_handles.end(), e.handle);
    });
}

// Refuses a handle already noted or not in the store, as a direct clear would find nothing the
// second time. The entry stays in the store, and in the query calls' results, until the batch
// ends.
bool NotificationClearBatch::Note(HANDLE h) {
    const uint32_t handle = FromHandle(h);
    if (!handle || std::find(m_handles.begin(), m_handles.end(), handle) != m_handles.end())
        return false;
    kernel::notification::Database database;
    if (!kernel::notification::NotificationStore().Read(&database) || !database.Find(handle))
        return false;
    m_handles.push_back(handle);
    return true;
}

HANDLE CeSetUserNotificationEx(HANDLE h, const CE_NOTIFICATION_TRIGGER* trigger,
                               const CE_USER_NOTIFICATION* notification) {
    if (!trigger || !SupportedTrigger(*trigger)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Such a handle would become 0 below, the same as asking for no replacement, so it is refused
    // first.
    if (h && !FromHandle(h)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    Entry entry;
    entry.handle = FromHandle(h);
    entry.kind = EntryKind::TimeTrigger;
    entry.application = kernel::WideToUtf8(trigger->lpszApplication);
    if (trigger->lpszArguments) entry.arguments = kernel::WideToUtf8(trigger->lpszArguments);
    entry.start = trigger->stStartTime;
    entry.end = trigger->stEndTime;
    // The notice's words are kept only with PUN_DIALOG and a title that is not empty; text without
    // a title is dropped.
    if (notification && (notification->ActionFlags & PUN_DIALOG) && notification->pwszDialogTitle &&
        notification->pwszDialogTitle[0]) {
        entry.noticeTitle = kernel::WideToUtf8(notification->pwszDialogTitle);
        if (notification->pwszDialogText)
            entry.noticeText = kernel::WideToUtf8(notification->pwszDialogText);
    }
    const uint32_t handle = kernel::notification::PutEntry(entry);
    // An unknown handle to replace, no waiter program, or a database that cannot be written.
    if (!handle) SetLastError(h ? ERROR_INVALID_HANDLE : ERROR_GEN_FAILURE);
    return ToHandle(handle);
}

BOOL CeClearUserNotification(HANDLE h) {
    // In a batch TRUE means the clear was noted; a write that fails later, in the destructor, is
    // not reported here.
    if (t_clearBatch) {
        if (t_clearBatch->Note(h)) return TRUE;
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    const uint32_t handle = FromHandle(h);
    if (handle && kernel::notification::RemoveEntries(
                      [handle](const Entry& e) { return e.handle == handle; }) > 0) {
        return TRUE;
    }
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
}

BOOL CeGetUserNotificationHandles(HANDLE* out, DWORD max, DWORD* needed) {
    const kernel::notification::Database database = kernel::notification::ReadEntries();
    const auto count = static_cast<DWORD>(database.entries.size());
    if (needed) *needed = count;
    // The count is already reported, so a call with no buffer and a max of 0 learns the size
    // needed, though it returns FALSE unless there are no entries.
    if (count > max || (count > 0 && !out)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    for (DWORD i = 0; i < count; ++i) out[i] = ToHandle(database.entries[i].handle);
    return TRUE;
}

BOOL CeGetUserNotification(HANDLE h, DWORD size, DWORD* needed, BYTE* buffer) {
    kernel::notification::Database database = kernel::notification::ReadEntries();
    const uint32_t handle = FromHandle(h);
    const Entry* entry = handle ? database.Find(handle) : nullptr;
    if (!entry) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    const std::wstring application = kernel::Utf8ToWide(entry->application);
    const std::wstring arguments = kernel::Utf8ToWide(entry->arguments);
    const InfoLayout layout(application.size(), arguments.size());
    if (needed) *needed = static_cast<DWORD>(layout.total);
    if (!buffer || size < layout.total) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }

    std::memset(buffer, 0, layout.total);
    // The structures and strings share the caller's buffer and point into it, so the pointers hold
    // only while that buffer stays in place.
    auto* header = new (buffer) CE_NOTIFICATION_INFO_HEADER;
    auto* trigger = new (buffer + layout.trigger) CE_NOTIFICATION_TRIGGER;
    header->hNotification = ToHandle(entry->handle);
    header->pcent = trigger;
    // Carries neither the stored notice title nor its text, and the size reported has no room for
    // them.
    header->pceun = new (buffer + layout.user) CE_USER_NOTIFICATION;
    trigger->dwSize = sizeof(CE_NOTIFICATION_TRIGGER);
    // Both accepted trigger types are stored as one kind, so a CNT_CLASSICTIME trigger also reads
    // back as CNT_TIME.
    trigger->dwType = CNT_TIME;
    trigger->lpszApplication = CopyText(buffer, layout.application, application);
    wchar_t* args = CopyText(buffer, layout.arguments, arguments);
    // Null and empty arguments are stored alike, so both come back as null.
    trigger->lpszArguments = arguments.empty() ? nullptr : args;
    trigger->stStartTime = entry->start;
    trigger->stEndTime = entry->end;
    return TRUE;
}
