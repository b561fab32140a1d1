#include "timers/ResumeRules.h"

#include <algorithm>

namespace {

// The most a countdown shows; a wall clock set back by more cannot raise a timer past it.
constexpr int64_t kLongestCountdown = 59 * 3600 + 59 * 60 + 59;

TimerResume CountingDown(int64_t zeroAt, int64_t now) {
    return {RunPhase::Down, zeroAt, std::min(zeroAt - now, kLongestCountdown), false, false, false};
}

TimerResume Held(int64_t seconds) {
    return {RunPhase::Idle, 0, seconds, false, false, true};
}

TimerResume CountingUp(int64_t zeroAt, int64_t now) {
    const int64_t since = std::max<int64_t>(0, now - zeroAt);
    // It stopped by itself, showing 60 hours.
    if (since >= kCountUpLimitSeconds) return Held(kCountUpLimitSeconds);
    return {RunPhase::Up, zeroAt, since, false, false, false};
}

class Planner {
  public:
    Planner(const std::array<TimerRun, kTimerCount>& runs,
            const std::array<int64_t, kTimerCount>& setSeconds, const ResumeModes& modes,
            int64_t now)
        : m_runs(runs), m_set(setSeconds), m_modes(modes), m_now(now) {
        m_plan.seqPos = modes.seqPos;
        if (modes.sequential && modes.sequencePopup && modes.asking) m_plan.askAbout = modes.seqPos;
    }

    void Resume(int index) {
        if (m_decided[index]) return;
        const TimerRun& run = m_runs[index];
        switch (run.phase) {
            case RunPhase::Idle:
                Hold(index);
                return;
            case RunPhase::Up:
                Decide(index, CountingUp(run.zeroAt, m_now));
                return;
            case RunPhase::Down:
                RunDown(index, run.zeroAt);
                return;
        }
    }

    // An idle timer keeps the value a Stop or a completion left it showing.
    void Hold(int index) {
        const int64_t held = m_runs[index].heldSeconds;
        if (!m_decided[index] && m_runs[index].phase == RunPhase::Idle && held != kNotHeld)
            Decide(index, Held(held));
    }

    ResumePlan Plan() const {
        ResumePlan plan = m_plan;
        // Only a waiting timer is asked about.
        const int ask = plan.askAbout - 1;
        if (ask < 0 || ask >= m_modes.rows || plan.timers[ask].phase != RunPhase::Idle)
            plan.askAbout = 0;
        return plan;
    }

  private:
    void Decide(int index, TimerResume resume) {
        m_decided[index] = true;
        resume.completed = resume.completed || m_plan.timers[index].completed;
        m_plan.timers[index] = resume;
    }

    // What a Start of the timer at `index` goes on from.
    int64_t StartValue(int index) const {
        const TimerRun& run = m_runs[index];
        return run.phase == RunPhase::Idle && run.heldSeconds != kNotHeld ? run.heldSeconds
                                                                          : m_set[index];
    }

    // A timer counting down towards `zeroAt`: still running, or completed once, its mode deciding
    // what follows, in the order the completion itself takes them.
    void RunDown(int index, int64_t zeroAt) {
        if (zeroAt > m_now) {
            Decide(index, CountingDown(zeroAt, m_now));
            return;
        }
        m_plan.timers[index].completed = true;
        const int64_t period = m_set[index];
        if (m_modes.repeat && period > 0) {
            // The first restart still to come.
            const int64_t restarts = (m_now - zeroAt) / period + 1;
            Decide(index, CountingDown(zeroAt + restarts * period, m_now));
            return;
        }
        if (m_modes.countUp && !m_modes.repeat) {
            Decide(index, CountingUp(zeroAt, m_now));
            return;
        }
        // It ended showing 00:00:00.
        Decide(index, Held(0));
        if (m_modes.sequential) SequenceStep(index, zeroAt);
    }

    // After the timer at `index` ended at `endedAt`.
    void SequenceStep(int index, int64_t endedAt) {
        ++m_plan.seqPos;
        if (m_plan.seqPos > m_modes.rows || index + 1 >= m_modes.rows) {
            m_plan.seqPos = 1;
            m_plan.askAbout = 0;
            for (int i = 0; i < m_modes.rows; ++i) {
                TimerResume& timer = m_plan.timers[i];
                timer.phase = RunPhase::Idle;
                timer.backToSetValue = true;
                timer.held = false;
                m_decided[i] = true;
            }
            return;
        }
        const int next = index + 1;
        if (m_modes.sequencePopup) {
            // The question waits for the user; the next timer stands as it stood.
            m_plan.askAbout = next + 1;
            if (m_runs[next].phase == RunPhase::Idle && m_runs[next].heldSeconds != kNotHeld)
                Decide(next, Held(m_runs[next].heldSeconds));
            else
                Decide(next, {RunPhase::Idle, 0, m_set[next], false, true, false});
            return;
        }
        m_plan.askAbout = 0;
        const int64_t startValue = StartValue(next);
        m_decided[next] = false;
        RunDown(next, endedAt + startValue);
    }

    const std::array<TimerRun, kTimerCount>& m_runs;
    const std::array<int64_t, kTimerCount>& m_set;
    const ResumeModes& m_modes;
    const int64_t m_now;
    ResumePlan m_plan;
    std::array<bool, kTimerCount> m_decided{};
};

}  // namespace

TimerRun RunOf(const TimerState& timer, bool countUpMode) {
    if (!timer.Running()) return {RunPhase::Idle, 0, timer.bHeld ? timer.ShownSeconds() : kNotHeld};
    if (timer.bCountingUp || (countUpMode && timer.ShowsZero()))
        return {RunPhase::Up, timer.tLast - timer.ShownSeconds()};
    return {RunPhase::Down, timer.tLast + timer.ShownSeconds()};
}

ResumePlan PlanResume(const std::array<TimerRun, kTimerCount>& runs,
                      const std::array<int64_t, kTimerCount>& setSeconds, const ResumeModes& modes,
                      int64_t now) {
    Planner planner(runs, setSeconds, modes, now);
    // A timer beyond the rows shown stops, as when the screen loses its third row; one stopped
    // before keeps its value for when the row comes back.
    for (int i = 0; i < kTimerCount; ++i) {
        if (i < modes.rows)
            planner.Resume(i);
        else
            planner.Hold(i);
    }
    return planner.Plan();
}
