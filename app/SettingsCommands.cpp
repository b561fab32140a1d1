/*
 * Each command blocks in DoModal and refreshes afterwards whether the dialog ended by OK or
 * Cancel, because a picked colour is stored at once and outlives a cancel.
 */
#include "app/SettingsCommands.h"

#include "app/AppGlobals.h"
#include "app/RunState.h"
#include "app/SettingsGuards.h"
#include "app/VorlixDlg.h"
#include "clock/clockDlg.h"
#include "clock/settingsClockDlg.h"
#include "dialogs/settingsTimerDlg.h"
#include "stopwatch/SettingsDlg2.h"
#include "stopwatch/stopwatchDlg.h"

void RunTimerSettings(CWnd* parent, UINT refusalIcon) {
    if (TimerSettingsRefused(refusalIcon)) return;
    settingsTimerDlg dlg(parent);
    dlg.DoModal();
    // A new mode may have moved the sequence position.
    StoreTimerRuns();
    // The brushes come first: the repaint that TimerColourChanged asks for takes g_brTimers.
    RebuildBrushes();
    if (g_pMainDlg) g_pMainDlg->TimerColourChanged();
}

void RunStopwatchSettings(CWnd* parent) {
    if (StopwatchSettingsRefused()) return;
    SettingsDlg2 dlg(parent);
    dlg.DoModal();
    RebuildBrushes();
    // The screen may not exist yet, as it can be made as late as the first move away from the
    // timers.
    if (stopwatchDlg* screen = g_pMainDlg ? g_pMainDlg->Stopwatches() : nullptr)
        screen->SettingsChanged();
}

void RunClockSettings(CWnd* parent) {
    settingsClockDlg dlg(parent);
    dlg.DoModal();
    RebuildBrushes();
    if (clockDlg* screen = g_pMainDlg ? g_pMainDlg->Clock() : nullptr) screen->SettingsChanged();
}
