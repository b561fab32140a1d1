#pragma once
// The sources GetMessage draws from after the posted queue: host input and paints.
#include <vector>

#include "platform/host/Host.h"
#include "platform/user/PostQueue.h"

namespace user::detail {

void QueueInput(std::vector<host::InputEvent> events);
bool InputPending();
// Turns the next input event into a message; false when none is left. Events that reach no
// window (a tap on a disabled window, a key the shell took) are consumed without a message.
bool TakeInputMessage(MSG* out);
void ResetInput();

// WM_PAINT for the first visible window with a non-empty update region, parents first.
bool FindPaintMessage(MSG* out, const MessageFilter& filter);

}  // namespace user::detail
