#pragma once
// Window timers. They are generated, not queued: a timer that is due when the queue runs empty
// becomes one WM_TIMER however late it is, so a busy or sleeping program never finds a pile.
#include <optional>

#include "platform/user/PostQueue.h"

namespace user::detail {

bool TakeDueTimer(MSG* out, const MessageFilter& filter, bool remove);
// Tick count at which the next timer falls due; nullopt when no timer runs.
std::optional<uint32_t> NextTimerDeadline();
void ResetTimers();

}  // namespace user::detail
