#include "platform/kernel/DisplayPower.h"

#include <cstring>

#include "platform/host/Host.h"

namespace {

bool Supported(int escape) {
    return escape == QUERYESCSUPPORT || escape == SETPOWERMANAGEMENT;
}

int SetPower(int inSize, const char* in) {
    VIDEO_POWER_MANAGEMENT request;
    if (!in || inSize < static_cast<int>(sizeof request)) return -1;
    std::memcpy(&request, in, sizeof request);
    if (request.Length != sizeof request) return -1;
    // Standby, suspend and off are the desktop's business, not the program's.
    if (request.PowerState == VideoPowerOn) {
        if (host::Host* h = host::CurrentHost()) h->WakeDisplay();
    }
    return 1;
}

}  // namespace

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
