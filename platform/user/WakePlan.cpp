#include "platform/user/WakePlan.h"

namespace user::detail {
namespace {

// Wrap-safe over the 32-bit tick count.
bool Before(uint32_t a, uint32_t b) {
    return static_cast<int32_t>(a - b) < 0;
}

}  // namespace

WakePlan PlanWake(const WakeFacts& facts) {
    WakePlan plan;
    plan.wakeAt = facts.timerDue;
    // A timer already due fires now; one still ahead may wait for a worker's post in its slack.
    if (facts.timerDue && facts.workerForTimer && Before(facts.now, *facts.timerDue)) {
        plan.wakeAt = *facts.workerForTimer + kPostWaitMs;
        plan.timerWaitsForWorker = facts.workerForTimer;
    }
    plan.presentNow = facts.presentPending;
    if (facts.presentPending && !facts.presentWaited && facts.workerSoon) {
        plan.presentNow = false;
        const uint32_t postBy = *facts.workerSoon + kPostWaitMs;
        if (!plan.wakeAt || Before(postBy, *plan.wakeAt)) plan.wakeAt = postBy;
    }
    return plan;
}

}  // namespace user::detail
