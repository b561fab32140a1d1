#pragma once
// Where the timers are at a start of the program after an end that left them running (a close
// from the window manager, a logout, a kill, a crash): where they would be had the program run
// on. Pure rules over what was stored and the wall clock, without a window.
#include <array>
#include <cstdint>

#include "timers/TimerState.h"

// How a timer runs, as stored. A running timer is known by the wall-clock second at which it
// shows 00:00:00: its completion while it counts down, the moment it passed zero while it counts
// up.
enum class RunPhase { Idle = 0, Down = 1, Up = 2 };

// An idle timer that shows its set value.
constexpr int64_t kNotHeld = -1;

struct TimerRun {
    RunPhase phase = RunPhase::Idle;
    int64_t zeroAt = 0;  // seconds since 1970
    // An idle timer that a Stop or a completion left showing another value than its set value:
    // that value in seconds, which the next Start goes on from.
    int64_t heldSeconds = kNotHeld;
    bool operator==(const TimerRun&) const = default;
};

// The run of a live timer whose last tick was at `timer.tLast`. In count-up mode a timer started
// at zero counts up at once.
TimerRun RunOf(const TimerState& timer, bool countUpMode);

// The timer modes, as the settings hold them, and what the screen shows.
struct ResumeModes {
    bool countUp = false;
    bool repeat = false;
    bool sequential = false;
    bool sequencePopup = false;
    int rows = kTimerCount;
    int seqPos = 1;
    // The sequence's question about its timer at `seqPos` was waiting for an answer.
    bool asking = false;
};

struct TimerResume {
    RunPhase phase = RunPhase::Idle;
    int64_t zeroAt = 0;
    // The value shown, in seconds (meaningless for a timer put back to its set value).
    int64_t shownSeconds = 0;
    // It completed while the program was not running: its alarm rings once, now.
    bool completed = false;
    // The end of a sequence puts it back to its set value.
    bool backToSetValue = false;
    // Idle, showing `shownSeconds` rather than its set value.
    bool held = false;
};

struct ResumePlan {
    std::array<TimerResume, kTimerCount> timers{};
    int seqPos = 1;
    // The number of the timer the sequence asks about before starting it; 0 for none.
    int askAbout = 0;
};

// Counting up stops by itself at 60 hours.
constexpr int64_t kCountUpLimitSeconds = 60 * 3600;

// `setSeconds`: each timer's set value (what a repeat and a sequence start from). Each timer
// completes at most once, whatever the gap: a repeat goes on from its last due restart, count-up
// counts from the completion, and a sequence starts its next timers at the times they would have
// started, from what they show, unless it asks first (the popup): the question, never answered
// in the absence, is asked now and the next timer waits for the answer.
ResumePlan PlanResume(const std::array<TimerRun, kTimerCount>& runs,
                      const std::array<int64_t, kTimerCount>& setSeconds, const ResumeModes& modes,
                      int64_t now);
