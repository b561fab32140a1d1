#pragma once
// Notification LEDs. The desktop has none: each LED's state is kept here and a listener (the
// shell's navigation bar) shows an indicator while one is on. The program uses LED number
// `iLedNum` as its vibrator.
#include <functional>

#include "platform/kernel/Types.h"

constexpr UINT NLED_COUNT_INFO_ID = 0;
constexpr UINT NLED_SUPPORTS_INFO_ID = 1;
constexpr UINT NLED_SETTINGS_INFO_ID = 2;

struct NLED_COUNT_INFO {
    UINT cLeds = 0;
};

struct NLED_SUPPORTS_INFO {
    UINT LedNum = 0;
    LONG lCycleAdjust = 0;
    BOOL fAdjustTotalCycleTime = FALSE;
    BOOL fAdjustOnTime = FALSE;
    BOOL fAdjustOffTime = FALSE;
    BOOL fMetaCycleOn = FALSE;
    BOOL fMetaCycleOff = FALSE;
};

struct NLED_SETTINGS_INFO {
    UINT LedNum = 0;
    int OffOnBlink = 0;  // 0 off, 1 on, 2 blink
    LONG TotalCycleTime = 0;
    LONG OnTime = 0;
    LONG OffTime = 0;
    int MetaCycleOn = 0;
    int MetaCycleOff = 0;
};

// NLED_SETTINGS_INFO_ID with an NLED_SETTINGS_INFO: sets the LED; blinking shows as on. FALSE for
// another id, an unknown LED or a state other than 0, 1, 2.
BOOL NLedSetDevice(UINT infoId, void* info);

namespace kernel::led {

constexpr int kLedCount = 2;

// Called on the thread that changed the LED, after the change, only when on/off changed. One
// listener; nullptr removes it.
void SetListener(std::function<void(int led, bool on)> listener);
bool IsOn(int led);
// Every LED off, without telling the listener (tests).
void Reset();

}  // namespace kernel::led
