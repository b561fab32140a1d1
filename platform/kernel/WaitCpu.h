#pragma once
// Threads that only wait for deadlines and post (the stopwatches' timing threads, the clock
// thread) keep to one CPU while that CPU lets them run on time (WaitCpuGroup.h).
#include <cstdint>

namespace kernel {

// The calling worker thread (CreateThread) joins the group until it ends. Threads it starts
// afterwards would inherit its CPU, so it should start none.
void ShareWaitCpu();

}  // namespace kernel

namespace kernel::detail {

// By the wait hub, after a timed wait of the calling thread on the real clock ended by its
// time-out `lateMs` after the deadline. Does nothing for a thread outside the group.
void AfterSharedTimedWait(uint32_t lateMs);
// By the calling thread's end.
void LeaveWaitCpu();

}  // namespace kernel::detail
