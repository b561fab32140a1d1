#pragma once
// The nested message loop behind popup menus, dropped-down combo lists and message boxes: every
// other window keeps receiving its messages and timers while it runs.
#include <functional>

#include "platform/user/User.h"

namespace user::controls {

// Pumps messages until `done()` holds. `filter` sees each message first and returns true when it
// consumed it. WM_QUIT ends the loop and is posted again so the loop outside ends too.
void RunModalLoop(const std::function<bool()>& done, const std::function<bool(const MSG&)>& filter);

// Stylus messages in screen coordinates, which is how the loops' filters hit-test.
bool IsStylusMessage(UINT msg);
bool IsKeyMessage(UINT msg);
POINT StylusScreenPoint(const MSG& msg);

// Menus and dropped lists are placed for the screen they open on: once it has turned (or
// changed size otherwise) they fold up, choosing nothing, rather than hang off its new edges.
class ScreenTurnWatch {
  public:
    ScreenTurnWatch();
    bool Turned() const;

  private:
    int m_width;
    int m_height;
};

}  // namespace user::controls
