#pragma once
// Variables the process sets for itself only: programs it starts (the help viewer, the alarm
// waiter) get the environment the user gave it.
#include <vector>

namespace kernel {

// Sets `name` to `value` unless the user set it; call before other threads run.
void SetForThisProcessOnly(const char* name, const char* value);
// The environment for a child: the process's own, without what SetForThisProcessOnly added.
// The pointers stay valid until the environment changes.
std::vector<char*> ChildEnvironment();

}  // namespace kernel
