#include "app/Settings.h"

#include <cstring>
#include <cwchar>
#include <span>

#include "app/ClockAlarm.h"
#include "platform/kernel/Registry.h"
#include "platform/toolkit/Afx.h"
#include "stopwatch/StopwatchState.h"
#include "timers/TimerState.h"

bool b24HourClk = false;
bool bClkStartup = false;
int iNumAppts = 20;
int iRefreshTime = 180;
bool bClkFirstNonZeroAppt = true;
bool bClkInclZeroLenAppts = true;
bool bClkRecurringAppts = true;
bool bClkShowNextAppt = false;
bool bClkAnalogClock = false;
bool bClkDigitalClock = true;
bool bClkFaceSilver = true;
bool bClkShow2ndHand = true;
bool bRepeatAlarm = false;
bool bVibrateAlarm = false;
int iLedNum = 0;
bool bCountUp = false;
bool bSequentialTimers = false;
bool bSequentialTimersPopup = false;
bool bUseNotifications = false;
bool bRepeatTimers = false;
bool bNormalTimers = true;
bool bBeepOnLastLap = false;
bool bHWBtn3 = false;
bool bHWBtn4 = false;
int timer_thread_priority = 3;
int TimerRColor = 173, TimerGColor = 187, TimerBColor = 222;
int StopwatchRColor = 61, StopwatchGColor = 65, StopwatchBColor = 239;
int ClockRColor = 61, ClockGColor = 65, ClockBColor = 239;

namespace {

constexpr const wchar_t* kKeyPath = L"Software\\Vorlix";
constexpr const wchar_t* kKeyError = L"error creating or opening key";

// How a value is stored: a flag as a REG_DWORD of one byte, an integer as four bytes, a file
// name as REG_SZ read with the whole capacity of its record.
enum class Kind { Flag, Integer, FileName };

struct Value {
    const wchar_t* name;
    Kind kind;
    void* (*target)();
};

#define TIMER(n, field) [] { return static_cast<void*>(&(g_aTimers[n]->field)); }
#define WATCH(n, field) [] { return static_cast<void*>(&(g_aStopwatches[n].field)); }
#define GLOBAL(var) [] { return static_cast<void*>(&(var)); }

const Value kGroup1[] = {{L"nSecs1", Kind::Integer, TIMER(0, nSecs)},
                         {L"nMin1", Kind::Integer, TIMER(0, nMin)},
                         {L"nHrs1", Kind::Integer, TIMER(0, nHrs)}};
const Value kGroup2[] = {{L"nSecs2", Kind::Integer, TIMER(1, nSecs)},
                         {L"nMin2", Kind::Integer, TIMER(1, nMin)},
                         {L"nHrs2", Kind::Integer, TIMER(1, nHrs)}};
const Value kGroup3[] = {{L"nSecs3", Kind::Integer, TIMER(2, nSecs)},
                         {L"nMin3", Kind::Integer, TIMER(2, nMin)},
                         {L"nHrs3", Kind::Integer, TIMER(2, nHrs)}};
const Value kGroup4[] = {{L"nSecsDlgB_Timer1", Kind::Integer, WATCH(0, nSecs)},
                         {L"nMinDlgB_Timer1", Kind::Integer, WATCH(0, nMin)},
                         {L"nHrsDlgB_Timer1", Kind::Integer, WATCH(0, nHrs)},
                         {L"nTenthSecsDlgB_Timer1", Kind::Integer, WATCH(0, nTenthSecs)}};
const Value kGroup5[] = {{L"nSecsDlgB_Timer2", Kind::Integer, WATCH(1, nSecs)},
                         {L"nMinDlgB_Timer2", Kind::Integer, WATCH(1, nMin)},
                         {L"nHrsDlgB_Timer2", Kind::Integer, WATCH(1, nHrs)},
                         {L"nTenthSecsDlgB_Timer2", Kind::Integer, WATCH(1, nTenthSecs)}};
const Value kGroup6[] = {{L"nSecsDlgB_Timer3", Kind::Integer, WATCH(2, nSecs)},
                         {L"nMinDlgB_Timer3", Kind::Integer, WATCH(2, nMin)},
                         {L"nHrsDlgB_Timer3", Kind::Integer, WATCH(2, nHrs)},
                         {L"nTenthSecsDlgB_Timer3", Kind::Integer, WATCH(2, nTenthSecs)}};
const Value kGroup7[] = {{L"b24HourClk", Kind::Flag, GLOBAL(b24HourClk)},
                         {L"bClkStartup", Kind::Flag, GLOBAL(bClkStartup)}};
const Value kGroup8[] = {{L"pAlarmName", Kind::FileName, TIMER(0, szAlarmFile)},
                         {L"pAlarmName2", Kind::FileName, TIMER(1, szAlarmFile)},
                         {L"pAlarmName3", Kind::FileName, TIMER(2, szAlarmFile)},
                         {L"pAlarmNameClock", Kind::FileName,
                          [] { return static_cast<void*>(g_pClockAlarm->szAlarmFile); }}};
const Value kGroup9[] = {{L"gAlarmSet_Timer1", Kind::Integer, TIMER(0, bAlarmSet)},
                         {L"gAlarmSet_Timer2", Kind::Integer, TIMER(1, bAlarmSet)},
                         {L"gAlarmSet_Timer3", Kind::Integer, TIMER(2, bAlarmSet)},
                         {L"gAlarmSet_Clock", Kind::Integer,
                          [] { return static_cast<void*>(&g_pClockAlarm->bAlarmSet); }}};
const Value kGroup10[] = {{L"bRepeatAlarm", Kind::Flag, GLOBAL(bRepeatAlarm)},
                          {L"bVibrateAlarm", Kind::Flag, GLOBAL(bVibrateAlarm)},
                          {L"iLedNum", Kind::Integer, GLOBAL(iLedNum)}};
const Value kGroup11[] = {{L"bCountUp", Kind::Flag, GLOBAL(bCountUp)}};
const Value kGroup12[] = {{L"bSequentialTimers", Kind::Flag, GLOBAL(bSequentialTimers)}};
const Value kGroup13[] = {{L"bSequentialTimersPopup", Kind::Flag, GLOBAL(bSequentialTimersPopup)},
                          {L"bUseNotifications", Kind::Flag, GLOBAL(bUseNotifications)}};
const Value kGroup14[] = {{L"bRepeatTimers", Kind::Flag, GLOBAL(bRepeatTimers)}};
const Value kGroup15[] = {{L"bNormalTimers", Kind::Flag, GLOBAL(bNormalTimers)}};
const Value kGroup16[] = {{L"bBeepOnLastLap", Kind::Flag, GLOBAL(bBeepOnLastLap)}};
const Value kGroup17[] = {{L"bHWBtn3", Kind::Flag, GLOBAL(bHWBtn3)}};
const Value kGroup18[] = {{L"bHWBtn4", Kind::Flag, GLOBAL(bHWBtn4)}};
const Value kGroup19[] = {{L"timer_thread_priority", Kind::Integer, GLOBAL(timer_thread_priority)}};
const Value kGroup21[] = {{L"iNumAppts", Kind::Integer, GLOBAL(iNumAppts)},
                          {L"iRefreshTime", Kind::Integer, GLOBAL(iRefreshTime)},
                          {L"bClkFirstNonZeroAppt", Kind::Flag, GLOBAL(bClkFirstNonZeroAppt)},
                          {L"bClkInclZeroLenAppts", Kind::Flag, GLOBAL(bClkInclZeroLenAppts)},
                          {L"bClkRecurringAppts", Kind::Flag, GLOBAL(bClkRecurringAppts)},
                          {L"bClkShowNextAppt", Kind::Flag, GLOBAL(bClkShowNextAppt)},
                          {L"bClkAnalogClock", Kind::Flag, GLOBAL(bClkAnalogClock)},
                          {L"bClkDigitalClock", Kind::Flag, GLOBAL(bClkDigitalClock)},
                          {L"bClkFaceSilver", Kind::Flag, GLOBAL(bClkFaceSilver)},
                          {L"bClkShow2ndHand", Kind::Flag, GLOBAL(bClkShow2ndHand)}};

#undef TIMER
#undef WATCH
#undef GLOBAL

// Group 20 and unknown numbers hold nothing.
std::span<const Value> GroupValues(int group) {
    static const std::span<const Value> kGroups[] = {
        {},       kGroup1,  kGroup2,  kGroup3,  kGroup4,  kGroup5,  kGroup6,  kGroup7,
        kGroup8,  kGroup9,  kGroup10, kGroup11, kGroup12, kGroup13, kGroup14, kGroup15,
        kGroup16, kGroup17, kGroup18, kGroup19, {},       kGroup21};
    if (group < kFirstGroup || group > kLastGroup) return {};
    return kGroups[group];
}

// The key Software\Vorlix, created or opened for one group and closed after it.
class SettingsKey {
  public:
    SettingsKey() {
        DWORD disposition = 0;
        if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, kKeyPath, 0, nullptr, 0, 0, nullptr, &m_key,
                           &disposition) != ERROR_SUCCESS) {
            m_key = nullptr;
            AfxMessageBox(kKeyError, MB_OK | MB_ICONSTOP);
        }
    }
    ~SettingsKey() {
        if (m_key) RegCloseKey(m_key);
    }
    SettingsKey(const SettingsKey&) = delete;
    SettingsKey& operator=(const SettingsKey&) = delete;
    HKEY Get() const { return m_key; }

  private:
    HKEY m_key = nullptr;
};

void Write(HKEY key, const Value& value) {
    void* target = value.target();
    switch (value.kind) {
        case Kind::Flag: {
            const BYTE flag = *static_cast<bool*>(target) ? 1 : 0;
            RegSetValueEx(key, value.name, 0, REG_DWORD, &flag, 1);
            break;
        }
        case Kind::Integer:
            RegSetValueEx(key, value.name, 0, REG_DWORD, static_cast<const BYTE*>(target), 4);
            break;
        case Kind::FileName: {
            const wchar_t* name = static_cast<const wchar_t*>(target);
            const DWORD bytes = static_cast<DWORD>((std::wcslen(name) + 1) * sizeof(wchar_t));
            RegSetValueEx(key, value.name, 0, REG_SZ, reinterpret_cast<const BYTE*>(name), bytes);
            break;
        }
    }
}

// A name is taken only when it fits the record with its terminator; the record's whole capacity
// is offered, so every name the record can hold comes back.
void ReadFileName(HKEY key, const wchar_t* name, wchar_t* record) {
    wchar_t buffer[kAlarmFileChars];
    DWORD bytes = sizeof(buffer);
    DWORD type = 0;
    if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &bytes) !=
        ERROR_SUCCESS)
        return;
    size_t chars = bytes / sizeof(wchar_t);
    if (chars > 0 && buffer[chars - 1] == L'\0') --chars;
    if (chars >= static_cast<size_t>(kAlarmFileChars)) return;
    buffer[chars] = L'\0';
    std::wmemcpy(record, buffer, chars + 1);
}

void Read(HKEY key, const Value& value) {
    void* target = value.target();
    DWORD type = 0;
    switch (value.kind) {
        case Kind::Flag: {
            BYTE flag = 0;
            DWORD bytes = 1;
            if (RegQueryValueEx(key, value.name, nullptr, &type, &flag, &bytes) == ERROR_SUCCESS &&
                bytes == 1)
                *static_cast<bool*>(target) = flag != 0;
            break;
        }
        case Kind::Integer: {
            // Read straight into the variable, as a four-byte receiver: a shorter stored value
            // replaces only its own bytes.
            DWORD bytes = 4;
            RegQueryValueEx(key, value.name, nullptr, &type, static_cast<BYTE*>(target), &bytes);
            break;
        }
        case Kind::FileName:
            ReadFileName(key, value.name, static_cast<wchar_t*>(target));
            break;
    }
}

struct Colour {
    const wchar_t* name;
    int* value;
    int fallback;
};

const Colour kColours[] = {
    {L"TimerRColor", &TimerRColor, 173},        {L"TimerGColor", &TimerGColor, 187},
    {L"TimerBColor", &TimerBColor, 222},        {L"StopwatchRColor", &StopwatchRColor, 61},
    {L"StopwatchGColor", &StopwatchGColor, 65}, {L"StopwatchBColor", &StopwatchBColor, 239},
    {L"ClockRColor", &ClockRColor, 61},         {L"ClockGColor", &ClockGColor, 65},
    {L"ClockBColor", &ClockBColor, 239},
};

COLORREF ColourFrom(int r, int g, int b) {
    return RGB(static_cast<BYTE>(r), static_cast<BYTE>(g), static_cast<BYTE>(b));
}

}  // namespace

void LoadSettings(int group) {
    SettingsKey key;
    if (!key.Get()) return;
    for (const Value& value : GroupValues(group)) Read(key.Get(), value);
    // Only the lowest byte of a stored alarm flag counts.
    if (group == 9) {
        for (TimerState* timer : g_aTimers) timer->bAlarmSet &= 0xFF;
        g_pClockAlarm->bAlarmSet &= 0xFF;
    }
}

void SaveSettings(int group) {
    SettingsKey key;
    if (!key.Get()) return;
    for (const Value& value : GroupValues(group)) Write(key.Get(), value);
}

void LoadColours() {
    for (const Colour& c : kColours) *c.value = c.fallback;
    SettingsKey key;
    if (!key.Get()) return;
    for (const Colour& c : kColours) {
        DWORD type = 0;
        DWORD bytes = 4;
        RegQueryValueEx(key.Get(), c.name, nullptr, &type, reinterpret_cast<BYTE*>(c.value),
                        &bytes);
    }
}

void SaveColour(const wchar_t* name, int value) {
    SettingsKey key;
    if (!key.Get()) return;
    RegSetValueEx(key.Get(), name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4);
}

COLORREF TimerColour() {
    return ColourFrom(TimerRColor, TimerGColor, TimerBColor);
}
COLORREF StopwatchColour() {
    return ColourFrom(StopwatchRColor, StopwatchGColor, StopwatchBColor);
}
COLORREF ClockColour() {
    return ColourFrom(ClockRColor, ClockGColor, ClockBColor);
}
