#pragma once

// Sets up the device layers (resources, window system, shell) on the installed host, runs the
// application on this thread, and takes the layers down again. Returns the exit code.
int RunProgram();
// The same on a window system that is already set up (the tests' headless session).
int RunApplication();
// Any thread: brings the running program's front screen to the front (a second start).
void ActivateRunningProgram();
