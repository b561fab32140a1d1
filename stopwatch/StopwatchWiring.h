/*
 * Maps a stopwatch number to its controls, settings group and record, so one routine serves all
 * three rows.
 */
#pragma once
#include "app/Settings.h"
#include "res/resource.h"
#include "stopwatch/StopwatchState.h"

// Each stopwatch's controls and its settings group, by stopwatch number - 1.
struct StopwatchWiring {
    int start, reset, lap, tenths;
    SettingsGroup group;
};
constexpr StopwatchWiring kStopwatchWiring[kStopwatchCount] = {
    {IDC_SW_START1, IDC_SW_RESET1, IDC_SW_LAP1, IDC_SW_TENTHS1, SettingsGroup::Stopwatch1},
    {IDC_SW_START2, IDC_SW_RESET2, IDC_SW_LAP2, IDC_SW_TENTHS2, SettingsGroup::Stopwatch2},
    {IDC_SW_START3, IDC_SW_RESET3, IDC_SW_LAP3, IDC_SW_TENTHS3, SettingsGroup::Stopwatch3},
};

// `n` runs from 1 to kStopwatchCount; stopwatch 3 is record 2.
inline StopwatchState& Stopwatch(int n) {
    return g_aStopwatches[n - 1];
}
