#pragma once
// The posted-message queue: the one part of the window system that any thread may touch.
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_set>

#include "platform/user/User.h"

namespace user::detail {

struct MessageFilter {
    HWND wnd = nullptr;
    UINT first = 0;
    UINT last = 0;
    bool Matches(const MSG& msg) const;
    bool Any() const { return !wnd && first == 0 && last == 0; }
};

class PostQueue {
  public:
    PostQueue();
    // False when the window is dead (a null window posts a thread message).
    bool Post(const MSG& msg);
    void PostQuit(int exitCode);
    // The first matching message (messages of windows destroyed meanwhile are dropped), then
    // WM_QUIT once quit was asked for.
    bool Take(MSG* out, const MessageFilter& filter, bool remove);
    void SetLive(HWND wnd, bool live);
    void Reset();

  private:
    std::mutex m_mutex;
    std::deque<MSG> m_messages;
    std::unordered_set<uintptr_t> m_live;
    bool m_quit = false;
    int m_quitCode = 0;
    // The thread that takes messages: it looks at the queue before it waits, so what it posts
    // itself needs no wake-up of the host (on the desktop a round trip through the X server).
    std::thread::id m_reader;
};

PostQueue& Posted();

}  // namespace user::detail
