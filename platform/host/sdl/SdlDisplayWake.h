#pragma once
#include "platform/host/sdl/SdlLibrary.h"

namespace host {

// Ends a running screen saver or a blanked display of the desktop that shows `window`.
void WakeDesktopDisplay(const SdlApi& sdl, SDL_Window* window);

}  // namespace host
