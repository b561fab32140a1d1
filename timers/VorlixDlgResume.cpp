// The timers screen's start after an end other than Exit: timers that ran go on where they would
// be had the program run on, and those that completed meanwhile complete once, now.
#include <array>

#include "app/AppGlobals.h"
#include "app/RunState.h"
#include "app/ScreenMessage.h"
#include "app/Settings.h"
#include "app/VorlixDlg.h"
#include "platform/kernel/Clock.h"
#include "timers/ResumeRules.h"
#include "timers/TimerMath.h"

namespace {

void Show(TimerState& timer, int64_t seconds) {
    timer.nHrs = static_cast<int>(seconds / 3600);
    timer.nMin = static_cast<int>(seconds / 60 % 60);
    timer.nSecs = static_cast<int>(seconds % 60);
}

}  // namespace

// Runs after the settings are loaded, so the timers show their set values.
void CVorlixvc4Dlg::ResumeTimers() {
    const StoredTimerRuns stored = LoadTimerRuns();
    if (bSequentialTimers && stored.seqPos <= g_nRows) {
        g_nSeqPos = stored.seqPos;
        EnableSequenceButtons(g_nSeqPos);
    }
    if (stored == StoredTimerRuns{}) return;
    bool anyRan = false;
    for (const TimerRun& run : stored.runs) anyRan = anyRan || run.phase != RunPhase::Idle;

    // The last run's wake-ups are made again for what runs now.
    if (anyRan) ClearProgramNotifications();
    std::array<int64_t, kTimerCount> setSeconds{};
    for (int i = 0; i < kTimerCount; ++i) setSeconds[i] = g_aTimers[i]->ShownSeconds();
    ResumeModes modes{bCountUp, bRepeatTimers, bSequentialTimers, bSequentialTimersPopup,
                      g_nRows,  g_nSeqPos};
    modes.asking = stored.asking;
    const ResumePlan plan = PlanResume(stored.runs, setSeconds, modes, WallSeconds());

    for (int i = 0; i < kTimerCount; ++i) {
        TimerState& timer = *g_aTimers[i];
        const TimerResume& resume = plan.timers[i];
        if (resume.completed) RingResumed(timer);
        if (resume.backToSetValue) {
            ResetTimer(timer, ResetHow::LoadSetValue);
            continue;
        }
        if (resume.phase == RunPhase::Idle) {
            if (resume.held) Show(timer, resume.shownSeconds);
            timer.bHeld = resume.held;
            InvalidateValueCells(timer);
            continue;
        }
        Show(timer, resume.shownSeconds);
        timer.bCountingUp = resume.phase == RunPhase::Up;
        RunTimer(timer, resume.phase == RunPhase::Down);
    }
    if (bSequentialTimers) {
        g_nSeqPos = plan.seqPos;
        EnableSequenceButtons(g_nSeqPos);
    }
    g_bNextTimerQuestion = plan.askAbout != 0;
    StoreTimerRuns();
    UpdateWindow();
    // Asked once the screen is up, after the completions have rung.
    if (plan.askAbout != 0) PostMessage(WM_ASKNEXTTIMER, static_cast<WPARAM>(plan.askAbout), 0);
}

// The question the sequence was asking, or would have asked, when the program ended.
LRESULT CVorlixvc4Dlg::OnAskNextTimer(WPARAM number, LPARAM) {
    const int n = static_cast<int>(number);
    const bool stillWaits = g_bNextTimerQuestion && bSequentialTimers && bSequentialTimersPopup &&
                            n == g_nSeqPos && n >= 1 && n <= g_nRows &&
                            !g_aTimers[n - 1]->Running();
    if (stillWaits) {
        AskToStartNext(*g_aTimers[n - 1]);
    } else if (g_bNextTimerQuestion) {
        g_bNextTimerQuestion = false;
        StoreTimerRuns();
    }
    return 0;
}

// A completion that happened while the program was not running: its alarm, once.
void CVorlixvc4Dlg::RingResumed(TimerState& timer) {
    if (!timer.bAlarmSet) return;
    RaiseAlarm(timer);
    // The user was not there: the desktop tells, taking over the waiter's notice of it.
    PostAlarmNotice(timer);
}
