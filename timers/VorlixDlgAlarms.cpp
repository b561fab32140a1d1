// Timer alarms: the alarm boxes, the sound buttons, raising the alarm at completion, and the
// scheduled starts that wake the program for a running alarm timer.
#include <cwchar>
#include <string>
#include <vector>

#include "app/AppGlobals.h"
#include "app/ProcessValues.h"
#include "app/Settings.h"
#include "app/VorlixDlg.h"
#include "dialogs/myfiledlg.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/DisplayPower.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/Led.h"
#include "platform/kernel/Module.h"
#include "platform/kernel/Notification.h"
#include "platform/kernel/Sound.h"
#include "platform/shell/DesktopNotices.h"
#include "platform/shell/Shell.h"
#include "res/resource.h"
#include "timers/WakeupRules.h"

// Number of the timer, counted from 1, whose sound is being chosen; 0 when there is none.
int g_nSoundTarget = 0;

// Each run of the application starts from these.
static const bool kProcessValuesKept = process_values::Keep(g_nSoundTarget);

namespace {

constexpr const wchar_t* kTooShortForAlarm =
    L"Timer must be greater than 15 seconds to use the alarm.  Alarm not set.";
constexpr int kVibratePulses = 3;
constexpr DWORD kVibrateOnMs = 400;
constexpr DWORD kVibrateOffMs = 200;
constexpr DWORD kChooserPauseMs = 500;
constexpr DWORD kBubbleSeconds = 15;
// The bubble's flag word, as the program has always set it (the bubble here looks the same
// whatever it holds), and the commands of its two soft keys: with no sink window to take them,
// they act on the bubble alone.
constexpr DWORD kBubbleFlags = 0x100;
constexpr WPARAM kBubbleDismissCommand = 1003;
constexpr WPARAM kBubbleHideCommand = 1004;
constexpr const CLSID kNoClass{};

// RaiseAlarm also uses this to vibrate, by pulsing the device numbered iLedNum.
void SwitchLed(int led, bool on) {
    NLED_SETTINGS_INFO info{};
    info.LedNum = static_cast<UINT>(led);
    info.OffOnBlink = on ? 1 : 0;
    NLedSetDevice(NLED_SETTINGS_INFO_ID, &info);
}

void DisplayOn() {
    HDC dc = ::GetDC(nullptr);
    int escape = SETPOWERMANAGEMENT;
    // Asks the driver whether it knows the power escape before sending it; without support the
    // display is left as it is.
    if (ExtEscape(dc, QUERYESCSUPPORT, sizeof(escape), reinterpret_cast<const char*>(&escape), 0,
                  nullptr) > 0) {
        VIDEO_POWER_MANAGEMENT power{};
        power.Length = sizeof(power);
        power.DPMSVersion = 1;
        power.PowerState = 1;
        ExtEscape(dc, SETPOWERMANAGEMENT, sizeof(power), reinterpret_cast<const char*>(&power), 0,
                  nullptr);
    }
    ::ReleaseDC(nullptr, dc);
}

// A negative h asks for the timer's own current value, and m and s are then ignored. Otherwise 1,
// 30, 0 gives 5400 seconds.
int64_t DurationSeconds(const TimerState& timer, int h, int m, int s) {
    if (h < 0) return int64_t{timer.nHrs} * 3600 + timer.nMin * 60 + timer.nSecs;
    return int64_t{h} * 3600 + m * 60 + s;
}

TimerRecords Records() {
    return {g_aTimers[0], g_aTimers[1], g_aTimers[2]};
}

// Goes through FILETIME so that the calendar carries are done by the system: 15 seconds after
// 23:59:50 is 00:00:05 on the next day.
SYSTEMTIME LocalTimeAfter(int64_t seconds) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    FILETIME ft;
    SystemTimeToFileTime(&now, &ft);
    // The two halves are joined so that a carry out of the low one isn't lost. FILETIME counts
    // 100-nanosecond units, 10,000,000 to the second.
    uint64_t units = (uint64_t{ft.dwHighDateTime} << 32) | ft.dwLowDateTime;
    units += static_cast<uint64_t>(seconds) * 10000000ull;
    ft.dwLowDateTime = static_cast<DWORD>(units);
    ft.dwHighDateTime = static_cast<DWORD>(units >> 32);
    SYSTEMTIME due;
    FileTimeToSystemTime(&ft, &due);
    return due;
}

// The stored name of "no sound chosen".
constexpr const wchar_t* kNoSoundChosen = L" ";
constexpr const wchar_t* kDefaultAlarmSound = L"alarm-beep.wav";

// What a timer's alarm plays: its chosen file, or while none is chosen the program's own alarm
// sound from its data folder, so that a fresh install does not ring silently. The stored name
// stays " ".
std::wstring AlarmSound(const TimerState& timer) {
    if (std::wcscmp(timer.szAlarmFile, kNoSoundChosen) != 0) return timer.szAlarmFile;
    wchar_t folder[MAX_PATH] = {};
    if (!SHGetSpecialFolderPath(nullptr, folder, CSIDL_WINDOWS, FALSE)) return timer.szAlarmFile;
    return std::wstring(folder) + L"/" + kDefaultAlarmSound;
}

// The alarm's texts, for the bubble and the desktop's notice.
CString AlarmTitle(int number) {
    CString title;
    title.Format(L"Vorlix Alarm #%d", number);
    return title;
}

CString AlarmBody(int number) {
    CString body;
    body.Format(L"Timer #%d has completed", number);
    return body;
}

}  // namespace

// The controls count timers from 1 and g_aTimers from 0; these handlers translate between the two.
void CVorlixvc4Dlg::OnAlarmCheck1() {
    OnAlarmCheck(0);
}
void CVorlixvc4Dlg::OnAlarmCheck2() {
    OnAlarmCheck(1);
}
void CVorlixvc4Dlg::OnAlarmCheck3() {
    OnAlarmCheck(2);
}
void CVorlixvc4Dlg::OnAlarmButton1() {
    OnAlarmButton(0);
}
void CVorlixvc4Dlg::OnAlarmButton2() {
    OnAlarmButton(1);
}
void CVorlixvc4Dlg::OnAlarmButton3() {
    OnAlarmButton(2);
}
void CVorlixvc4Dlg::OnPlaySound1() {
    OnPlaySound(0);
}
void CVorlixvc4Dlg::OnPlaySound2() {
    OnPlaySound(1);
}
void CVorlixvc4Dlg::OnPlaySound3() {
    OnPlaySound(2);
}

void CVorlixvc4Dlg::OnAlarmCheck(int index) {
    TimerState& timer = *g_aTimers[index];
    if (m_chkAlarm[index].GetCheck() != BST_CHECKED) {
        timer.bAlarmSet = 0;
    } else if (timer.nHrs <= 0 && timer.nMin <= 0 && timer.nSecs < 16) {
        AfxMessageBox(kTooShortForAlarm, MB_OK | MB_ICONEXCLAMATION);
        m_chkAlarm[index].SetCheck(BST_UNCHECKED);
        return;
    } else {
        timer.bAlarmSet = 1;
    }
    SaveSettings(SettingsGroup::AlarmFlags);
}

void CVorlixvc4Dlg::OnAlarmButton(int index) {
    // Cleared before the running check, so a press on a running timer leaves no target behind.
    g_nSoundTarget = 0;
    if (g_aTimers[index]->Running()) return;
    // Set before the dialog opens, because the dialog is handed only its parent and not the timer.
    g_nSoundTarget = index + 1;
    AfxGetApp()->BeginWaitCursor();
    Sleep(kChooserPauseMs);
    myfiledlg dlg(this);
    dlg.DoModal();
}

// The same button starts the timer's sound and stops whatever plays, a looping alarm included.
void CVorlixvc4Dlg::OnPlaySound(int index) {
    if (!sndPlaySound(AlarmSound(*g_aTimers[index]).c_str(), SND_ASYNC | SND_NOSTOP)) {
        sndPlaySound(nullptr, SND_ASYNC);
        // Stopping the alarm's sound answers its notices.
        shell::WithdrawAllDesktopNotices();
    }
}

void CVorlixvc4Dlg::RaiseAlarm(TimerState& timer) {
    DisplayOn();
    if (!bUseNotifications) {
        sndPlaySound(nullptr, SND_ASYNC);
        sndPlaySound(AlarmSound(timer).c_str(), bRepeatAlarm ? SND_ASYNC | SND_LOOP : SND_ASYNC);
        return;
    }
    SHNotificationRemove(&kNoClass, static_cast<DWORD>(timer.nNumber));
    const CString title = AlarmTitle(timer.nNumber);
    const CString body = AlarmBody(timer.nNumber);
    SHNOTIFICATIONDATA bubble{};
    bubble.cbStruct = kNotificationDataSize;
    bubble.dwID = static_cast<DWORD>(timer.nNumber);
    bubble.npPriority = SHNP_INFORM;
    bubble.csDuration = kBubbleSeconds;
    bubble.hicon = m_hIcon;
    bubble.grfFlags = kBubbleFlags;
    bubble.pszHTML = body;
    bubble.pszTitle = title;
    bubble.rgskn[0] = {L"Dismiss", {kBubbleDismissCommand, SHNSKF_DISMISS}};
    bubble.rgskn[1] = {L"Hide Me", {kBubbleHideCommand, SHNSKF_HIDE}};
    SHNotificationAdd(&bubble);
    if (!bVibrateAlarm) return;
    for (int i = 0; i < kVibratePulses; ++i) {
        SwitchLed(iLedNum, true);
        Sleep(kVibrateOnMs);
        SwitchLed(iLedNum, false);
        Sleep(kVibrateOffMs);
    }
}

// The alarm as the desktop's notice, for a user who does not see the window.
void CVorlixvc4Dlg::PostAlarmNotice(const TimerState& timer) {
    shell::DesktopNotice notice;
    notice.tag = static_cast<uint32_t>(timer.nNumber);
    notice.summary = AlarmTitle(timer.nNumber);
    notice.body = AlarmBody(timer.nNumber);
    notice.dismissLabel = L"Dismiss";
    notice.icon = m_hIcon;
    shell::PostDesktopNotice(notice);
}

// The notice's Dismiss does what the bubble's does, and stops the alarm's sound; a click on it
// brings the program to the front.
void CVorlixvc4Dlg::AnswerAlarmNotice(uint32_t tag, shell::NoticeAnswer answer) {
    if (answer == shell::NoticeAnswer::Open) {
        OnActivateInstance(0, 0);
        return;
    }
    SHNotificationRemove(&kNoClass, tag);
    sndPlaySound(nullptr, SND_ASYNC);
}

void CVorlixvc4Dlg::SetWakeup(TimerState& timer, int h, int m, int s) {
    const SYSTEMTIME due = LocalTimeAfter(DurationSeconds(timer, h, m, s));
    CeRunAppAtTime(g_szModulePath, &due);
    CE_NOTIFICATION_TRIGGER trigger{};
    trigger.dwSize = kCeNotificationTriggerHandheldSize;
    trigger.dwType = CNT_TIME;
    trigger.lpszApplication = g_szModulePath;
    trigger.stStartTime = due;
    // An alarm that falls due while the program is not running is told by the desktop's notice.
    CE_USER_NOTIFICATION notification{};
    const CString title = AlarmTitle(timer.nNumber);
    const CString body = AlarmBody(timer.nNumber);
    if (timer.bAlarmSet) {
        notification.ActionFlags = PUN_DIALOG;
        notification.pwszDialogTitle = const_cast<wchar_t*>(title.GetString());
        notification.pwszDialogText = const_cast<wchar_t*>(body.GetString());
    }
    timer.hNotification = CeSetUserNotificationEx(nullptr, &trigger, &notification);
    if (!timer.hNotification) {
        CString text;
        text.Format(L"Failed to set Notification: %i\r\n", static_cast<int>(GetLastError()));
        AfxMessageBox(text, MB_OK);
    }
}

void CVorlixvc4Dlg::WakeupOnStart(TimerState& timer) {
    // The leading :: picks the free function that holds the rule; without it the name would mean
    // this member.
    const StartWakeup wakeup = ::WakeupOnStart(Records(), g_nRows, timer);
    switch (wakeup.kind) {
        case StartWakeup::Kind::None:
            return;
        case StartWakeup::Kind::Own:
            SetWakeup(timer, -1, 0, 0);
            return;
        case StartWakeup::Kind::Earliest:
            // A null time deletes the program's pending run request before the new one is made.
            // The new entry is due at wakeup.at, though its handle is kept in the timer being
            // started.
            CeRunAppAtTime(g_szModulePath, nullptr);
            SetWakeup(timer, wakeup.at.hrs, wakeup.at.min, wakeup.at.secs);
            return;
    }
}

void CVorlixvc4Dlg::RemoveTimerNotification(TimerState& timer) {
    if (!timer.hNotification) return;
    CeClearUserNotification(timer.hNotification);
    // Cleared so that a second call does nothing instead of passing on a handle that is no longer
    // valid.
    timer.hNotification = nullptr;
}

// A timer that stopped or completed takes its own wake-up with it; the earliest timer that still
// runs with its alarm on gets one, so that no alarm is left without a wake-up.
void CVorlixvc4Dlg::MoveWakeupToEarliestAlarm() {
    for (int i = 0; i < g_nRows; ++i)
        if (!g_aTimers[i]->Running()) RemoveTimerNotification(*g_aTimers[i]);
    CeRunAppAtTime(g_szModulePath, nullptr);
    TimerState* earliest = EarliestAlarmTimer(Records(), g_nRows);
    // With no alarm timer running nothing is booked, and the run request was already deleted
    // above.
    if (!earliest) return;
    // SetWakeup overwrites hNotification, so an entry still held has to be cleared first or its
    // handle would be lost while it stayed scheduled.
    RemoveTimerNotification(*earliest);
    SetWakeup(*earliest, -1, 0, 0);
}

void CVorlixvc4Dlg::ClearProgramNotifications() {
    DWORD count = 0;
    // The first call only asks for the number of handles; the second fills a vector of that size.
    CeGetUserNotificationHandles(nullptr, 0, &count);
    std::vector<HANDLE> handles(count);
    if (count == 0 || !CeGetUserNotificationHandles(handles.data(), count, &count)) return;
    // One write of the database for the whole sweep: a flush per entry froze Exit for seconds.
    NotificationClearBatch batch;
    for (HANDLE handle : handles) {
        DWORD size = 0;
        // Same two steps for one entry: its size, then its data. An entry that can't be read is
        // skipped.
        CeGetUserNotification(handle, 0, &size, nullptr);
        std::vector<BYTE> buffer(size, 0);
        if (size == 0 || !CeGetUserNotification(handle, size, &size, buffer.data())) continue;
        const auto* info = reinterpret_cast<const CE_NOTIFICATION_INFO_HEADER*>(buffer.data());
        // The trigger and its strings lie inside the buffer, so they are valid only during this
        // pass of the loop.
        const CE_NOTIFICATION_TRIGGER* trigger = info->pcent;
        // Other programs' entries are listed too. Only those whose application text contains this
        // program's path are cleared.
        if (!trigger || !trigger->lpszApplication ||
            !std::wcsstr(trigger->lpszApplication, g_szModulePath))
            continue;
        // A failed clear ends the sweep and leaves the remaining entries in place.
        if (!CeClearUserNotification(handle)) return;
    }
}
