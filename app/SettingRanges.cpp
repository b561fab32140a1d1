#include "app/SettingRanges.h"

#include <cwchar>

namespace {

// Timer values are what tap editing can reach (each field 0..59); the stopwatch readings what a
// stopwatch shows (it stops itself at 23:59:59.999); colour channels one byte; the indicator one of
// the settings dialog's six.
constexpr SettingRange kRanges[] = {
    {L"nSecs1", 0, 59},
    {L"nMin1", 0, 59},
    {L"nHrs1", 0, 59},
    {L"nSecs2", 0, 59},
    {L"nMin2", 0, 59},
    {L"nHrs2", 0, 59},
    {L"nSecs3", 0, 59},
    {L"nMin3", 0, 59},
    {L"nHrs3", 0, 59},
    {L"nSecsDlgB_Timer1", 0, 59},
    {L"nMinDlgB_Timer1", 0, 59},
    {L"nHrsDlgB_Timer1", 0, 23},
    {L"nTenthSecsDlgB_Timer1", 0, 999},
    {L"nSecsDlgB_Timer2", 0, 59},
    {L"nMinDlgB_Timer2", 0, 59},
    {L"nHrsDlgB_Timer2", 0, 23},
    {L"nTenthSecsDlgB_Timer2", 0, 999},
    {L"nSecsDlgB_Timer3", 0, 59},
    {L"nMinDlgB_Timer3", 0, 59},
    {L"nHrsDlgB_Timer3", 0, 23},
    {L"nTenthSecsDlgB_Timer3", 0, 999},
    {L"iLedNum", 0, 5},
    // The ordinary scale of thread priorities has eight levels.
    {L"timer_thread_priority", 0, 7},
    {L"iNumAppts", 1, 100},
    // Seconds; 0 is "Manual". A day is more than any refresh anyone wants.
    {L"iRefreshTime", 0, 86400},
    {L"TimerRColor", 0, 255},
    {L"TimerGColor", 0, 255},
    {L"TimerBColor", 0, 255},
    {L"StopwatchRColor", 0, 255},
    {L"StopwatchGColor", 0, 255},
    {L"StopwatchBColor", 0, 255},
    {L"ClockRColor", 0, 255},
    {L"ClockGColor", 0, 255},
    {L"ClockBColor", 0, 255},
};

}  // namespace

const SettingRange* FindSettingRange(const wchar_t* name) {
    for (const SettingRange& range : kRanges) {
        if (std::wcscmp(range.name, name) == 0) return &range;
    }
    return nullptr;
}

bool InSettingRange(const wchar_t* name, int value) {
    const SettingRange* range = FindSettingRange(name);
    return !range || (value >= range->lowest && value <= range->highest);
}
