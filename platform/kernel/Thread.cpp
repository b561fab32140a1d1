#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <thread>

#include "platform/kernel/KernelObjects.h"
#include "platform/kernel/Threads.h"
#include "platform/kernel/WaitHub.h"

namespace {

using kernel::detail::WaitMutex;

constexpr int kOrdinaryBase = 248;  // 256-level value of the 8-level scale's 0
const HANDLE kCurrentThread = reinterpret_cast<HANDLE>(~uintptr_t{1});

// Nice values for the 8 ordinary levels; the real-time levels below 248 take -20..-11.
constexpr int kNiceOfLevel[8] = {-10, -6, -3, 0, 3, 6, 10, 19};

int NiceFor(int cePriority) {
    if (cePriority >= kOrdinaryBase) return kNiceOfLevel[cePriority - kOrdinaryBase];
    return -20 + cePriority * 9 / (kOrdinaryBase - 1);
}

class ThreadRecord : public kernel::detail::Object {
  public:
    bool IsSignaled() const override { return m_finished; }

    void Start(pid_t tid) {
        std::lock_guard lock(m_mutex);
        m_tid = tid;
        m_running = true;
        Apply();
    }
    void Finish() {
        {
            // Its id may go to another thread now: no more priority changes reach it.
            std::lock_guard lock(m_mutex);
            m_running = false;
        }
        std::lock_guard lock(WaitMutex());
        m_finished = true;
        kernel::detail::WakeWaiters();
    }
    pid_t Tid() const {
        std::lock_guard lock(m_mutex);
        return m_tid;
    }
    int Priority() const {
        std::lock_guard lock(m_mutex);
        return m_priority;
    }
    void SetPriority(int cePriority) {
        std::lock_guard lock(m_mutex);
        m_priority = cePriority;
        Apply();
    }

  private:
    // With m_mutex held. The host may refuse (a raise without the right to it): the value
    // is kept all the same, as the handheld keeps it.
    void Apply() const {
        if (m_running) setpriority(PRIO_PROCESS, m_tid, NiceFor(m_priority));
    }

    mutable std::mutex m_mutex;
    pid_t m_tid = 0;
    bool m_running = false;
    int m_priority = kOrdinaryBase + THREAD_PRIORITY_NORMAL;
    bool m_finished = false;  // guarded by WaitMutex
};

pid_t CurrentTid() {
    return static_cast<pid_t>(syscall(SYS_gettid));
}

// The record of the calling thread; threads the platform did not start get one on first use.
thread_local std::shared_ptr<ThreadRecord> t_self;

std::shared_ptr<ThreadRecord> Self() {
    if (!t_self) {
        t_self = std::make_shared<ThreadRecord>();
        t_self->Start(CurrentTid());
    }
    return t_self;
}

std::shared_ptr<ThreadRecord> RecordOf(HANDLE thread) {
    if (thread == kCurrentThread) return Self();
    std::shared_ptr<ThreadRecord> record = kernel::detail::Find<ThreadRecord>(thread);
    if (!record) SetLastError(ERROR_INVALID_HANDLE);
    return record;
}

}  // namespace

HANDLE CreateThread(void*, size_t, LPTHREAD_START_ROUTINE start, void* parameter, DWORD,
                    DWORD* threadId) {
    if (!start) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto record = std::make_shared<ThreadRecord>();
    std::mutex startedMutex;
    std::condition_variable started;
    pid_t tid = 0;
    kernel::detail::WorkerStarting();
    try {
        // Detached: a thread of the handheld runs on when its handle is closed; the record
        // lives as long as the thread or a handle needs it.
        std::thread([record, start, parameter, &startedMutex, &started, &tid] {
            t_self = record;
            record->Start(CurrentTid());
            {
                // Notified under the lock: once the creator sees the id it returns and the
                // condition variable on its stack is gone.
                std::lock_guard lock(startedMutex);
                tid = record->Tid();
                started.notify_one();
            }
            kernel::detail::WorkerStarted();
            start(parameter);
            kernel::detail::WorkerEnded();
            record->Finish();
            t_self.reset();
        }).detach();
    } catch (const std::system_error&) {
        kernel::detail::WorkerNotStarted();
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    std::unique_lock lock(startedMutex);
    started.wait(lock, [&] { return tid != 0; });
    if (threadId) *threadId = static_cast<DWORD>(tid);
    return kernel::detail::AddObject(record);
}

HANDLE GetCurrentThread() {
    return kCurrentThread;
}

int CeGetThreadPriority(HANDLE thread) {
    std::shared_ptr<ThreadRecord> record = RecordOf(thread);
    return record ? record->Priority() : THREAD_PRIORITY_ERROR_RETURN;
}

BOOL CeSetThreadPriority(HANDLE thread, int priority) {
    std::shared_ptr<ThreadRecord> record = RecordOf(thread);
    if (!record) return FALSE;
    if (priority < 0 || priority > 255) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    record->SetPriority(priority);
    return TRUE;
}

int GetThreadPriority(HANDLE thread) {
    const int priority = CeGetThreadPriority(thread);
    if (priority == THREAD_PRIORITY_ERROR_RETURN) return priority;
    // A real-time thread reads as the highest ordinary level.
    return std::max(priority - kOrdinaryBase, THREAD_PRIORITY_TIME_CRITICAL);
}

BOOL SetThreadPriority(HANDLE thread, int priority) {
    if (priority < THREAD_PRIORITY_TIME_CRITICAL || priority > THREAD_PRIORITY_IDLE) {
        if (RecordOf(thread)) SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return CeSetThreadPriority(thread, kOrdinaryBase + priority);
}
