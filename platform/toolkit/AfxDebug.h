#pragma once
// Debugging aids of the toolkit. Assertions stay on in every build: they guard against programming
// errors whose later symptoms (a stale handle, a double attach) are far harder to read.

namespace toolkit {

[[noreturn]] void AssertFailed(const char* expression, const char* file, int line);

template <class... Args>
inline void TraceDiscard(const Args&...) {}

}  // namespace toolkit

#ifndef VORLIX_NO_ASSERT
#define ASSERT(expr) \
    ((expr) ? static_cast<void>(0) : ::toolkit::AssertFailed(#expr, __FILE__, __LINE__))
#else
#define ASSERT(expr) static_cast<void>(0)
#endif

// The expression is evaluated in every build.
#define VERIFY(expr) \
    ((expr) ? static_cast<void>(0) : ::toolkit::AssertFailed(#expr, __FILE__, __LINE__))

// Diagnostic output is not kept; the arguments are still checked by the compiler.
#define TRACE(...)                                       \
    do {                                                 \
        if (false) ::toolkit::TraceDiscard(__VA_ARGS__); \
    } while (false)
#define TRACE0(...) TRACE(__VA_ARGS__)
#define TRACE1(...) TRACE(__VA_ARGS__)
#define TRACE2(...) TRACE(__VA_ARGS__)

// Marks message handlers in class declarations.
#define afx_msg
