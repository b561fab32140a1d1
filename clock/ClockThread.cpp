#include "clock/ClockThread.h"

#include <atomic>

#include "app/ScreenMessage.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/Threads.h"
#include "platform/kernel/WaitCpu.h"
#include "platform/user/User.h"
#include "stopwatch/StopwatchMath.h"

HANDLE g_hClockEvent = nullptr;

namespace {

HANDLE g_hClockThread = nullptr;
std::atomic<bool> g_screenShown{true};

DWORD ClockThreadProc(void* parameter) {
    const HWND mainWindow = static_cast<HWND>(parameter);
    if (CeGetThreadPriority(GetCurrentThread()) != THREAD_PRIORITY_ERROR_RETURN)
        CeSetThreadPriority(GetCurrentThread(), 0);
    // Its tick shares the stopwatches' grid points when they run.
    kernel::ShareWaitCpu();
    for (;;) {
        const DWORD wait = ClockWaitMs(WallMilliseconds(), GetTickCount(),
                                       g_screenShown.load(std::memory_order_relaxed));
        if (WaitForSingleObject(g_hClockEvent, wait) != WAIT_TIMEOUT) break;
        if (mainWindow) PostMessage(mainWindow, WM_SCREENMSG, kScreenClockThread, 0);
    }
    return 0;
}

}  // namespace

DWORD ClockWaitMs(int64_t wallMs, uint32_t tick, bool screenShown) {
    const int64_t intoSecond = (wallMs % 1000 + 1000) % 1000;
    const auto toSecond = static_cast<DWORD>(1000 - intoSecond + kPastTheSecondMs);
    // The running stopwatches' timing threads wake at the points of their grid; a tick that
    // comes at the next one, if it is near, shares their wake-up of the program.
    const DWORD toGridPoint = NextUpdateWaitMs(tick + toSecond - 1) - 1;  // 0 on a point
    return !screenShown || toGridPoint <= kClockToleranceMs ? toSecond + toGridPoint : toSecond;
}

void SetClockScreenShown(bool shown) {
    g_screenShown.store(shown, std::memory_order_relaxed);
}

bool StartClockThread(HWND mainWindow) {
    g_screenShown = true;
    g_hClockEvent = CreateEvent(nullptr, FALSE, FALSE, L"ClockThread");
    if (!g_hClockEvent) return false;
    g_hClockThread = CreateThread(nullptr, 0, ClockThreadProc, mainWindow, 0, nullptr);
    if (!g_hClockThread) return false;
    SetThreadPriority(g_hClockThread, THREAD_PRIORITY_TIME_CRITICAL);
    return true;
}

void StopClockThread() {
    if (g_hClockThread) {
        SetEvent(g_hClockEvent);
        WaitForSingleObject(g_hClockThread, INFINITE);
        CloseHandle(g_hClockThread);
        g_hClockThread = nullptr;
    }
    // Closed only after the thread has ended, since its loop waits on this handle. This also
    // closes the event of a start whose thread could not be created.
    if (g_hClockEvent) CloseHandle(g_hClockEvent);
    g_hClockEvent = nullptr;
}
