/*
 * Holds messages posted from any thread until the reading thread takes them, oldest match first;
 * quit is a flag that turns into WM_QUIT once no posted message matches. One mutex guards the
 * messages, the live-window set and the reader's id. A window must be recorded live before Post
 * accepts messages for it.
 */
#include "platform/user/PostQueue.h"

#include "platform/host/Host.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/WaitHub.h"
#include "platform/user/WindowTable.h"

namespace user::detail {

bool MessageFilter::Matches(const MSG& msg) const {
    if (wnd && msg.hwnd != wnd && !IsChild(wnd, msg.hwnd)) return false;
    // Both bounds 0 mean any message; a first of 0x0100 with last left at 0 matches nothing.
    return (first == 0 && last == 0) || (msg.message >= first && msg.message <= last);
}

PostQueue& Posted() {
    static PostQueue queue;
    return queue;
}

PostQueue::PostQueue() {
    kernel::detail::SetOwedWakeHandler(&host::WakeCurrentHost);
}

bool PostQueue::Post(const MSG& msg) {
    bool fromReader = false;
    {
        std::lock_guard lock(m_mutex);
        // Checked under the same lock as the push, so the window cannot be forgotten in between.
        // One that dies later has its messages dropped by Take.
        if (msg.hwnd && !m_live.contains(reinterpret_cast<uintptr_t>(msg.hwnd))) return false;
        m_messages.push_back(msg);
        fromReader = m_reader == std::this_thread::get_id();
    }
    // Done after the lock is released, so the woken thread does not run into a held mutex.
    if (!fromReader && !kernel::detail::LeaveWakeToGridPeer()) host::WakeCurrentHost();
    return true;
}

void PostQueue::PostQuit(int exitCode) {
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
        m_quitCode = exitCode;
    }
    host::WakeCurrentHost();
}

bool PostQueue::Take(MSG* out, const MessageFilter& filter, bool remove) {
    std::lock_guard lock(m_mutex);
    m_reader = std::this_thread::get_id();
    for (auto it = m_messages.begin(); it != m_messages.end();) {
        if (it->hwnd && !m_live.contains(reinterpret_cast<uintptr_t>(it->hwnd))) {
            it = m_messages.erase(it);
            continue;
        }
        // Runs with the mutex held, which is not recursive, so matching must never post.
        if (filter.Matches(*it)) {
            *out = *it;
            if (remove) m_messages.erase(it);
            return true;
        }
        ++it;
    }
    // WM_QUIT ignores the filter. A peek leaves the flag set, so quit is seen again.
    if (m_quit) {
        *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(m_quitCode), 0, GetTickCount(), {}};
        if (remove) m_quit = false;
        return true;
    }
    return false;
}

void PostQueue::SetLive(HWND wnd, bool live) {
    std::lock_guard lock(m_mutex);
    if (live) {
        m_live.insert(reinterpret_cast<uintptr_t>(wnd));
    } else {
        m_live.erase(reinterpret_cast<uintptr_t>(wnd));
    }
}

void PostQueue::Reset() {
    std::lock_guard lock(m_mutex);
    m_messages.clear();
    m_live.clear();
    m_quit = false;
    m_reader = std::thread::id();
}

void RecordWindowLiveness(HWND wnd) {
    Posted().SetLive(wnd, true);
}
void ForgetWindowLiveness(HWND wnd) {
    Posted().SetLive(wnd, false);
}

}  // namespace user::detail
