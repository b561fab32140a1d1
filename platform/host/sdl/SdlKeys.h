#pragma once
// Desktop keys -> the handheld's keys.
#include <SDL2/SDL_keycode.h>

#include <optional>

namespace host {

// The virtual key for an SDL key, nullopt when the handheld has no such key.
std::optional<unsigned> VirtualKeyFor(SDL_Keycode key);
// Ctrl+R turns the screen.
bool IsRotateChord(SDL_Keycode key, Uint16 modifiers);

}  // namespace host
