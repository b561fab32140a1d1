// Where the timers are at a start after the program ended with timers running.
#include "timers/ResumeRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int64_t kZero = 1'800'000'000;  // the stored completion of the first timer
constexpr TimerRun kIdle{};
// zeroAt is an absolute second, not a time left: with Down(kZero) and a clock 25 seconds before
// kZero, the timer shows 25.
constexpr TimerRun Down(int64_t zeroAt) {
    return {RunPhase::Down, zeroAt};
}
constexpr TimerRun Up(int64_t zeroAt) {
    // Here zeroAt is the second the count stood at zero, so the value shown is now minus zeroAt:
    // 90 seconds after kZero it shows 90.
    return {RunPhase::Up, zeroAt};
}
// Stopped, showing `seconds` instead of its set value.
constexpr TimerRun Held(int64_t seconds) {
    return {RunPhase::Idle, 0, seconds};
}

// What a case expects of one timer.
struct Expect {
    // The defaults describe an idle, untouched timer, so a case names just what differs:
    // Expect{RunPhase::Up, 90} also demands that nothing completed and nothing is held.
    RunPhase phase = RunPhase::Idle;
    int64_t shown = 0;
    bool completed = false;
    bool backToSetValue = false;
    bool held = false;
};
constexpr Expect kStaysIdle{};
// Held marks that the zero itself stays as the timer's value, in contrast to kBackToSetValue,
// which also completed but is not held.
constexpr Expect kEndedAtZero{RunPhase::Idle, 0, true, false, true};
constexpr Expect kBackToSetValue{RunPhase::Idle, 0, true, true};
constexpr Expect Holds(int64_t seconds) {
    return {RunPhase::Idle, seconds, false, false, true};
}

struct Case {
    const char* name;
    std::array<TimerRun, kTimerCount> runs;
    // Set values in seconds: the period of a repeat, and the length of a sequence step whose timer
    // holds no other value.
    std::array<int64_t, kTimerCount> set;
    ResumeModes modes;
    int64_t gap;  // now - kZero
    std::array<Expect, kTimerCount> want;
    int seqPos;
    // A timer number counted from 1, like seqPos; 0 means that no question is put.
    int askAbout = 0;
};

constexpr ResumeModes kPlain{};
// The values go by position: count up, repeat, sequence, ask before the next step, number of rows,
// sequence position, and last whether a question was already open.
constexpr ResumeModes kCountUp{true, false, false, false, 3, 1};
constexpr ResumeModes kRepeat{false, true, false, false, 3, 1};
constexpr ResumeModes kSequence{false, false, true, false, 3, 1};
constexpr ResumeModes kSequenceAsking{false, false, true, true, 3, 1};
constexpr ResumeModes kSequenceAskingAt2{false, false, true, true, 3, 2};
constexpr ResumeModes kQuestionOpenAt2{false, false, true, true, 3, 2, true};
constexpr ResumeModes kTwoRows{false, false, false, false, 2, 1};
constexpr std::array<int64_t, kTimerCount> kMinutes{60, 60, 60};

// The expected values can be worked out from kZero. Repeating every 60 seconds, a gap of 150
// passes completions at 0, 60 and 120 and leaves 30 until 180; a gap of exactly 120 gives a fresh
// 60, not 0. In a sequence with steps of 30 and 50 after the first timer, a gap of 50 ends the
// second at 30 and leaves the third 30 of its 50. A second timer held at 20 runs for 20, not for
// its set 100, so the third, set to 60, has 40 left.
const Case kCases[] = {
    {"RunningStillCountsDown",
     {Down(kZero), kIdle, kIdle},
     kMinutes,
     kPlain,
     -25,
     {Expect{RunPhase::Down, 25}, kStaysIdle, kStaysIdle},
     1},
    {"CompletedMeanwhileEndsAtZero",
     {Down(kZero), kIdle, kIdle},
     kMinutes,
     kPlain,
     3600,
     {kEndedAtZero, kStaysIdle, kStaysIdle},
     1},
    {"CompletedAtTheVerySecond",
     {kIdle, Down(kZero), kIdle},
     kMinutes,
     kPlain,
     0,
     {kStaysIdle, kEndedAtZero, kStaysIdle},
     1},
    {"CountUpCountsFromTheCompletion",
     {Down(kZero), kIdle, kIdle},
     kMinutes,
     kCountUp,
     750,
     {Expect{RunPhase::Up, 750, true}, kStaysIdle, kStaysIdle},
     1},
    {"CountUpStopsAtSixtyHours",
     {Down(kZero), kIdle, kIdle},
     kMinutes,
     kCountUp,
     61 * 3600,
     {Expect{RunPhase::Idle, kCountUpLimitSeconds, true, false, true}, kStaysIdle, kStaysIdle},
     1},
    {"CountingUpAcrossTheEndGoesOn",
     {kIdle, kIdle, Up(kZero)},
     kMinutes,
     kCountUp,
     90,
     {kStaysIdle, kStaysIdle, Expect{RunPhase::Up, 90}},
     1},
    {"RepeatGoesOnFromItsLastRestart",
     {Down(kZero), kIdle, kIdle},
     kMinutes,
     kRepeat,
     150,
     {Expect{RunPhase::Down, 30, true}, kStaysIdle, kStaysIdle},
     1},
    {"RepeatDueAgainThisSecondHasAWholePeriodLeft",
     {Down(kZero), kIdle, kIdle},
     kMinutes,
     kRepeat,
     120,
     {Expect{RunPhase::Down, 60, true}, kStaysIdle, kStaysIdle},
     1},
    {"RepeatOfNothingEndsAtZero",
     {Down(kZero), kIdle, kIdle},
     {0, 60, 60},
     kRepeat,
     5,
     {kEndedAtZero, kStaysIdle, kStaysIdle},
     1},
    {"SequenceStartedTheNextAtTheCompletion",
     {Down(kZero), kIdle, kIdle},
     {60, 100, 60},
     kSequence,
     40,
     {kEndedAtZero, Expect{RunPhase::Down, 60}, kStaysIdle},
     2},
    {"SequenceMidWayAlsoCompletedTheSecond",
     {Down(kZero), kIdle, kIdle},
     {60, 30, 50},
     kSequence,
     50,
     {kEndedAtZero, kEndedAtZero, Expect{RunPhase::Down, 30}},
     3},
    {"SequenceOverPutsBackTheSetValues",
     {Down(kZero), kIdle, kIdle},
     {60, 30, 50},
     kSequence,
     500,
     {kBackToSetValue, kBackToSetValue, kBackToSetValue},
     1},
    {"SequenceThatAsksWaitsAtTheNextTimer",
     {Down(kZero), kIdle, kIdle},
     {60, 30, 50},
     kSequenceAsking,
     500,
     {kEndedAtZero, Expect{RunPhase::Idle, 30, false, true}, kStaysIdle},
     2,
     2},
    {"SequenceMidWayAsksAboutTheTimerAfterALaterStep",
     {Held(0), Down(kZero), kIdle},
     {60, 30, 50},
     kSequenceAskingAt2,
     500,
     {Holds(0), kEndedAtZero, Expect{RunPhase::Idle, 50, false, true}},
     3,
     3},
    {"AQuestionLeftOpenIsAskedAgain",
     {Held(0), kIdle, kIdle},
     kMinutes,
     kQuestionOpenAt2,
     500,
     {Holds(0), kStaysIdle, kStaysIdle},
     2,
     2},
    {"AWaitingNextTimerKeepsWhatItShows",
     {Down(kZero), Held(20), kIdle},
     {60, 30, 50},
     kSequenceAsking,
     500,
     {kEndedAtZero, Holds(20), kStaysIdle},
     2,
     2},
    {"SequenceStartsTheNextFromWhatItShows",
     {Down(kZero), Held(20), kIdle},
     {60, 100, 60},
     kSequence,
     40,
     {kEndedAtZero, kEndedAtZero, Expect{RunPhase::Down, 40}},
     3},
    {"SequenceOverForgetsHeldValuesAndTheQuestion",
     {Held(0), Held(0), Down(kZero)},
     kMinutes,
     ResumeModes{false, false, true, true, 3, 3},
     10,
     {Expect{RunPhase::Idle, 0, false, true}, Expect{RunPhase::Idle, 0, false, true},
      kBackToSetValue},
     1},
    {"AStoppedTimerKeepsItsValue",
     {Held(201), kIdle, Held(216000)},
     kMinutes,
     kCountUp,
     3600,
     {Holds(201), kStaysIdle, Holds(216000)},
     1},
    {"AStoppedThirdTimerOnTwoRowsKeepsItsValue",
     {kIdle, kIdle, Held(90)},
     kMinutes,
     kTwoRows,
     10,
     {kStaysIdle, kStaysIdle, Holds(90)},
     1},
    {"ThirdTimerStopsOnTwoRows",
     {kIdle, Down(kZero), Down(kZero)},
     kMinutes,
     kTwoRows,
     -10,
     {kStaysIdle, Expect{RunPhase::Down, 10}, kStaysIdle},
     1},
    {"ClockSetBackFarHoldsAtTheLongestCountdown",
     {Down(kZero), kIdle, kIdle},
     kMinutes,
     kPlain,
     -400'000,
     {Expect{RunPhase::Down, 59 * 3600 + 59 * 60 + 59}, kStaysIdle, kStaysIdle},
     1},
};

class ResumeRulesTest : public ::testing::TestWithParam<Case> {};

TEST_P(ResumeRulesTest, EachTimerIsWhereItWouldBeHadTheProgramRunOn) {
    const Case& c = GetParam();
    const ResumePlan plan = PlanResume(c.runs, c.set, c.modes, kZero + c.gap);
    for (int i = 0; i < kTimerCount; ++i) {
        const TimerResume& got = plan.timers[i];
        const Expect& want = c.want[i];
        EXPECT_EQ(got.phase, want.phase) << "timer " << i + 1;
        if (!want.backToSetValue) {
            EXPECT_EQ(got.shownSeconds, want.shown) << "timer " << i + 1;
        }
        // Completion is separate from the phase: a repeating timer is counting down again and
        // still reports that it completed in the gap.
        EXPECT_EQ(got.completed, want.completed) << "timer " << i + 1;
        EXPECT_EQ(got.backToSetValue, want.backToSetValue) << "timer " << i + 1;
        EXPECT_EQ(got.held, want.held) << "timer " << i + 1;
        // The stored zero says the same as the value shown.
        if (got.phase == RunPhase::Down && got.shownSeconds < 59 * 3600) {
            // With 30 seconds shown at a gap of 150, zeroAt must be kZero + 180. The condition
            // above leaves out the countdown capped at 59:59:59, where the two need not agree.
            EXPECT_EQ(got.zeroAt - (kZero + c.gap), got.shownSeconds) << "timer " << i + 1;
        }
        if (got.phase == RunPhase::Up) {
            EXPECT_EQ(kZero + c.gap - got.zeroAt, got.shownSeconds) << "timer " << i + 1;
        }
    }
    EXPECT_EQ(plan.seqPos, c.seqPos);
    EXPECT_EQ(plan.askAbout, c.askAbout);
}

// The case name becomes part of the test name, so a new case needs a unique one made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ResumeRulesTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RunOfTest, ALiveTimerIsStoredByTheSecondItShowsZero) {
    TimerState timer;
    timer.tLast = kZero;
    EXPECT_EQ(RunOf(timer, false), kIdle);
    timer.bHeld = true;
    // The default timer stands at 60 seconds; the flag alone makes that value part of what is
    // stored.
    EXPECT_EQ(RunOf(timer, false), Held(60));
    // A nonzero running tick makes the timer count as running, and bHeld, though still set, no
    // longer shows in the result.
    timer.nRunningTick = 1;
    timer.nHrs = 1;
    timer.nMin = 2;
    timer.nSecs = 3;
    // 1:02:03 is 3600 + 120 + 3 = 3723 seconds. A countdown reaches zero that long after tLast; a
    // count up left zero that long before it.
    EXPECT_EQ(RunOf(timer, false), Down(kZero + 3723));
    timer.bCountingUp = true;
    EXPECT_EQ(RunOf(timer, true), Up(kZero - 3723));
    // Started at zero in count-up mode: it counts up at once, and has no alarm to come.
    timer.bCountingUp = false;
    timer.nHrs = timer.nMin = timer.nSecs = 0;
    EXPECT_EQ(RunOf(timer, true), Up(kZero));
    // The timer is the same as in the line before, so at zero the second argument alone decides
    // the phase.
    EXPECT_EQ(RunOf(timer, false), Down(kZero));
}

}  // namespace
