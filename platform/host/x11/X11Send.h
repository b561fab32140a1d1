#pragma once
// Sending and reading on the X connection below Xlib's calls, which read whenever they send.
#include <cstdint>

struct _XDisplay;

namespace host {

// Sends the requests Xlib holds without reading the connection (XFlush always reads after it
// sends, and mostly finds nothing). libxcb may still read while it writes, when the connection
// is readable: X11BytesRead tells.
void SendX11Requests(_XDisplay* display);

// The bytes read from the connection so far, by whichever call read them: what was read is
// queued in Xlib or libxcb, where a poll of the connection does not see it.
uint64_t X11BytesRead(_XDisplay* display);

}  // namespace host
