#pragma once
// The settings dialogs as every screen runs them: the dialog, then the brushes made again and the
// screen behind shown with the new settings.
#include "platform/kernel/Types.h"

class CWnd;

// `refusalIcon`: the icon of the box that refuses while a timer runs (SettingsGuards.h).
void RunTimerSettings(CWnd* parent, UINT refusalIcon);
void RunStopwatchSettings(CWnd* parent);
void RunClockSettings(CWnd* parent);
