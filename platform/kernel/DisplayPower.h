#pragma once
// The display driver's escapes: asking whether an escape exists, and display power, which here
// wakes the host's display and screen saver.
#include "platform/kernel/Types.h"

namespace kernel {

// What display power "on" wakes. The host installs itself at start, as it does the audio device.
class DisplayPowerDevice {
  public:
    virtual ~DisplayPowerDevice() = default;
    virtual void WakeDisplay() = 0;
};

// The device of the process; nullptr (the default) makes "on" do nothing. Not owned.
void InstallDisplayPowerDevice(DisplayPowerDevice* device);

}  // namespace kernel

constexpr int QUERYESCSUPPORT = 8;
constexpr int SETPOWERMANAGEMENT = 6147;

enum VIDEO_POWER_STATE : ULONG {
    VideoPowerOn = 1,
    VideoPowerStandBy = 2,
    VideoPowerSuspend = 3,
    VideoPowerOff = 4,
};

struct VIDEO_POWER_MANAGEMENT {
    ULONG Length = sizeof(VIDEO_POWER_MANAGEMENT);  // 12
    ULONG DPMSVersion = 1;
    ULONG PowerState = VideoPowerOn;
};

// QUERYESCSUPPORT: `in` holds the four-byte escape code; returns 1 when it is supported, else 0.
// SETPOWERMANAGEMENT: `in` holds a VIDEO_POWER_MANAGEMENT; "on" wakes the display. Returns 1,
// or -1 for a malformed record. Other escapes: 0 (not supported). The device context is not
// looked at: there is one display.
int ExtEscape(HDC dc, int escape, int inSize, const char* in, int outSize, char* out);
