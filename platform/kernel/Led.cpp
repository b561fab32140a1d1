/*
 * Keeps a mode for each LED in one mutex-guarded state and tells a single listener when an LED
 * goes between off and lit. NLedSetDevice checks the request, SetMode stores the mode and hands
 * back a copy of the listener, and the listener is called once the lock is released.
 */
#include "platform/kernel/Led.h"

#include <array>
#include <mutex>

namespace kernel::led {
namespace {

struct LedState {
    std::mutex mutex;
    std::array<int, kLedCount> mode{};  // OffOnBlink per LED
    std::function<void(int, bool)> listener;
};

LedState& State() {
    static LedState state;
    return state;
}

bool ValidLed(UINT led) {
    return led < static_cast<UINT>(kLedCount);
}

}  // namespace

void SetListener(std::function<void(int led, bool on)> listener) {
    std::lock_guard lock(State().mutex);
    State().listener = std::move(listener);
}

bool IsOn(int led) {
    if (led < 0 || !ValidLed(static_cast<UINT>(led))) return false;
    std::lock_guard lock(State().mutex);
    return State().mode[static_cast<size_t>(led)] != 0;
}

void Reset() {
    std::lock_guard lock(State().mutex);
    State().mode.fill(0);
}

// Returns whether the state of `led` changed between on and off.
static bool SetMode(UINT led, int mode, std::function<void(int, bool)>* listener) {
    std::lock_guard lock(State().mutex);
    int& current = State().mode[led];
    // On and blink both count as lit: going from 1 to 2 stores the new mode but reports no change,
    // while 2 to 0 reports one.
    const bool changed = (current != 0) != (mode != 0);
    current = mode;
    // Copied under the lock, so a SetListener on another thread cannot destroy the function during
    // the call; a listener just replaced may still get this one.
    if (changed) *listener = State().listener;
    return changed;
}

}  // namespace kernel::led

BOOL NLedSetDevice(UINT infoId, void* info) {
    if (infoId != NLED_SETTINGS_INFO_ID || !info) return FALSE;
    const auto& settings = *static_cast<const NLED_SETTINGS_INFO*>(info);
    if (!kernel::led::ValidLed(settings.LedNum) || settings.OffOnBlink < 0 ||
        settings.OffOnBlink > 2) {
        return FALSE;
    }
    std::function<void(int, bool)> listener;
    // The listener runs outside the lock: it may ask IsOn or draw.
    if (kernel::led::SetMode(settings.LedNum, settings.OffOnBlink, &listener) && listener) {
        listener(static_cast<int>(settings.LedNum), settings.OffOnBlink != 0);
    }
    return TRUE;
}
