// The timers screen's start after an end other than Exit: timers that ran go on where they would
// be had the program run on, and those that completed meanwhile complete once, now.
#include <array>

#include "app/AppGlobals.h"
#include "app/RunState.h"
#include "app/Settings.h"
#include "app/VorlixDlg.h"
#include "platform/kernel/Clock.h"
#include "timers/ResumeRules.h"
#include "timers/TimerMath.h"

namespace {

int64_t ValueSeconds(const TimerState& timer) {
    return int64_t{timer.nHrs} * 3600 + timer.nMin * 60 + timer.nSecs;
}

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
    bool anyRan = false;
    for (const TimerRun& run : stored.runs) anyRan = anyRan || run.phase != RunPhase::Idle;
    if (!anyRan) return;

    // The last run's wake-ups are made again for what runs now.
    ClearProgramNotifications();
    std::array<int64_t, kTimerCount> setSeconds{};
    for (int i = 0; i < kTimerCount; ++i) setSeconds[i] = ValueSeconds(*g_aTimers[i]);
    const ResumeModes modes{bCountUp, bRepeatTimers, bSequentialTimers, bSequentialTimersPopup,
                            g_nRows,  g_nSeqPos};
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
            if (resume.completed) Show(timer, resume.shownSeconds);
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
    StoreTimerRuns();
    UpdateWindow();
}

// A completion that happened while the program was not running: its alarm, once.
void CVorlixvc4Dlg::RingResumed(TimerState& timer) {
    if (!timer.bAlarmSet) return;
    RaiseAlarm(timer);
    // The user was not there: the desktop tells, taking over the waiter's notice of it.
    PostAlarmNotice(timer);
}
