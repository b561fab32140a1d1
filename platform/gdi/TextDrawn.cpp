/*
 * Holds the process's one text observer in an atomic pointer, so threads may set and read it
 * concurrently.
 */
#include "platform/gdi/TextDrawn.h"

#include <atomic>

namespace gdi {
namespace {
std::atomic<TextDrawnObserver> g_observer{nullptr};
}

void SetTextDrawnObserver(TextDrawnObserver observer) {
    g_observer.store(observer);
}

TextDrawnObserver CurrentTextDrawnObserver() {
    return g_observer.load(std::memory_order_relaxed);
}

}  // namespace gdi
