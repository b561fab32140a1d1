#pragma once
// Scheduled starts of an application and time-trigger notifications, in the handheld's style.
// Entries live in a notification database shared by every process of the user; each one is
// served by a detached waiter process that starts the application at the entry's local time,
// also after the program has ended.
#include <cstdint>
#include <vector>

#include "platform/kernel/Types.h"

constexpr DWORD CNT_EVENT = 1;
constexpr DWORD CNT_TIME = 2;
constexpr DWORD CNT_PERIOD = 3;
constexpr DWORD CNT_CLASSICTIME = 4;

// The handheld's record is 52 bytes; both that size and ours are accepted in dwSize.
constexpr DWORD kCeNotificationTriggerHandheldSize = 52;

struct CE_NOTIFICATION_TRIGGER {
    DWORD dwSize = 0;
    DWORD dwType = 0;
    DWORD dwEvent = 0;
    wchar_t* lpszApplication = nullptr;
    wchar_t* lpszArguments = nullptr;
    SYSTEMTIME stStartTime;  // local time
    SYSTEMTIME stEndTime;
};
using PCE_NOTIFICATION_TRIGGER = CE_NOTIFICATION_TRIGGER*;

// What the user is shown besides the start of the application: with PUN_DIALOG, the dialog's
// title and text become the desktop's notice, posted by the waiter when the entry falls due while
// the application is not running (a running one tells the user itself). Sound, LED and
// vibration are not used.
constexpr DWORD PUN_DIALOG = 4;
struct CE_USER_NOTIFICATION {
    DWORD ActionFlags = 0;
    wchar_t* pwszDialogTitle = nullptr;
    wchar_t* pwszDialogText = nullptr;
    wchar_t* pwszSound = nullptr;
    DWORD nMaxSound = 0;
    DWORD dwReserved = 0;
};
using PCE_USER_NOTIFICATION = CE_USER_NOTIFICATION*;

// Head of the buffer filled by CeGetUserNotification; the pointers point into the same buffer.
struct CE_NOTIFICATION_INFO_HEADER {
    HANDLE hNotification = nullptr;
    DWORD dwStatus = 0;
    CE_NOTIFICATION_TRIGGER* pcent = nullptr;
    CE_USER_NOTIFICATION* pceun = nullptr;
};

// Starts `app` (argument vector {app}) at the local time `localTime`; a null time cancels every
// scheduled start of `app` (their waiters end).
BOOL CeRunAppAtTime(const wchar_t* app, const SYSTEMTIME* localTime);

// Registers (h null) or replaces (h an existing handle) a notification. Only time triggers
// (CNT_TIME, CNT_CLASSICTIME) are supported. Returns the handle, or nullptr on failure.
HANDLE CeSetUserNotificationEx(HANDLE h, const CE_NOTIFICATION_TRIGGER* trigger,
                               const CE_USER_NOTIFICATION* notification);

// Removes the entry and ends its waiter; FALSE when the handle is unknown.
BOOL CeClearUserNotification(HANDLE h);

// A sweep that clears many entries (Exit clears all of the program's) with one replacement of the
// database: while a NotificationClearBatch lives on a thread, CeClearUserNotification there only
// checks the handle and notes it, and the batch removes every noted entry in one write when it
// ends. One write is one flush to disk, instead of one per entry.
class NotificationClearBatch {
  public:
    NotificationClearBatch();
    ~NotificationClearBatch();
    NotificationClearBatch(const NotificationClearBatch&) = delete;
    NotificationClearBatch& operator=(const NotificationClearBatch&) = delete;

    // Whether the handle names an entry not yet noted; notes it.
    bool Note(HANDLE h);

  private:
    NotificationClearBatch* m_outer;
    std::vector<uint32_t> m_handles;
};

// Handles of every entry of the database (scheduled starts included; they are notifications of
// the system too). `needed` receives the count; FALSE when `max` is too small for all of them.
BOOL CeGetUserNotificationHandles(HANDLE* out, DWORD max, DWORD* needed);

// Details of one entry: a CE_NOTIFICATION_INFO_HEADER followed by the trigger, the user
// notification and the strings. With a buffer smaller than `*needed` (a size of 0 first) it
// fails and only sets `needed`.
BOOL CeGetUserNotification(HANDLE h, DWORD size, DWORD* needed, BYTE* buffer);
