#pragma once

namespace user {

// Registers "BUTTON", "STATIC", "EDIT", "LISTBOX", "COMBOBOX", the popup menu and the message box
// window classes. Safe to call again (re-registering replaces the same procedures).
void RegisterStandardControls();

}  // namespace user
