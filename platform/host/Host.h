#pragma once
// A host shows the device screen and delivers the stylus and keys. The X11 and SDL hosts are real
// windows; the headless host is driven by tests with a fake clock.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/Region.h"
#include "platform/gdi/Surface.h"
#include "platform/kernel/DisplayPower.h"

namespace host {

struct InputEvent {
    // Close: the window's close button or a quit request of the session (SIGTERM, SIGINT).
    // Lost: the window is gone (another client destroyed it); the program ends as after a kill.
    // Wheel: the mouse wheel turned `wheel` notches (away from the user > 0) at (x, y).
    enum class Kind {
        StylusDown,
        StylusMove,
        StylusUp,
        KeyDown,
        KeyUp,
        Char,
        Close,
        Rotate,
        Lost,
        Wheel
    };
    Kind kind = Kind::StylusDown;
    int x = 0;  // screen pixels, for stylus and wheel events
    int y = 0;
    int wheel = 0;
    unsigned key = 0;  // virtual key for key events (VK_*), F1..F6 arrive as 0xC1..0xC6
    wchar_t ch = 0;    // for Char
};

// Where the device screen is on the desktop: screen pixel (sx, sy) shows at desktop pixel
// (x + zoom * sx, y + zoom * sy). For assistive technology, which speaks desktop coordinates.
struct DesktopPlacement {
    int x = 0;
    int y = 0;
    int zoom = 1;
};

// A host is also the display that the display-power escape switches on.
//
// Threads: the window thread is the one that runs the message loop; it makes every call here but
// Wake, which any thread may make. The host is made and destroyed on the thread that installs it
// (the window thread in the program, the test's own thread under a TestSession), with no window
// thread running inside it.
class Host : public kernel::DisplayPowerDevice {
  public:
    virtual ~Host() = default;
    // Window thread: shows the screen; `dirty` says what changed since the last call (screen
    // pixels). The first call makes the window.
    virtual void Present(const gdi::Surface& screen, const gdi::Region& dirty) = 0;
    // Window thread.
    virtual void SetTitle(const std::wstring& title) = 0;
    // Window thread, when nothing is queued. Returns the input that arrived, or nothing when
    // Wake() was called or the tick count reached `deadlineTick` (nullopt: no deadline). Never
    // spins; it may also return early with nothing, and the caller then looks at its queue again.
    virtual std::vector<InputEvent> Wait(std::optional<uint32_t> deadlineTick) = 0;
    // Any thread: ends the Wait in progress or, when there is none, the next one at once, so
    // that what was posted before the call is seen without waiting for input or a deadline.
    // Wakes are not counted: those that come before a Wait returns make one early return, and a
    // wake that comes while a Wait returns for input may end the next Wait instead (an empty turn,
    // never a lost message). Quick: it never waits for the window thread to reach its Wait, and
    // it may come before the window exists or after the host failed.
    virtual void Wake() = 0;
    // Window thread: brings the host window to the front of the desktop.
    virtual void Raise() = 0;
    // Window thread: the device screen changed size (rotation); the next Present has the new size.
    virtual void ScreenResized(int width, int height) = 0;
    // Window thread (the display-power escape): wakes the host's display and screen saver where
    // possible.
    void WakeDisplay() override {}
    // Window thread: the program's icon for the desktop (taskbar, window list); magenta pixels are
    // transparent.
    virtual void SetIcon(const gdi::Surface& /*icon*/) {}
    // Window thread, or its creator once the window thread has ended: true once the host found it
    // cannot show anything (no usable display); the program then ends with a failure status.
    virtual bool Failed() { return false; }
    // Its creator, before the program starts: true when the window system could not be started at
    // all, which the program's start must know before it takes the instance lock. A host whose
    // start goes on beside the program's (the X connection) says so later, through Failed().
    virtual bool StartFailed() { return false; }
    // Where the screen is now; a host that cannot tell says the desktop's corner at zoom 1.
    virtual DesktopPlacement Placement() { return {}; }
    // Window thread: whether the user sees the window: it has the desktop's focus and is neither
    // minimised nor covered. A host that cannot tell says yes.
    virtual bool Seen() { return true; }
    // Window thread: asks the desktop for the user's attention to the window (its urgency) until
    // the window gets the focus.
    virtual void DemandAttention() {}
};

// The host of the process. Not owned; installed once at start-up (or by a test). Installing a
// host also installs it as the kernel's display-power device.
Host* CurrentHost();
// Once InstallHost(nullptr) returns, no thread is inside WakeCurrentHost: the host may go.
void InstallHost(Host* host);
// Any thread: Wake() on the installed host, if any.
void WakeCurrentHost();

// Choosing the host, for the program's main; defined by the platform_host library, which links
// the hosts. VORLIX_HOST names the host: "x11", "sdl" or "headless"; unset, x11 on an X11
// desktop and sdl on Wayland.
// False, after one line on standard error, when a window is wanted and no display is named
// (neither DISPLAY nor WAYLAND_DISPLAY).
bool HostCanStart();
// Null, after a line on standard error, for an unknown name or a host this build lacks.
std::unique_ptr<Host> CreateHost();

}  // namespace host
