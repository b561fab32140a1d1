#pragma once
// What the SDL host needs of X11 below SDL: an X error about our own window never ends the
// process, and another client destroying the window is noticed.
#include "platform/host/sdl/SdlLibrary.h"

namespace host {

// Watches `window` when it is on X11 (elsewhere it does nothing): errors whose resource is the
// window are dropped (SDL's own wake-ups may reach it after it is gone), other errors go to the
// handler that was there before; the window's DestroyNotify reaches the event queue.
void WatchX11Window(const SdlApi& sdl, SDL_Window* window);
// True for the event that says the watched window was destroyed.
bool IsX11WindowDestroyed(const SDL_Event& event);
// The file descriptor of the X connection `window` is on, or -1 when it is not on X11.
int X11ConnectionFd(const SdlApi& sdl, SDL_Window* window);

}  // namespace host
