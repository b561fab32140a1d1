#pragma once
// Desktop keys -> the handheld's keys, by X keysym.
#include <optional>

namespace host {

// The virtual key for an unshifted keysym, nullopt when the handheld has no such key.
std::optional<unsigned> VirtualKeyForKeysym(unsigned long keysym);
// Ctrl+R turns the screen; `state` is the key event's modifier state.
bool IsRotateChord(unsigned long keysym, unsigned state);
// The character a key press types: `keysym` and `text` as XLookupString gave them (text in
// Latin-1). Control characters (Enter, Tab, Ctrl+letter) type nothing: they arrive as keys.
std::optional<wchar_t> TypedCharacter(unsigned long keysym, const char* text, int length);

}  // namespace host
