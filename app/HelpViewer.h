#pragma once

// Opens the help page at its contents with the desktop's viewer; a failure is not reported.
void OpenHelp();
