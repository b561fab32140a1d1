/*
 * Hands input, tasks and wake-ups from a test to the window thread, and keeps what that thread
 * presents for the test to read. One mutex guards the shared state, and one condition variable
 * serves both directions: the test side signals new work, and Wait signals that it is about to
 * block or that a task is done. Wait serves a task first, then input, then a wake or a due
 * deadline, and returns after each so its caller can react.
 */
#include "platform/host/headless/HeadlessHost.h"

#include <chrono>

#include "platform/kernel/Clock.h"

namespace host {

void HeadlessHost::Present(const gdi::Surface& screen, const gdi::Region&) {
    std::lock_guard lock(m_mutex);
    m_screen = screen;
    ++m_presents;
    // The frame is a copy taken under the lock, so later presents do not alter it.
    if (m_recording) m_frames.push_back(Frame{GetTickCount(), screen});
}

void HeadlessHost::RecordFrames(bool on) {
    std::lock_guard lock(m_mutex);
    m_recording = on;
    m_frames.clear();
}

std::vector<HeadlessHost::Frame> HeadlessHost::RecordedFrames() {
    std::lock_guard lock(m_mutex);
    return m_frames;
}

void HeadlessHost::SetTitle(const std::wstring& title) {
    std::lock_guard lock(m_mutex);
    m_title = title;
}

// Call with m_mutex held. The signed difference survives the tick count's wrap: deadline 5 at tick
// 0xFFFFFFFE gives -7, so 7 ms are still left.
bool HeadlessHost::DeadlineReached() const {
    return m_deadline &&
           static_cast<int32_t>(kernel::CurrentClock().TickCount() - *m_deadline) >= 0;
}

bool HeadlessHost::IdleLocked() const {
    if (m_ended) return true;
    // m_waiting stays true until the window thread has actually woken, so the queues and the wake
    // flag are tested too; otherwise input just pushed would look already handled.
    return m_waiting && m_tasks.empty() && m_input.empty() && !m_woken && !DeadlineReached();
}

std::vector<InputEvent> HeadlessHost::Wait(std::optional<uint32_t> deadlineTick) {
    std::unique_lock lock(m_mutex);
    m_deadline = deadlineTick;
    for (;;) {
        if (!m_tasks.empty()) {
            auto task = m_tasks.front();
            m_tasks.pop_front();
            m_waiting = false;
            // The task may call back into this host, and m_mutex is not recursive.
            lock.unlock();
            task->fn();
            lock.lock();
            task->done = true;
            m_changed.notify_all();
            // What the task changed (posts, paints) is looked at before the next wait.
            return {};
        }
        if (!m_input.empty()) {
            std::vector<InputEvent> events(m_input.begin(), m_input.end());
            m_input.clear();
            m_waiting = false;
            return events;
        }
        if (m_woken || DeadlineReached()) {
            // A flag, not a count: several Wake calls before this point end one wait.
            m_woken = false;
            m_waiting = false;
            return {};
        }
        m_waiting = true;
        // Tells WaitIdle to look again. The lock is held until the wait below releases it, so
        // idleness is seen only once this thread is blocked.
        m_changed.notify_all();
        kernel::Clock& clock = kernel::CurrentClock();
        // A clock moved by hand gives no real time to sleep for, so that case blocks until it is
        // notified.
        if (m_deadline && clock.AdvancesByItself()) {
            auto left = static_cast<int32_t>(*m_deadline - clock.TickCount());
            m_changed.wait_for(lock, std::chrono::milliseconds(left > 0 ? left : 0));
        } else {
            m_changed.wait(lock);
        }
    }
}

void HeadlessHost::Wake() {
    std::lock_guard lock(m_mutex);
    m_woken = true;
    m_changed.notify_all();
}

void HeadlessHost::Raise() {
    std::lock_guard lock(m_mutex);
    ++m_raises;
}

void HeadlessHost::ScreenResized(int, int) {}

bool HeadlessHost::Seen() {
    std::lock_guard lock(m_mutex);
    return m_seen;
}

void HeadlessHost::DemandAttention() {
    std::lock_guard lock(m_mutex);
    m_attention = true;
}

void HeadlessHost::SetSeen(bool seen) {
    std::lock_guard lock(m_mutex);
    m_seen = seen;
    if (seen) m_attention = false;
}

bool HeadlessHost::AttentionDemanded() {
    std::lock_guard lock(m_mutex);
    return m_attention;
}

void HeadlessHost::PushInput(std::vector<InputEvent> events) {
    std::lock_guard lock(m_mutex);
    for (auto& e : events) m_input.push_back(e);
    m_changed.notify_all();
}

bool HeadlessHost::RunOnWindowThread(std::function<void()> fn) {
    auto task = std::make_shared<Task>();
    task->fn = std::move(fn);
    std::unique_lock lock(m_mutex);
    if (m_ended) return false;
    m_tasks.push_back(task);
    m_changed.notify_all();
    // Must not be called on the window thread, which would then wait for itself. m_ended releases
    // a caller whose task was cleared before it ran.
    m_changed.wait(lock, [&] { return task->done || m_ended; });
    return task->done;
}

void HeadlessHost::WaitIdle() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return IdleLocked(); });
}

std::optional<uint32_t> HeadlessHost::WaitingDeadline() {
    std::lock_guard lock(m_mutex);
    // Wait does not reset this when it returns, so read it after WaitIdle.
    return m_deadline;
}

void HeadlessHost::ClockMoved() {
    std::lock_guard lock(m_mutex);
    m_changed.notify_all();
}

void HeadlessHost::WindowThreadEnded() {
    std::lock_guard lock(m_mutex);
    m_ended = true;
    m_tasks.clear();
    m_changed.notify_all();
}

bool HeadlessHost::Ended() {
    std::lock_guard lock(m_mutex);
    return m_ended;
}

gdi::Surface HeadlessHost::Presented() {
    std::lock_guard lock(m_mutex);
    return m_screen;
}

std::wstring HeadlessHost::Title() {
    std::lock_guard lock(m_mutex);
    return m_title;
}

int HeadlessHost::RaiseCount() {
    std::lock_guard lock(m_mutex);
    return m_raises;
}

int HeadlessHost::PresentCount() {
    std::lock_guard lock(m_mutex);
    return m_presents;
}

}  // namespace host
