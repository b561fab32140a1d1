#pragma once
// The pace-lap beep: after a lap of stopwatch 1, the notify sound every time as long again as
// that lap has passed, until the beep is ended.
#include <string>

#include "platform/kernel/Types.h"

class PaceLapBeep {
  public:
    PaceLapBeep() = default;
    ~PaceLapBeep() { End(); }
    PaceLapBeep(const PaceLapBeep&) = delete;
    PaceLapBeep& operator=(const PaceLapBeep&) = delete;

    // Ends a beep that sounds, then plays `sound` every `intervalMs` until ended. Nothing
    // sounds when the event or the thread cannot be made.
    void Start(DWORD intervalMs, const std::wstring& sound);
    // Signals the beep's event and waits for its thread to end; a new beep's event has the
    // same name, and must never reach the old thread.
    void End();

  private:
    HANDLE m_event = nullptr;
    HANDLE m_thread = nullptr;
};
