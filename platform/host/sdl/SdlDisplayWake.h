#pragma once
#include <SDL2/SDL.h>

namespace host {

// Ends a running screen saver or a blanked display of the desktop that shows `window`.
void WakeDesktopDisplay(SDL_Window* window);

}  // namespace host
