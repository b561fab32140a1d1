#pragma once
// The shell's "previous screen" (Ctrl+Shift+Tab, Ctrl+Page Up) goes back through the screens:
// timers, clock, stopwatches; the right soft key goes forward.

// The command that shows the screen before the one whose soft-key bar is `menuBarId`, or 0.
unsigned PreviousScreenCommand(int menuBarId);
