#include "platform/host/x11/X11DisplayWake.h"

#include <X11/Xlib.h>
#include <X11/extensions/dpms.h>

namespace host {

void WakeX11Display(Display* display) {
    XResetScreenSaver(display);
    XForceScreenSaver(display, ScreenSaverReset);
    int eventBase = 0;
    int errorBase = 0;
    if (DPMSQueryExtension(display, &eventBase, &errorBase) && DPMSCapable(display)) {
        CARD16 level = 0;
        BOOL enabled = False;
        // Forcing a level while DPMS is off is an error; a display it never blanked is on.
        if (DPMSInfo(display, &level, &enabled) && enabled && level != DPMSModeOn) {
            DPMSForceLevel(display, DPMSModeOn);
        }
    }
    XFlush(display);
}

}  // namespace host
