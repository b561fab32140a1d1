/*
 * Repeats a sound at a fixed interval on a thread of its own until told to stop. Start hands the
 * thread its arguments and an event, and End signals that event and waits for the thread, so at
 * most one beep runs per object.
 */
#include "stopwatch/PaceLapBeep.h"

#include <memory>

#include "platform/kernel/Sound.h"
#include "platform/kernel/Threads.h"

namespace {

// The thread's own copy of the lap and the path: it reads nothing the window thread owns.
struct BeepArgs {
    HANDLE event;
    DWORD intervalMs;
    std::wstring sound;
};

DWORD LapBeepThread(void* parameter) {
    const std::unique_ptr<BeepArgs> args(static_cast<BeepArgs*>(parameter));
    // The wait is both the timer and the stop signal: a timeout plays the sound, and a signalled
    // event ends the loop.
    while (WaitForSingleObject(args->event, args->intervalMs) == WAIT_TIMEOUT)
        sndPlaySound(args->sound.c_str(), SND_ASYNC);
    return 0;
}

}  // namespace

void PaceLapBeep::Start(DWORD intervalMs, const std::wstring& sound) {
    End();
    m_event = CreateEvent(nullptr, FALSE, FALSE, L"lapBeepEvent");
    if (!m_event) return;
    auto* args = new BeepArgs{m_event, intervalMs, sound};
    m_thread = CreateThread(nullptr, 0, LapBeepThread, args, 0, nullptr);
    if (!m_thread) {
        // The thread frees the arguments itself, so they are deleted here only when it never
        // started.
        delete args;
        CloseHandle(m_event);
        m_event = nullptr;
    }
}

void PaceLapBeep::End() {
    if (!m_event) return;
    SetEvent(m_event);
    if (m_thread) {
        WaitForSingleObject(m_thread, INFINITE);
        CloseHandle(m_thread);
        m_thread = nullptr;
    }
    // Closed only after the thread has ended, because the thread waits on this handle.
    CloseHandle(m_event);
    m_event = nullptr;
}
