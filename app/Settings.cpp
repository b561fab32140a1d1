/*
 * Moves the program's settings between global variables and one registry key, a numbered group at
 * a time. Tables tie each stored name to a typed entry whose small function finds the variable;
 * loading and saving open the key, walk the group's table and let std::visit pick the Read or
 * Write for the entry's type. A value that is absent or refused leaves its variable alone, so the
 * initial values serve as defaults. Failure reports are limited by flags that outlast the single
 * call, and ResetSettingsReports clears them. Colours have a table and functions of their own
 * beside the groups.
 */
#include "app/Settings.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <set>
#include <span>
#include <string>
#include <variant>

#include "app/ClockAlarm.h"
#include "app/ProcessValues.h"
#include "app/SettingRanges.h"
#include "platform/kernel/OwnFiles.h"
#include "platform/kernel/Registry.h"
#include "platform/kernel/RegistryStore.h"
#include "platform/kernel/Utf8.h"
#include "platform/toolkit/Afx.h"
#include "stopwatch/StopwatchState.h"
#include "timers/TimerState.h"

// These initial values are the defaults a load falls back on. A new variable also belongs in the
// Keep list below, or a second run in the same process would start with what the first one left in
// it.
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
// The same numbers stand in kColours as fallbacks, and LoadColours writes those over these before
// it reads. A changed default has to be changed in both places.
int TimerRColor = 173, TimerGColor = 187, TimerBColor = 222;
int StopwatchRColor = 61, StopwatchGColor = 65, StopwatchBColor = 239;
int ClockRColor = 61, ClockGColor = 65, ClockBColor = 239;

// Each run of the application starts from these.
static const bool kProcessValuesKept = process_values::Keep(
    b24HourClk, bClkStartup, iNumAppts, iRefreshTime, bClkFirstNonZeroAppt, bClkInclZeroLenAppts,
    bClkRecurringAppts, bClkShowNextAppt, bClkAnalogClock, bClkDigitalClock, bClkFaceSilver,
    bClkShow2ndHand, bRepeatAlarm, bVibrateAlarm, iLedNum, bCountUp, bSequentialTimers,
    bSequentialTimersPopup, bUseNotifications, bRepeatTimers, bNormalTimers, bBeepOnLastLap,
    bHWBtn3, bHWBtn4, timer_thread_priority, TimerRColor, TimerGColor, TimerBColor, StopwatchRColor,
    StopwatchGColor, StopwatchBColor, ClockRColor, ClockGColor, ClockBColor);

namespace {

constexpr const wchar_t* kKeyPath = L"Software\\Vorlix";
constexpr const wchar_t* kKeyError = L"error creating or opening key";

// How a value is stored, one kind per type of variable, so a value cannot be read into a
// variable of another kind. Each target may be absent (records not created yet): it is skipped.
template <class T>
using Target = T* (*)();

// A REG_DWORD written with one byte and read back only from one byte.
struct FlagEntry {
    Target<bool> target;
};
// Four bytes, signed in memory, taken only inside its range (SettingRanges).
struct IntegerEntry {
    Target<int> target;
};
// Four bytes of which only the lowest counts.
struct AlarmFlagEntry {
    Target<int32_t> target;
};
// REG_SZ into a record's name buffer, taken only when it fits with its terminator.
struct FileNameEntry {
    // The array length is part of the type, so a buffer of any other size does not compile as a
    // target.
    Target<wchar_t[kAlarmFileChars]> target;
};

// The entry's type settles the stored size and the checks made on reading, so picking it for a new
// row fixes that row's format. For an IntegerEntry the name is also the key into the range table,
// where a name without a row accepts any number.
struct Value {
    const wchar_t* name;
    std::variant<FlagEntry, IntegerEntry, AlarmFlagEntry, FileNameEntry> entry;
};

// A lambda without captures converts to a plain function pointer, so the tables hold no record
// addresses. The record is looked up at each read or write, which lets it be created after the
// tables were built; until then TIMER and CLOCK_ALARM give null and the row is skipped.
#define TIMER(n, field) [] { return g_aTimers[n] ? &g_aTimers[n]->field : nullptr; }
#define CLOCK_ALARM(field) [] { return g_pClockAlarm ? &g_pClockAlarm->field : nullptr; }
#define WATCH(n, field) [] { return &g_aStopwatches[n].field; }
#define GLOBAL(var) [] { return &(var); }

const Value kGroup1[] = {{L"nSecs1", IntegerEntry{TIMER(0, nSecs)}},
                         {L"nMin1", IntegerEntry{TIMER(0, nMin)}},
                         {L"nHrs1", IntegerEntry{TIMER(0, nHrs)}}};
const Value kGroup2[] = {{L"nSecs2", IntegerEntry{TIMER(1, nSecs)}},
                         {L"nMin2", IntegerEntry{TIMER(1, nMin)}},
                         {L"nHrs2", IntegerEntry{TIMER(1, nHrs)}}};
const Value kGroup3[] = {{L"nSecs3", IntegerEntry{TIMER(2, nSecs)}},
                         {L"nMin3", IntegerEntry{TIMER(2, nMin)}},
                         {L"nHrs3", IntegerEntry{TIMER(2, nHrs)}}};
// The names say Timer, but WATCH makes these the readings of the stopwatches. They are the names
// already in the store, so renaming one would leave its saved value unread.
const Value kGroup4[] = {{L"nSecsDlgB_Timer1", IntegerEntry{WATCH(0, nSecs)}},
                         {L"nMinDlgB_Timer1", IntegerEntry{WATCH(0, nMin)}},
                         {L"nHrsDlgB_Timer1", IntegerEntry{WATCH(0, nHrs)}},
                         {L"nTenthSecsDlgB_Timer1", IntegerEntry{WATCH(0, nTenthSecs)}}};
const Value kGroup5[] = {{L"nSecsDlgB_Timer2", IntegerEntry{WATCH(1, nSecs)}},
                         {L"nMinDlgB_Timer2", IntegerEntry{WATCH(1, nMin)}},
                         {L"nHrsDlgB_Timer2", IntegerEntry{WATCH(1, nHrs)}},
                         {L"nTenthSecsDlgB_Timer2", IntegerEntry{WATCH(1, nTenthSecs)}}};
const Value kGroup6[] = {{L"nSecsDlgB_Timer3", IntegerEntry{WATCH(2, nSecs)}},
                         {L"nMinDlgB_Timer3", IntegerEntry{WATCH(2, nMin)}},
                         {L"nHrsDlgB_Timer3", IntegerEntry{WATCH(2, nHrs)}},
                         {L"nTenthSecsDlgB_Timer3", IntegerEntry{WATCH(2, nTenthSecs)}}};
const Value kGroup7[] = {{L"b24HourClk", FlagEntry{GLOBAL(b24HourClk)}},
                         {L"bClkStartup", FlagEntry{GLOBAL(bClkStartup)}}};
// Three timers and the clock share this group. A missing record skips only its own row, and the
// others are still read or written.
const Value kGroup8[] = {{L"pAlarmName", FileNameEntry{TIMER(0, szAlarmFile)}},
                         {L"pAlarmName2", FileNameEntry{TIMER(1, szAlarmFile)}},
                         {L"pAlarmName3", FileNameEntry{TIMER(2, szAlarmFile)}},
                         {L"pAlarmNameClock", FileNameEntry{CLOCK_ALARM(szAlarmFile)}}};
const Value kGroup9[] = {{L"gAlarmSet_Timer1", AlarmFlagEntry{TIMER(0, bAlarmSet)}},
                         {L"gAlarmSet_Timer2", AlarmFlagEntry{TIMER(1, bAlarmSet)}},
                         {L"gAlarmSet_Timer3", AlarmFlagEntry{TIMER(2, bAlarmSet)}},
                         {L"gAlarmSet_Clock", AlarmFlagEntry{CLOCK_ALARM(bAlarmSet)}}};
const Value kGroup10[] = {{L"bRepeatAlarm", FlagEntry{GLOBAL(bRepeatAlarm)}},
                          {L"bVibrateAlarm", FlagEntry{GLOBAL(bVibrateAlarm)}},
                          {L"iLedNum", IntegerEntry{GLOBAL(iLedNum)}}};
const Value kGroup11[] = {{L"bCountUp", FlagEntry{GLOBAL(bCountUp)}}};
const Value kGroup12[] = {{L"bSequentialTimers", FlagEntry{GLOBAL(bSequentialTimers)}}};
const Value kGroup13[] = {{L"bSequentialTimersPopup", FlagEntry{GLOBAL(bSequentialTimersPopup)}},
                          {L"bUseNotifications", FlagEntry{GLOBAL(bUseNotifications)}}};
const Value kGroup14[] = {{L"bRepeatTimers", FlagEntry{GLOBAL(bRepeatTimers)}}};
const Value kGroup15[] = {{L"bNormalTimers", FlagEntry{GLOBAL(bNormalTimers)}}};
const Value kGroup16[] = {{L"bBeepOnLastLap", FlagEntry{GLOBAL(bBeepOnLastLap)}}};
const Value kGroup17[] = {{L"bHWBtn3", FlagEntry{GLOBAL(bHWBtn3)}}};
const Value kGroup18[] = {{L"bHWBtn4", FlagEntry{GLOBAL(bHWBtn4)}}};
const Value kGroup19[] = {{L"timer_thread_priority", IntegerEntry{GLOBAL(timer_thread_priority)}}};
const Value kGroup21[] = {{L"iNumAppts", IntegerEntry{GLOBAL(iNumAppts)}},
                          {L"iRefreshTime", IntegerEntry{GLOBAL(iRefreshTime)}},
                          {L"bClkFirstNonZeroAppt", FlagEntry{GLOBAL(bClkFirstNonZeroAppt)}},
                          {L"bClkInclZeroLenAppts", FlagEntry{GLOBAL(bClkInclZeroLenAppts)}},
                          {L"bClkRecurringAppts", FlagEntry{GLOBAL(bClkRecurringAppts)}},
                          {L"bClkShowNextAppt", FlagEntry{GLOBAL(bClkShowNextAppt)}},
                          {L"bClkAnalogClock", FlagEntry{GLOBAL(bClkAnalogClock)}},
                          {L"bClkDigitalClock", FlagEntry{GLOBAL(bClkDigitalClock)}},
                          {L"bClkFaceSilver", FlagEntry{GLOBAL(bClkFaceSilver)}},
                          {L"bClkShow2ndHand", FlagEntry{GLOBAL(bClkShow2ndHand)}}};

// The colours belong to no group; their defaults are set just before they are read.
struct Colour {
    Value value;
    int fallback;
};
// Rows stand in threes, red, green, blue, in the order of the ScreenColour values, because the
// colour functions index with 3 * screen: value 1 starts at row 3, StopwatchRColor. Each row has
// to be an IntegerEntry, since std::get throws on any other kind.
const Colour kColours[] = {
    {{L"TimerRColor", IntegerEntry{GLOBAL(TimerRColor)}}, 173},
    {{L"TimerGColor", IntegerEntry{GLOBAL(TimerGColor)}}, 187},
    {{L"TimerBColor", IntegerEntry{GLOBAL(TimerBColor)}}, 222},
    {{L"StopwatchRColor", IntegerEntry{GLOBAL(StopwatchRColor)}}, 61},
    {{L"StopwatchGColor", IntegerEntry{GLOBAL(StopwatchGColor)}}, 65},
    {{L"StopwatchBColor", IntegerEntry{GLOBAL(StopwatchBColor)}}, 239},
    {{L"ClockRColor", IntegerEntry{GLOBAL(ClockRColor)}}, 61},
    {{L"ClockGColor", IntegerEntry{GLOBAL(ClockGColor)}}, 65},
    {{L"ClockBColor", IntegerEntry{GLOBAL(ClockBColor)}}, 239},
};

#undef TIMER
#undef CLOCK_ALARM
#undef WATCH
#undef GLOBAL

// The empty group and unknown numbers hold nothing.
std::span<const Value> GroupValues(SettingsGroup group) {
    // The position is the group number: slots 0 and 20 are empty and kGroup21 sits in slot 21. The
    // assertion below catches a wrong number of slots but not two groups swapped.
    static const std::span<const Value> kGroups[] = {
        {},       kGroup1,  kGroup2,  kGroup3,  kGroup4,  kGroup5,  kGroup6,  kGroup7,
        kGroup8,  kGroup9,  kGroup10, kGroup11, kGroup12, kGroup13, kGroup14, kGroup15,
        kGroup16, kGroup17, kGroup18, kGroup19, {},       kGroup21};
    static_assert(std::size(kGroups) == static_cast<size_t>(kLastGroup) + 1);
    // This test has to come before the indexing, as a number past the last group would read beyond
    // the array.
    if (group < kFirstGroup || group > kLastGroup) return {};
    return kGroups[static_cast<int>(group)];
}

// Describes the store's last problem, so it is asked for right after the call that failed.
std::string ProblemText() {
    const kernel::registry::StoreProblem problem = kernel::registry::LastStoreProblem();
    // A folder that is not there after the attempt to make it could not be created.
    struct stat st {};
    // lstat looks at the path itself, so a link whose target is gone still counts as present.
    // ENOTDIR is left out because lstat fails in that case too, and the plain error text then
    // names the real cause.
    if (problem.error < 4096 && problem.error != ENOTDIR && ::lstat(problem.path.c_str(), &st) != 0)
        return problem.path + ": cannot be created (" + kernel::ErrorText(problem.error) + ")";
    return problem.path + ": " + kernel::ErrorText(problem.error);
}

// A save that fails is told once, until a save works again: every tap stores settings, and the
// values stay in memory to be saved with the next change.
bool g_bSaveProblemTold = false;

void TellSaveProblem() {
    if (g_bSaveProblemTold) return;
    // Set before the box opens: the box runs a message loop, in which another save may fail and
    // would otherwise raise a second box.
    g_bSaveProblemTold = true;
    const std::string why = ProblemText();
    std::fprintf(stderr, "vorlix: settings cannot be saved: %s\n", why.c_str());
    const std::wstring text = L"Settings cannot be saved (" + kernel::Utf8ToWide(why) +
                              L"). Changes are kept until Vorlix ends and saved again at the "
                              L"next change.";
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

// A key that cannot be opened is told once a run: every load and every tap would otherwise
// raise a box of its own, while the program runs on with the values in memory all the same.
bool g_bKeyProblemTold = false;

// The flag is shared by SettingsKey, which passes the stop icon, and StorePickedColour, which
// passes 0. Whichever fails first is told, and a later successful open does not clear the flag;
// only ResetSettingsReports does.
void TellKeyProblem(UINT icon) {
    if (g_bKeyProblemTold) return;
    g_bKeyProblemTold = true;
    // The box's fixed text first; which file or folder failed and why beside it.
    const std::string why = ProblemText();
    std::fprintf(stderr, "vorlix: error creating or opening key: %s\n", why.c_str());
    const std::wstring text = std::wstring(kKeyError) + L"\n\n" + kernel::Utf8ToWide(why);
    AfxMessageBox(text.c_str(), MB_OK | icon);
}

// The key Software\Vorlix, created or opened for one group and closed after it.
class SettingsKey {
  public:
    SettingsKey() {
        DWORD disposition = 0;
        if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, kKeyPath, 0, nullptr, 0, 0, nullptr, &m_key,
                           &disposition) != ERROR_SUCCESS) {
            // Null marks the failed open for Get() and for the destructor, whatever the call left
            // in the handle.
            m_key = nullptr;
            TellKeyProblem(MB_ICONSTOP);
        }
    }
    ~SettingsKey() {
        if (!m_key) return;
        // The single writes do not look at their results, so the result of closing decides whether
        // the batch counts as saved. The message box may therefore open from this destructor, and
        // SaveSettings then returns only once the user has closed it.
        if (RegCloseKey(m_key) == ERROR_SUCCESS) {
            g_bSaveProblemTold = false;
        } else {
            TellSaveProblem();
        }
    }
    // A copy would close the same handle a second time.
    SettingsKey(const SettingsKey&) = delete;
    SettingsKey& operator=(const SettingsKey&) = delete;
    HKEY Get() const { return m_key; }

  private:
    HKEY m_key = nullptr;
};

void SetDword(HKEY key, const wchar_t* name, const void* data, DWORD bytes) {
    RegSetValueEx(key, name, 0, REG_DWORD, static_cast<const BYTE*>(data), bytes);
}

void Write(HKEY key, const wchar_t* name, const FlagEntry& entry) {
    if (const bool* flag = entry.target()) {
        // One byte of exactly 0 or 1, the size that the matching Read insists on.
        const BYTE byte = *flag ? 1 : 0;
        SetDword(key, name, &byte, 1);
    }
}

void Write(HKEY key, const wchar_t* name, const IntegerEntry& entry) {
    if (const int* value = entry.target()) SetDword(key, name, value, 4);
}

void Write(HKEY key, const wchar_t* name, const AlarmFlagEntry& entry) {
    if (const int32_t* value = entry.target()) SetDword(key, name, value, 4);
}

void Write(HKEY key, const wchar_t* name, const FileNameEntry& entry) {
    const auto* record = entry.target();
    if (!record) return;
    // The size is in bytes and includes the terminator: with a four-byte wchar_t, a name of 5
    // characters gives (5 + 1) * 4 = 24.
    const DWORD bytes = static_cast<DWORD>((std::wcslen(*record) + 1) * sizeof(wchar_t));
    RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(*record), bytes);
}

// A stored value that is not taken is named once on standard error, so that a hand-edited file
// does not silently lose an entry.
std::set<std::wstring> g_notTakenTold;  // this run's

void TellNotTaken(const wchar_t* name, const std::string& why) {
    // insert reports false for a name that is already in the set, so a second reason for the same
    // name is not told either.
    if (!g_notTakenTold.insert(name).second) return;
    std::fprintf(stderr, "vorlix: setting \"%s\" is not taken (%s); it keeps its default\n",
                 kernel::WideToUtf8(name).c_str(), why.c_str());
}

// Reads a four-byte value over a copy of `current`: a shorter stored value replaces only its
// own bytes, as a four-byte receiver does. Only a number (a dword) is read as one.
bool ReadFourBytes(HKEY key, const wchar_t* name, int32_t current, int32_t* out) {
    // On the way in this is the room available, so a stored value longer than four bytes makes the
    // query fail and is refused below.
    DWORD bytes = 4;
    DWORD type = 0;
    *out = current;
    // Only the stored bytes land over the old value. With 300 (0x12C) in memory and a single
    // stored byte 5, a little-endian machine gets 0x105, which is 261.
    const LONG result =
        RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(out), &bytes);
    // An absent value is the normal case before the first save, so it is not reported.
    if (result == ERROR_FILE_NOT_FOUND) return false;
    // A value of another type may already have been copied into the result, so the old number is
    // put back before the report.
    if (result != ERROR_SUCCESS || type != REG_DWORD) {
        *out = current;
        TellNotTaken(name, "not a number of at most four bytes");
        return false;
    }
    return true;
}

void Read(HKEY key, const wchar_t* name, const FlagEntry& entry) {
    bool* target = entry.target();
    if (!target) return;
    BYTE flag = 0;
    DWORD bytes = 1;
    DWORD type = 0;
    const LONG result = RegQueryValueEx(key, name, nullptr, &type, &flag, &bytes);
    if (result == ERROR_FILE_NOT_FOUND) return;
    // The length test also refuses a value of no bytes, which would otherwise read as false. Any
    // nonzero byte counts as true.
    if (result == ERROR_SUCCESS && type == REG_DWORD && bytes == 1)
        *target = flag != 0;
    else
        TellNotTaken(name, "a flag is one byte");
}

void Read(HKEY key, const wchar_t* name, const IntegerEntry& entry) {
    int* target = entry.target();
    int32_t value = 0;
    // The target is tested first because its present value is what ReadFourBytes starts from.
    if (!target || !ReadFourBytes(key, name, *target, &value)) return;
    if (InSettingRange(name, value)) {
        *target = value;
    } else {
        // The range cannot be null here, because InSettingRange accepts every number for a name
        // without a row. A stored iNumAppts of 0, for example, is refused against 1 to 100 and the
        // variable stays as it was.
        const SettingRange* range = FindSettingRange(name);
        TellNotTaken(name, std::to_string(value) + " is outside " + std::to_string(range->lowest) +
                               " to " + std::to_string(range->highest));
    }
}

void Read(HKEY key, const wchar_t* name, const AlarmFlagEntry& entry) {
    int32_t* target = entry.target();
    int32_t value = 0;
    // The upper bytes are dropped: a stored 257 becomes 1 and a stored 256 becomes 0.
    if (target && ReadFourBytes(key, name, *target, &value)) *target = value & 0xFF;
}

// The record's whole capacity is offered, so every name the record can hold comes back.
void Read(HKEY key, const wchar_t* name, const FileNameEntry& entry) {
    auto* record = entry.target();
    if (!record) return;
    // The value goes into a local buffer first, so one that is refused leaves the record's name
    // whole.
    wchar_t buffer[kAlarmFileChars];
    DWORD bytes = sizeof(buffer);
    DWORD type = 0;
    if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &bytes) !=
        ERROR_SUCCESS)
        return;
    // The query has replaced the capacity with the stored length. The division rounds down, so a
    // trailing part of a character is dropped.
    size_t chars = bytes / sizeof(wchar_t);
    // The terminator may or may not have been stored; taking it off makes both forms count alike.
    if (chars > 0 && buffer[chars - 1] == L'\0') --chars;
    // A buffer filled to the end without a terminator has no room for one, so the longest name
    // taken is kAlarmFileChars - 1 characters. A name of no characters is taken and empties the
    // record's.
    if (chars >= static_cast<size_t>(kAlarmFileChars)) return;
    buffer[chars] = L'\0';
    std::wmemcpy(*record, buffer, chars + 1);
}

void Read(HKEY key, const Value& value) {
    // The overload is chosen at compile time for each kind in the variant, so a new kind without
    // its own Read does not build. Write below works the same way.
    std::visit([&](const auto& entry) { Read(key, value.name, entry); }, value.entry);
}

void Write(HKEY key, const Value& value) {
    std::visit([&](const auto& entry) { Write(key, value.name, entry); }, value.entry);
}

COLORREF ColourFrom(int r, int g, int b) {
    // RGB puts red in the lowest byte, then green, then blue: 61, 65, 239 becomes 0x00EF413D.
    return RGB(static_cast<BYTE>(r), static_cast<BYTE>(g), static_cast<BYTE>(b));
}

}  // namespace

// These flags and the set are not among the values registered with process_values, so restoring
// those does not clear them and a new run needs this call as well.
void ResetSettingsReports() {
    g_bSaveProblemTold = false;
    g_bKeyProblemTold = false;
    g_notTakenTold.clear();
}

void LoadSettings(SettingsGroup group) {
    // The key is opened with RegCreateKeyEx, so even a load creates it when there is none. If that
    // fails, the variables keep what they hold.
    SettingsKey key;
    if (!key.Get()) return;
    for (const Value& value : GroupValues(group)) Read(key.Get(), value);
}

// Writes what the variables hold at this moment, so a change must be in memory before the call.
// Rows without a record are skipped, and what is stored for them stays.
void SaveSettings(SettingsGroup group) {
    SettingsKey key;
    if (!key.Get()) return;
    for (const Value& value : GroupValues(group)) Write(key.Get(), value);
}

void LoadColours() {
    // The fallbacks go in before the key is opened, so a failed open ends with the default
    // colours, where LoadSettings would keep the ones in memory.
    for (const Colour& c : kColours) *std::get<IntegerEntry>(c.value.entry).target() = c.fallback;
    SettingsKey key;
    if (!key.Get()) return;
    for (const Colour& c : kColours) Read(key.Get(), c.value);
}

COLORREF DefaultColour(ScreenColour screen) {
    // Value 2 starts at row 6, ClockRColor; with nine rows, the screen's number must be 0 to 2.
    const Colour* c = &kColours[3 * static_cast<int>(screen)];
    return ColourFrom(c[0].fallback, c[1].fallback, c[2].fallback);
}

COLORREF StorePickedColour(ScreenColour screen, COLORREF picked) {
    constexpr COLORREF kAutomatic = 0xFF000000;
    // An automatic pick is stored as the default's plain channel numbers, so a default changed
    // later does not reach it.
    const COLORREF colour = picked == kAutomatic ? DefaultColour(screen) : picked;
    const Colour* c = &kColours[3 * static_cast<int>(screen)];
    // Shifts of 0, 8 and 16 take red, green and blue in row order: 0x00DEBBAD gives 173, 187 and
    // 222. Memory is set before the key is opened, so the pick holds for this run even when it
    // cannot be stored.
    for (int i = 0; i < 3; ++i)
        *std::get<IntegerEntry>(c[i].value.entry).target() =
            static_cast<int>((colour >> (8 * i)) & 0xFF);
    // The dialogs tell this failure in a plain box; the colour in memory holds all the same.
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, kKeyPath, 0, nullptr, 0, 0, nullptr, &key,
                       &disposition) != ERROR_SUCCESS) {
        TellKeyProblem(0);
        // There is no handle to close on this path. The caller gets the colour in use, which
        // differs from the one picked when that was the automatic one.
        return colour;
    }
    for (int i = 0; i < 3; ++i)
        Write(key, c[i].value.name, std::get<IntegerEntry>(c[i].value.entry));
    if (RegCloseKey(key) == ERROR_SUCCESS)
        g_bSaveProblemTold = false;
    else
        TellSaveProblem();
    return colour;
}

// The colour is put together from the variables at each call, so it follows a load or a pick at
// once; the two functions below do the same.
COLORREF TimerColour() {
    return ColourFrom(TimerRColor, TimerGColor, TimerBColor);
}
COLORREF StopwatchColour() {
    return ColourFrom(StopwatchRColor, StopwatchGColor, StopwatchBColor);
}
COLORREF ClockColour() {
    return ColourFrom(ClockRColor, ClockGColor, ClockBColor);
}
