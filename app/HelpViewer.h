#pragma once

// Opens the help page at its contents with the desktop's viewer. When the viewer is missing or
// fails within its first seconds, a message box says where the page is, so the user can open it
// by hand.
void OpenHelp();
