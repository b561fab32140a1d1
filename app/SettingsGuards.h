#pragma once
#include "platform/kernel/Types.h"

// The settings commands' guards: true, after telling the user, when the settings may not change
// now. The timers screen shows its refusal with an icon, the other screens without.
bool TimerSettingsRefused(UINT icon);
bool StopwatchSettingsRefused();
