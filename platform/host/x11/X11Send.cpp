/*
 * Xlib's display lock is held around _XSend, which empties the output buffer; the null,
 * zero-length data adds nothing.
 */
#include "platform/host/x11/X11Send.h"

#include <X11/Xlib-xcb.h>
#include <X11/Xlibint.h>

namespace host {

void SendX11Requests(Display* display) {
    LockDisplay(display);
    _XSend(display, nullptr, 0);
    UnlockDisplay(display);
}

uint64_t X11BytesRead(Display* display) {
    return xcb_total_read(XGetXCBConnection(display));
}

}  // namespace host
