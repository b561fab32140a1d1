#pragma once
// A session's quit request (SIGTERM, SIGINT) as a close of the window: the handler only marks it
// and writes the host's wake-up file descriptor, and the window thread turns it into an event.

namespace host {

class X11QuitSignals {
  public:
    // Handles the signals whose handling is the default (a shell that ignores SIGINT for a
    // background job keeps it ignored) and wakes `wakeFd` when one comes.
    explicit X11QuitSignals(int wakeFd);
    ~X11QuitSignals();
    X11QuitSignals(const X11QuitSignals&) = delete;
    X11QuitSignals& operator=(const X11QuitSignals&) = delete;

    // True once for each time a quit was asked since the last call.
    static bool TakeQuitRequest();
};

}  // namespace host
