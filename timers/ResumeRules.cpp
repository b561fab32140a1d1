#include "timers/ResumeRules.h"

#include <algorithm>

namespace {

// The most a countdown shows; a wall clock set back by more cannot raise a timer past it.
constexpr int64_t kLongestCountdown = 59 * 3600 + 59 * 60 + 59;

int64_t ValueSeconds(const TimerState& timer) {
    return int64_t{timer.nHrs} * 3600 + timer.nMin * 60 + timer.nSecs;
}

TimerResume CountingDown(int64_t zeroAt, int64_t now) {
    return {RunPhase::Down, zeroAt, std::min(zeroAt - now, kLongestCountdown), false, false};
}

TimerResume CountingUp(int64_t zeroAt, int64_t now) {
    const int64_t since = std::max<int64_t>(0, now - zeroAt);
    if (since >= kCountUpLimitSeconds)
        return {RunPhase::Idle, 0, kCountUpLimitSeconds, false, false};
    return {RunPhase::Up, zeroAt, since, false, false};
}

class Planner {
  public:
    Planner(const std::array<int64_t, kTimerCount>& setSeconds, const ResumeModes& modes,
            int64_t now)
        : m_set(setSeconds), m_modes(modes), m_now(now) {
        m_plan.seqPos = modes.seqPos;
    }

    void Resume(int index, const TimerRun& run) {
        if (m_decided[index]) return;
        switch (run.phase) {
            case RunPhase::Idle:
                return;
            case RunPhase::Up:
                Decide(index, CountingUp(run.zeroAt, m_now));
                return;
            case RunPhase::Down:
                RunDown(index, run.zeroAt);
                return;
        }
    }

    ResumePlan Plan() const { return m_plan; }

  private:
    void Decide(int index, TimerResume resume) {
        m_decided[index] = true;
        resume.completed = resume.completed || m_plan.timers[index].completed;
        m_plan.timers[index] = resume;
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
        Decide(index, {RunPhase::Idle, 0, 0, true, false});
        if (m_modes.sequential) SequenceStep(index, zeroAt);
    }

    // After the timer at `index` ended at `endedAt`.
    void SequenceStep(int index, int64_t endedAt) {
        ++m_plan.seqPos;
        if (m_plan.seqPos > m_modes.rows || index + 1 >= m_modes.rows) {
            m_plan.seqPos = 1;
            for (int i = 0; i < m_modes.rows; ++i) {
                m_plan.timers[i].phase = RunPhase::Idle;
                m_plan.timers[i].backToSetValue = true;
                m_decided[i] = true;
            }
            return;
        }
        const int next = index + 1;
        if (m_modes.sequencePopup) {
            // The question waits for the user, as after Cancel.
            Decide(next, {RunPhase::Idle, 0, m_set[next], false, true});
            return;
        }
        m_decided[next] = false;
        RunDown(next, endedAt + m_set[next]);
    }

    const std::array<int64_t, kTimerCount>& m_set;
    const ResumeModes& m_modes;
    const int64_t m_now;
    ResumePlan m_plan;
    std::array<bool, kTimerCount> m_decided{};
};

}  // namespace

TimerRun RunOf(const TimerState& timer, bool countUpMode) {
    if (!timer.Running()) return {};
    if (timer.bCountingUp || (countUpMode && timer.ShowsZero()))
        return {RunPhase::Up, timer.tLast - ValueSeconds(timer)};
    return {RunPhase::Down, timer.tLast + ValueSeconds(timer)};
}

ResumePlan PlanResume(const std::array<TimerRun, kTimerCount>& runs,
                      const std::array<int64_t, kTimerCount>& setSeconds, const ResumeModes& modes,
                      int64_t now) {
    Planner planner(setSeconds, modes, now);
    // A timer beyond the rows shown stops, as when the screen loses its third row.
    for (int i = 0; i < std::min(modes.rows, kTimerCount); ++i) planner.Resume(i, runs[i]);
    return planner.Plan();
}
