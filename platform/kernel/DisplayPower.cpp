/*
 * Answers the display driver's escapes: a query whether an escape is supported, and a power
 * request that can wake the installed device. Requests arrive as raw bytes, which are checked for
 * size before use.
 */
#include "platform/kernel/DisplayPower.h"

#include <atomic>
#include <cstring>

namespace {

std::atomic<kernel::DisplayPowerDevice*> g_device{nullptr};

bool Supported(int escape) {
    return escape == QUERYESCSUPPORT || escape == SETPOWERMANAGEMENT;
}

int SetPower(int inSize, const char* in) {
    VIDEO_POWER_MANAGEMENT request;
    if (!in || inSize < static_cast<int>(sizeof request)) return -1;
    // The bytes may not be aligned for the structure, so they are copied instead of cast.
    std::memcpy(&request, in, sizeof request);
    if (request.Length != sizeof request) return -1;
    // Standby, suspend and off are the desktop's business, not the program's.
    if (request.PowerState == VideoPowerOn) {
        // The pointer is loaded once, so the test and the call use the same device. Without a
        // device the request still succeeds.
        if (kernel::DisplayPowerDevice* device = g_device.load()) device->WakeDisplay();
    }
    return 1;
}

}  // namespace

void kernel::InstallDisplayPowerDevice(DisplayPowerDevice* device) {
    g_device.store(device);
}

int ExtEscape(HDC /*dc*/, int escape, int inSize, const char* in, int /*outSize*/, char* /*out*/) {
    switch (escape) {
        case QUERYESCSUPPORT: {
            int32_t asked = 0;
            if (!in || inSize < static_cast<int>(sizeof asked)) return 0;
            std::memcpy(&asked, in, sizeof asked);
            return Supported(asked) ? 1 : 0;
        }
        case SETPOWERMANAGEMENT:
            return SetPower(inSize, in);
        default:
            return 0;
    }
}
