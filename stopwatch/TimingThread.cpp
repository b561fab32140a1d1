#include "stopwatch/TimingThread.h"

#include <memory>

#include "app/ScreenMessage.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/Threads.h"
#include "platform/kernel/WaitCpu.h"
#include "platform/user/User.h"
#include "stopwatch/StopwatchMath.h"

namespace {

constexpr const wchar_t* kStopEventNames[kStopwatchCount] = {
    L"StopTimerThread1", L"StopTimerThread2", L"StopTimerThread3"};

// Everything the thread needs, copied at its start: it reads no program state.
struct TimingThreadArgs {
    HANDLE stopEvent;
    HWND mainWindow;
    WPARAM code;
    int priority;
};

DWORD TimerThread(void* parameter) {
    const std::unique_ptr<TimingThreadArgs> args(static_cast<TimingThreadArgs*>(parameter));
    HANDLE self = GetCurrentThread();
    // The ordinary level first, as if created with it, then the same number on the fine scale.
    SetThreadPriority(self, args->priority);
    if (CeGetThreadPriority(self) != THREAD_PRIORITY_ERROR_RETURN)
        CeSetThreadPriority(self, args->priority);
    // The running stopwatches' threads wake at the same grid points: on one CPU that is one
    // wake-up of it.
    kernel::ShareWaitCpu();
    for (;;) {
        const DWORD wait = NextUpdateWaitMs(GetTickCount());
        if (WaitForSingleObject(args->stopEvent, wait) != WAIT_TIMEOUT) return 0;
        PostMessage(args->mainWindow, WM_SCREENMSG, args->code, 0);
    }
}

}  // namespace

bool StartTimingThread(StopwatchState& sw, int n, HWND mainWindow, int priority) {
    sw.hStopEvent = CreateEvent(nullptr, FALSE, FALSE, kStopEventNames[n - 1]);
    if (!sw.hStopEvent) return false;
    auto* args = new TimingThreadArgs{sw.hStopEvent, mainWindow, StopwatchUpdateCode(n), priority};
    sw.hThread = CreateThread(nullptr, 0, TimerThread, args, 0, nullptr);
    if (!sw.hThread) {
        delete args;
        CloseHandle(sw.hStopEvent);
        sw.hStopEvent = nullptr;
        return false;
    }
    return true;
}

void StopTimingThread(StopwatchState& sw) {
    if (sw.hStopEvent) SetEvent(sw.hStopEvent);
    if (sw.hThread) {
        // The thread posts its messages rather than sending them, so it never needs an answer from
        // the caller that is blocked here.
        WaitForSingleObject(sw.hThread, INFINITE);
        CloseHandle(sw.hThread);
        sw.hThread = nullptr;
    }
    if (sw.hStopEvent) {
        CloseHandle(sw.hStopEvent);
        sw.hStopEvent = nullptr;
    }
}
