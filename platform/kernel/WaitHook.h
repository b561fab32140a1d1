#pragma once
// What the window thread does before it sleeps. A Sleep on the window thread stops the message
// loop, and with it every paint; the window system installs a hook here that paints what waits
// to be painted and puts it on the screen first.
#include <functional>

namespace kernel {

// Installs `hook` for the calling thread (the window thread); an empty hook removes it.
void SetWindowThreadWaitHook(std::function<void()> hook);
// Called by Sleep: runs the hook when called on its thread.
// A hook that itself sleeps does not run again inside itself.
void BeforeWindowThreadWaits();

}  // namespace kernel
