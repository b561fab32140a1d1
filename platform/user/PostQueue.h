#pragma once
// The posted-message queue: the one part of the window system that any thread may touch.
#include <deque>
#include <mutex>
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
};

PostQueue& Posted();

}  // namespace user::detail
