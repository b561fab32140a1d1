#pragma once
// The stopwatch and clock settings as every screen runs them: the dialog, then the brushes made
// again and the screen behind shown with the new settings.
class CWnd;

void RunStopwatchSettings(CWnd* parent);
void RunClockSettings(CWnd* parent);
