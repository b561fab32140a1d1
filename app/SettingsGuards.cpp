/*
 * Looks for a running timer or stopwatch and shows the refusal itself, so a caller only has to
 * return on true.
 */
#include "app/SettingsGuards.h"

#include "app/AppGlobals.h"
#include "app/Toolkit.h"
#include "stopwatch/StopwatchState.h"
#include "timers/TimerState.h"

bool TimerSettingsRefused(UINT icon) {
    // Only the rows in use are checked, and an empty slot is passed over.
    for (int i = 0; i < g_nRows; ++i) {
        if (g_aTimers[i] && g_aTimers[i]->Running()) {
            AfxMessageBox(L"Cannot change timer settings while any timers are active",
                          MB_OK | icon);
            return true;
        }
    }
    return false;
}

bool StopwatchSettingsRefused() {
    if (!AnyStopwatchRunning()) return false;
    AfxMessageBox(L"Cannot change stopwatch settings while any stopwatches are active",
                  MB_OK | MB_ICONEXCLAMATION);
    return true;
}
