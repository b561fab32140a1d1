// The timer engine on the timers screen: Start and Stop, the 100 ms tick by whole seconds of the
// wall clock, completion by mode, and the sequence.
#include "app/AppGlobals.h"
#include "app/ProcessValues.h"
#include "app/RunState.h"
#include "app/Settings.h"
#include "app/VorlixDlg.h"
#include "platform/kernel/Clock.h"
#include "platform/shell/DesktopNotices.h"
#include "timers/TimerMath.h"

TimerState* g_aTimers[kTimerCount] = {};
int g_nSeqPos = 1;
bool g_bNextTimerQuestion = false;

// Each run of the application starts from these.
static const bool kProcessValuesKept =
    process_values::Keep(g_aTimers, g_nSeqPos, g_bNextTimerQuestion);

namespace {

constexpr UINT kTickMs = 100;
constexpr const wchar_t* kTooShortToStart =
    L"Timer must be greater than 15 seconds to use the alarm.  Timer not started.";
constexpr const wchar_t* kNextTimerQuestion =
    L"Press 'OK' to start next timer or cancel to start the next timer manually";

void Snapshot(TimerState& timer) {
    timer.nSnapSecs = timer.nSecs;
    timer.nSnapMin = timer.nMin;
    timer.nSnapHrs = timer.nHrs;
}

void ClearSnapshot(TimerState& timer) {
    timer.nSnapSecs = timer.nSnapMin = timer.nSnapHrs = kStoppedSnapshot;
}

}  // namespace

void CVorlixvc4Dlg::OnStartTimer1() {
    StartStopTimer(*g_aTimers[0]);
}
void CVorlixvc4Dlg::OnStartTimer2() {
    StartStopTimer(*g_aTimers[1]);
}
void CVorlixvc4Dlg::OnStartTimer3() {
    StartStopTimer(*g_aTimers[2]);
}

bool CVorlixvc4Dlg::AlarmChecked(const TimerState& timer) {
    return IsDlgButtonChecked(timer.nAlarmCheckId) == BST_CHECKED;
}

void CVorlixvc4Dlg::SetIdleControls(TimerState& timer, bool idle) {
    SetDlgItemText(timer.nStartId, idle ? L"Start" : L"Stop");
    for (int id : {timer.nAlarmCheckId, timer.nSetId, timer.nAlarmButtonId})
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(idle);
}

void CVorlixvc4Dlg::InvalidateCells(const TimerState& timer, unsigned cells) {
    for (int i = 0; i < kDigitCells; ++i)
        if (cells & (1u << i)) InvalidateRect(&timer.rcDigits[i], TRUE);
}

void CVorlixvc4Dlg::InvalidateValueCells(const TimerState& timer) {
    unsigned cells = 0;
    for (int cell : kValueCells) cells |= 1u << cell;
    InvalidateCells(timer, cells);
}

void CVorlixvc4Dlg::StartStopTimer(TimerState& timer) {
    if (!timer.Running()) {
        if (AlarmChecked(timer) && timer.nHrs < 1 && timer.nMin < 1 && timer.nSecs < 16) {
            AfxMessageBox(kTooShortToStart, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        RunTimer(timer, true);
        StoreTimerRuns();
        return;
    }
    SetIdleControls(timer, true);
    KillTimer(timer.nTickId);
    ClearSnapshot(timer);
    timer.bCountingUp = false;
    timer.nRunningTick = 0;
    // The value stays, and the next Start goes on from it.
    timer.bHeld = true;
    MoveWakeupToEarliestAlarm();
    StoreTimerRuns();
}

// Start's steps after its check; a timer resumed counting up registers no wake-up.
void CVorlixvc4Dlg::RunTimer(TimerState& timer, bool registerWakeup) {
    SetIdleControls(timer, false);
    // Only the screen in front moves its focus: a button pressed on another screen must not
    // bring the timers forward.
    if (CWnd* start = GetDlgItem(timer.nStartId); start && GetActiveWindow() == this)
        start->SetFocus();
    Snapshot(timer);
    timer.bHeld = false;
    RememberStartValue(timer);
    if (registerWakeup) WakeupOnStart(timer);
    // Started again: its last alarm is over.
    shell::WithdrawDesktopNotice(static_cast<uint32_t>(timer.nNumber));
    timer.nRunningTick = SetTimer(timer.nTickId, kTickMs, nullptr);
    timer.tLast = WallSeconds();
    InvalidateValueCells(timer);
    UpdateWindow();
}

void CVorlixvc4Dlg::OnTimer(UINT_PTR nIDEvent) {
    // Every tick brings every running timer up to date, whichever timer it belongs to.
    for (int i = 0; i < g_nRows; ++i)
        if (g_aTimers[i] && g_aTimers[i]->Running()) OnTick(*g_aTimers[i]);
    CDialog::OnTimer(nIDEvent);
}

void CVorlixvc4Dlg::OnTick(TimerState& timer) {
    const int64_t now = WallSeconds();
    const int64_t elapsed = now - timer.tLast;
    // A clock set back holds the timer until it passes the last applied time again.
    if (elapsed < 1) return;
    timer.tLast = now;
    const TickOutcome outcome = ApplyElapsed(timer, elapsed, bCountUp);
    InvalidateCells(timer, outcome.changedCells);
    if (outcome.countUpLimit) {
        KillTimer(timer.nTickId);
        timer.nRunningTick = 0;
        timer.bHeld = true;
        SetIdleControls(timer, true);
        StoreTimerRuns();
    } else if (outcome.completed) {
        Complete(timer);
    }
    UpdateWindow();
}

void CVorlixvc4Dlg::Complete(TimerState& timer) {
    // Asked before the raise, which the desktop may or may not let through.
    const bool seen = IsHostWindowSeen() != FALSE;
    SetForegroundWindow();
    // The desktop may keep the focus elsewhere: the window then asks for the user's attention.
    FlashWindow(TRUE);
    if (timer.bAlarmSet) {
        RaiseAlarm(timer);
        if (!seen) PostAlarmNotice(timer);
    }
    if (bRepeatTimers) {
        // The stored set value, where there is one; else the value this run started with.
        RestoreStartValue(timer);
        LoadSettings(TimerGroup(timer.nNumber));
        InvalidateValueCells(timer);
        // A repeat of nothing would complete, ring and register a wake-up at every tick: it
        // ends at zero as a plain timer does.
        if (!timer.ShowsZero()) {
            SetWakeup(timer, -1, 0, 0);
            UpdateWindow();
            Snapshot(timer);
            StoreTimerRuns();
            return;
        }
    }
    if (bCountUp && !bRepeatTimers) {
        timer.bCountingUp = true;
        MoveWakeupToEarliestAlarm();
        StoreTimerRuns();
        return;
    }
    const unsigned changed = ChangedCells(timer.nHrs, timer.nMin, timer.nSecs, 0, 0, 0);
    timer.nSecs = timer.nMin = timer.nHrs = 0;
    InvalidateCells(timer, changed);
    ClearSnapshot(timer);
    KillTimer(timer.nTickId);
    timer.nRunningTick = 0;
    timer.bHeld = true;
    SetIdleControls(timer, true);
    MoveWakeupToEarliestAlarm();
    if (!bSequentialTimers) {
        StoreTimerRuns();
        return;
    }
    SequenceStep(timer);
}

void CVorlixvc4Dlg::SequenceStep(TimerState& timer) {
    ++g_nSeqPos;
    if (g_nSeqPos > g_nRows || timer.nNumber >= g_nRows) {
        g_nSeqPos = 1;
        EnableSequenceButtons(1);
        for (int i = 0; i < g_nRows; ++i) ResetTimer(*g_aTimers[i], ResetHow::LoadSetValue);
        g_bNextTimerQuestion = false;
        UpdateWindow();
        StoreTimerRuns();
        return;
    }
    EnableSequenceButtons(g_nSeqPos);
    TimerState& next = *g_aTimers[timer.nNumber];
    // Stored with the question, before it is asked: a close meanwhile leaves it for the next start.
    g_bNextTimerQuestion = bSequentialTimersPopup;
    StoreTimerRuns();
    if (bSequentialTimersPopup)
        AskToStartNext(next);
    else
        StartStopTimer(next);
}

void CVorlixvc4Dlg::AskToStartNext(TimerState& next) {
    const int answer = AfxMessageBox(kNextTimerQuestion, MB_OKCANCEL | MB_ICONQUESTION);
    // Closed while asking: not an answer.
    if (m_bEnding) return;
    g_bNextTimerQuestion = false;
    if (answer == IDOK)
        StartStopTimer(next);
    else
        StoreTimerRuns();
}

void CVorlixvc4Dlg::ResetTimer(TimerState& timer, ResetHow how) {
    timer.nSecs = timer.nMin = timer.nHrs = 0;
    timer.bCountingUp = false;
    timer.bHeld = false;
    if (how == ResetHow::LoadSetValue) LoadSettings(TimerGroup(timer.nNumber));
    if (how == ResetHow::StoreZero) SaveSettings(TimerGroup(timer.nNumber));
    InvalidateValueCells(timer);
}

void CVorlixvc4Dlg::EnableSequenceButtons(int n) {
    for (int i = 0; i < g_nRows; ++i) {
        const bool enable = g_aTimers[i]->nNumber == n;
        for (int id : {g_aTimers[i]->nStartId, g_aTimers[i]->nSetId})
            if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable);
    }
}

void CVorlixvc4Dlg::EnableAllStartButtons() {
    for (int i = 0; i < g_nRows; ++i)
        for (int id : {g_aTimers[i]->nStartId, g_aTimers[i]->nSetId})
            if (CWnd* control = GetDlgItem(id)) control->EnableWindow(TRUE);
}
