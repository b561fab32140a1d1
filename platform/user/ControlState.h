#pragma once
// Per-window state of a control class, keyed by handle. Handles are never reused while a window
// lives, and each control forgets its entry on WM_NCDESTROY, so a stale entry cannot be reached.
#include <unordered_map>

#include "platform/kernel/Types.h"

namespace user::controls {

template <typename State>
class ControlStateTable {
  public:
    // References stay valid while other windows are added or removed (node-based map).
    State& Of(HWND wnd) { return m_states[wnd]; }
    State* Find(HWND wnd) {
        auto it = m_states.find(wnd);
        return it == m_states.end() ? nullptr : &it->second;
    }
    void Forget(HWND wnd) { m_states.erase(wnd); }

  private:
    std::unordered_map<HWND, State> m_states;
};

}  // namespace user::controls
