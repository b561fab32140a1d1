#pragma once
// Desktop keys -> the handheld's keys, by X keysym.
#include <optional>
#include <string>
#include <string_view>

namespace host {

// The virtual key for an unshifted keysym, nullopt when the handheld has no such key.
std::optional<unsigned> VirtualKeyForKeysym(unsigned long keysym);
// Ctrl+R turns the screen; `state` is the key event's modifier state.
bool IsRotateChord(unsigned long keysym, unsigned state);
// The characters of the text a key press typed (UTF-8, as the input method gives it), one code
// point each. Control characters (Enter, Tab, Ctrl+letter) type nothing: they arrive as keys.
std::wstring TypedCharacters(std::string_view utf8);

}  // namespace host
