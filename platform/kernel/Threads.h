#pragma once
// The handheld's threads, events and waits. Waits with a time-out count on the current clock
// (kernel::CurrentClock()): on the host's steady clock normally, on a test's FakeClock when one
// is installed, where the wait ends once the fake clock is moved past its time-out.
#include "platform/kernel/Handles.h"
#include "platform/kernel/Types.h"

using LPTHREAD_START_ROUTINE = DWORD (*)(void* parameter);

constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

// The 8-level scale; on the 256-level scale these are 248 + level (248..255 are the ordinary
// levels, below 248 the real-time ones).
constexpr int THREAD_PRIORITY_TIME_CRITICAL = 0;
constexpr int THREAD_PRIORITY_HIGHEST = 1;
constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 2;
constexpr int THREAD_PRIORITY_NORMAL = 3;
constexpr int THREAD_PRIORITY_BELOW_NORMAL = 4;
constexpr int THREAD_PRIORITY_LOWEST = 5;
constexpr int THREAD_PRIORITY_ABOVE_IDLE = 6;
constexpr int THREAD_PRIORITY_IDLE = 7;
constexpr int THREAD_PRIORITY_ERROR_RETURN = 0x7FFFFFFF;

// Runs start(parameter) on a new thread. The handle is signalled when the function returns;
// closing it does not stop the thread. `threadId` may be null. Null on failure.
HANDLE CreateThread(void* security, size_t stackSize, LPTHREAD_START_ROUTINE start, void* parameter,
                    DWORD flags, DWORD* threadId);
// A pseudo handle that means the calling thread wherever it is used.
HANDLE GetCurrentThread();

// Priorities are kept per thread exactly as given and read back; they are applied to the host
// thread as nice values where the host allows (not being allowed is no error).
int GetThreadPriority(HANDLE thread);
BOOL SetThreadPriority(HANDLE thread, int priority);
int CeGetThreadPriority(HANDLE thread);
BOOL CeSetThreadPriority(HANDLE thread, int priority);

// A second CreateEvent with the same name opens the same event (GetLastError() is then
// ERROR_ALREADY_EXISTS). An auto-reset event releases one wait per SetEvent.
HANDLE CreateEvent(void* security, BOOL manualReset, BOOL initialState, LPCWSTR name);
BOOL SetEvent(HANDLE event);

// WAIT_OBJECT_0 when the object is signalled, WAIT_TIMEOUT after `ms` (INFINITE: never),
// WAIT_FAILED for an unknown handle.
DWORD WaitForSingleObject(HANDLE object, DWORD ms);
