#pragma once
// A host without a window: it keeps the presented screen and takes its input from a test. Its
// Wait blocks on a condition variable; with a clock that moves only when told to, a deadline is
// reached when the test moves the clock and calls ClockMoved().
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/host/Host.h"

namespace host {

class HeadlessHost : public Host {
  public:
    // Host, called on the window thread (Wake from any thread).
    void Present(const gdi::Surface& screen, const gdi::Region& dirty) override;
    void SetTitle(const std::wstring& title) override;
    std::vector<InputEvent> Wait(std::optional<uint32_t> deadlineTick) override;
    void Wake() override;
    void Raise() override;
    void ScreenResized(int width, int height) override;
    bool Seen() override;
    void DemandAttention() override;

    // Test side, any thread.
    void PushInput(std::vector<InputEvent> events);
    // Runs `fn` on the window thread the next time it waits, and returns when it ran. False
    // (and `fn` not run) once the window thread has ended.
    bool RunOnWindowThread(std::function<void()> fn);
    // Returns when the window thread waits with nothing queued and no deadline reached, or has
    // ended.
    void WaitIdle();
    // The deadline of the wait the window thread is blocked in.
    std::optional<uint32_t> WaitingDeadline();
    void ClockMoved();
    // The window thread is gone: waits and tasks no longer block.
    void WindowThreadEnded();
    bool Ended();

    gdi::Surface Presented();
    // Every screen presented from now on, with the tick count it was presented at: what a user
    // saw while the window thread was busy between two idle points.
    struct Frame {
        uint32_t tick = 0;
        gdi::Surface screen;
    };
    void RecordFrames(bool on);
    std::vector<Frame> RecordedFrames();
    std::wstring Title();
    int RaiseCount();
    // The window as the desktop would show it: seen (the default), or minimised or covered; a
    // window that is seen again has its attention request cleared, as a focus does.
    void SetSeen(bool seen);
    bool AttentionDemanded();
    int PresentCount();

  private:
    struct Task {
        std::function<void()> fn;
        bool done = false;
    };
    bool DeadlineReached() const;
    bool IdleLocked() const;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<InputEvent> m_input;
    std::deque<std::shared_ptr<Task>> m_tasks;
    bool m_woken = false;
    bool m_waiting = false;
    bool m_ended = false;
    std::optional<uint32_t> m_deadline;
    gdi::Surface m_screen;
    std::wstring m_title;
    bool m_recording = false;
    std::vector<Frame> m_frames;
    int m_raises = 0;
    bool m_seen = true;
    bool m_attention = false;
    int m_presents = 0;
};

}  // namespace host
