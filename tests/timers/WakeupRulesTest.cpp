// Which running alarm timer holds the scheduled start, over three timer records and no window.
#include "timers/WakeupRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One timer as a test states it: its remaining time, or stopped; alarm on; counting up.
struct Timer {
    // The default makes an empty Timer a stopped one. Stopped is told by the hours alone, so the
    // other fields then play no part in the time.
    int hrs = -1;  // -1: stopped
    int min = 0;
    int secs = 0;
    bool alarm = false;
    bool countingUp = false;
};
constexpr Timer kStopped{};
constexpr Timer Running(int min, bool alarm) {
    return {0, min, 0, alarm, false};
}
constexpr Timer CountingUp(bool alarm) {
    return {0, 0, 5, alarm, true};  // five seconds past zero: a small snapshot
}

// Turns the short test descriptions into the TimerState records the rules read. The pointers it
// hands out lead into its own array, so it has to outlive their use.
struct Records {
    explicit Records(const Timer (&timers)[kTimerCount]) {
        for (int i = 0; i < kTimerCount; ++i) {
            TimerState& t = state[i];
            t.nNumber = i + 1;
            t.bAlarmSet = timers[i].alarm ? 1 : 0;
            t.bCountingUp = timers[i].countingUp;
            // A stopped timer still gets its number and alarm flag, but neither a tick nor a
            // snapshot.
            if (timers[i].hrs < 0) continue;
            // A nonzero tick marks the timer as running; the value itself does not matter to these
            // tests.
            t.nRunningTick = 1;
            t.nSnapHrs = timers[i].hrs;
            t.nSnapMin = timers[i].min;
            t.nSnapSecs = timers[i].secs;
        }
    }
    TimerRecords Pointers() { return {&state[0], &state[1], &state[2]}; }
    TimerState state[kTimerCount];
};

// Covers the three answers: the started timer's own wakeup, the earliest time among several, or
// nothing to register. With 3 minutes started beside an alarm timer at 5, the answer is Earliest
// at 3 minutes, even if the started timer has no alarm. Started at 10 beside 5, it is None.
TEST(WakeupRules, WhatStartRegisters) {
    using Kind = StartWakeup::Kind;
    const struct {
        const char* name;
        Timer timers[kTimerCount];
        int rows;
        int started;  // index of the timer just started
        Kind kind;
        int atMin;  // for Earliest
    } cases[] = {
        {"alone with its alarm", {Running(5, true), kStopped, kStopped}, 3, 0, Kind::Own, 0},
        {"alone without alarm", {Running(5, false), kStopped, kStopped}, 3, 0, Kind::None, 0},
        {"later than an alarm timer",
         {Running(10, true), Running(5, true), kStopped},
         3,
         0,
         Kind::None,
         0},
        {"earlier than an alarm timer",
         {Running(3, true), Running(5, true), kStopped},
         3,
         0,
         Kind::Earliest,
         3},
        {"earlier without its own alarm",
         {Running(3, false), Running(5, true), kStopped},
         3,
         0,
         Kind::Earliest,
         3},
        {"the same second as the earliest",
         {Running(5, true), Running(5, true), kStopped},
         3,
         0,
         Kind::Earliest,
         5},
        {"beside a stopped alarm timer",
         {Running(5, true), kStopped, kStopped},
         3,
         0,
         Kind::Own,
         0},
        {"beside an alarm timer counting up",
         {CountingUp(true), Running(5, true), kStopped},
         3,
         1,
         Kind::Own,
         0},
        {"beside a counting-up timer, without alarm",
         {CountingUp(true), Running(5, false), kStopped},
         3,
         1,
         Kind::None,
         0},
        {"an alarm timer on a hidden third row does not count",
         {Running(5, true), kStopped, Running(1, true)},
         2,
         0,
         Kind::Own,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Records records(c.timers);
        // Start decides before the timer's tick runs.
        records.state[c.started].nRunningTick = 0;
        const StartWakeup wakeup =
            WakeupOnStart(records.Pointers(), c.rows, records.state[c.started]);
        EXPECT_EQ(wakeup.kind, c.kind);
        // The time is compared only for this kind; the 0 in the other cases is a filler.
        if (c.kind == Kind::Earliest) {
            EXPECT_EQ(wakeup.at, (RemainingTime{0, c.atMin, 0}));
        }
    }
}

// This rule takes no row count, so a timer on a hidden third row can win, and alarm flags play no
// part. With everything stopped the result equals an empty RemainingTime.
TEST(WakeupRules, EarliestRunningTimerOrdersHoursMinutesSecondsAndSkipsCountingUp) {
    const struct {
        const char* name;
        Timer timers[kTimerCount];
        RemainingTime expected;
    } cases[] = {
        {"all stopped", {kStopped, kStopped, kStopped}, {}},
        {"hours before minutes", {{1, 0, 0}, {0, 59, 59}, kStopped}, {0, 59, 59}},
        {"seconds decide", {{0, 2, 9}, {0, 2, 8}, {0, 2, 10}}, {0, 2, 8}},
        {"a hidden third row takes part", {{0, 9, 0}, kStopped, {0, 1, 0}}, {0, 1, 0}},
        {"counting up takes no part", {CountingUp(true), {0, 4, 0}, kStopped}, {0, 4, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Records records(c.timers);
        EXPECT_EQ(EarliestRunningTimer(records.Pointers()), c.expected);
    }
}

// Unlike the plain earliest time, this choice looks at alarms and at the rows shown. Of timers at
// 1, 7 and 9 minutes where the first has no alarm, the one at 7 is chosen; with two rows, an alarm
// at 1 minute in the third loses to 9 in the second.
TEST(WakeupRules, TheEarliestAlarmTimerHoldsTheWakeupAfterAStopOrCompletion) {
    const struct {
        const char* name;
        Timer timers[kTimerCount];
        int rows;
        int expected;  // index, -1 for none
    } cases[] = {
        {"none left", {kStopped, kStopped, kStopped}, 3, -1},
        {"only alarm timers", {Running(1, false), Running(7, true), Running(9, true)}, 3, 1},
        {"not one counting up", {CountingUp(true), Running(9, true), kStopped}, 3, 1},
        {"only counting up", {CountingUp(true), kStopped, kStopped}, 3, -1},
        {"within the rows shown", {kStopped, Running(9, true), Running(1, true)}, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Records records(c.timers);
        const TimerState* earliest = EarliestAlarmTimer(records.Pointers(), c.rows);
        // The comparison is by address, so the result must be the record itself, or nullptr when
        // no timer qualifies.
        EXPECT_EQ(earliest, c.expected < 0 ? nullptr : &records.state[c.expected]);
    }
}

}  // namespace
