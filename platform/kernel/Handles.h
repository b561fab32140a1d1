#pragma once
// Kernel object handles (threads, events, folder searches). A handle is a number looked up in
// a table, so a closed or made-up handle finds nothing instead of freed memory.
#include "platform/kernel/Errors.h"
#include "platform/kernel/Types.h"

inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(~uintptr_t{0});

// Releases the handle; the object lives on while other handles (or its running thread) hold
// it. FALSE for an unknown handle.
BOOL CloseHandle(HANDLE handle);
