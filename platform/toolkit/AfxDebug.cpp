/*
 * Reports a failed assertion on stderr, flushes so the message is not lost, and aborts the
 * process.
 */
#include "platform/toolkit/AfxDebug.h"

#include <cstdio>
#include <cstdlib>

namespace toolkit {

void AssertFailed(const char* expression, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, expression);
    std::fflush(stderr);
    std::abort();
}

}  // namespace toolkit
