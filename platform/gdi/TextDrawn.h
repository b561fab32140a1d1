#pragma once
// What DrawText puts on a surface, told to an observer: accessibility reads the text the program
// paints itself (the timers' digits), which no window holds. Without an observer it costs a test.
#include <string_view>

#include "platform/gdi/Surface.h"
#include "platform/kernel/Types.h"

namespace gdi {

// `surfaceRect`: the rectangle the text was laid out in, in the target's pixels.
using TextDrawnObserver = void (*)(const Surface* target, const RECT& surfaceRect,
                                   std::wstring_view text);
void SetTextDrawnObserver(TextDrawnObserver observer);
TextDrawnObserver CurrentTextDrawnObserver();

}  // namespace gdi
