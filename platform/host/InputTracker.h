#pragma once
// The stylus and the rotate chord as a desktop host sees them: the state both window hosts keep
// between a pointer's press, motion and release, and between a chord's press and its repeats.
// The host says what its window system reported; the tracker says what the device sees.
#include <vector>

#include "platform/host/Host.h"

namespace host {

class InputTracker {
  public:
    enum class Pointer { Press, Motion, Release };

    // A pointer event at window pixel (x, y), the window showing the screen at `zoom`. Only the
    // stylus button (the mouse's first) puts the stylus down and lifts it; motion counts only
    // while it is down, and a release without its press is dropped.
    void OnPointer(Pointer what, bool stylusButton, int windowX, int windowY, int zoom,
                   std::vector<InputEvent>& out);
    // The wheel turned `notches` (away from the user > 0) over window pixel (x, y).
    void OnWheel(int notches, int windowX, int windowY, int zoom, std::vector<InputEvent>& out);
    // The rotate chord went down (`repeat`: while it was held) or up: one turn per press.
    void OnRotateChord(bool down, bool repeat, std::vector<InputEvent>& out);

  private:
    bool m_stylusDown = false;
};

}  // namespace host
