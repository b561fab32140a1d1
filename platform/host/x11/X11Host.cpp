#include "platform/host/x11/X11Host.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/host/DesktopScale.h"
#include "platform/host/WindowFit.h"
#include "platform/host/x11/X11Desktop.h"
#include "platform/host/x11/X11DisplayWake.h"
#include "platform/host/x11/X11Errors.h"
#include "platform/host/x11/X11Image.h"
#include "platform/host/x11/X11InputMethod.h"
#include "platform/host/x11/X11Keys.h"
#include "platform/host/x11/X11QuitSignals.h"
#include "platform/host/x11/X11Send.h"
#include "platform/kernel/Clock.h"

namespace host {
namespace {

bool EnvironmentSays(const char* name, const char* value) {
    const char* set = std::getenv(name);
    return set != nullptr && std::strcmp(set, value) == 0;
}

// Benchmarks measure start-up up to the first frame that reached the window. The wall clock is
// on purpose: the measuring script compares it with its own wall clock taken before exec.
void TraceFirstFrameOnce() {
    static const bool wanted = EnvironmentSays("VORLIX_TRACE_FIRST_FRAME", "1");
    static bool done = false;
    if (!wanted || done) return;
    done = true;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::fprintf(stderr, "first-frame %lld\n",
                 static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stderr);
}

Visual* AsVisual(void* visual) {
    return static_cast<Visual*>(visual);
}

constexpr long kEventMask = ExposureMask | StructureNotifyMask | ButtonPressMask |
                            ButtonReleaseMask | Button1MotionMask | KeyPressMask | KeyReleaseMask |
                            FocusChangeMask | VisibilityChangeMask;

}  // namespace

// Tests draw through both paths; shared memory is also refused where the server is remote.
X11Host::X11Host() : m_sharedAllowed(!EnvironmentSays("VORLIX_X11_SHM", "0")) {
    m_wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    m_quitSignals = std::make_unique<X11QuitSignals>(m_wakeFd);
    // The connection's round trips to the server take about a millisecond; the window thread
    // builds and paints the first screen meanwhile, and waits for them at its first call here.
    m_connecting = std::thread([this] { Connect(); });
}

void X11Host::Connect() {
    m_display = XOpenDisplay(nullptr);
    if (m_display == nullptr) {
        const char* name = std::getenv("DISPLAY");
        std::fprintf(stderr, "vorlix: cannot open the display (DISPLAY=%s)\n", name ? name : "");
        m_failed = true;
        return;
    }
    WatchX11Display(m_display);
    const int screen = DefaultScreen(m_display);
    m_root = RootWindow(m_display, screen);
    XVisualInfo info{};
    std::optional<PixelLayout> layout;
    if (XMatchVisualInfo(m_display, screen, 24, TrueColor, &info)) {
        layout = LayoutFromMasks(info.red_mask, info.green_mask, info.blue_mask);
    }
    if (!layout) {
        std::fprintf(stderr, "vorlix: the display has no 24-bit TrueColor visual\n");
        m_failed = true;
        return;
    }
    m_layout = *layout;
    m_visual = info.visual;
    m_depth = info.depth;
    if (info.visual == DefaultVisual(m_display, screen)) {
        m_colormap = DefaultColormap(m_display, screen);
    } else {
        m_colormap = XCreateColormap(m_display, m_root, info.visual, AllocNone);
        m_ownColormap = true;
    }
    m_atoms = std::make_unique<X11Atoms>(X11Atoms::Intern(m_display));
    // Held keys repeat as presses alone, so a press of a key that is down is a repeat.
    XkbSetDetectableAutoRepeat(m_display, True, nullptr);
}

void X11Host::AwaitConnection() {
    if (m_connecting.joinable()) m_connecting.join();
}

X11Host::~X11Host() {
    AwaitConnection();
    if (m_display != nullptr && !X11ConnectionLost(m_display)) {
        m_image.reset();
        m_inputMethod.reset();
        if (m_gc != nullptr) XFreeGC(m_display, m_gc);
        if (m_window != 0 && !m_lost) XDestroyWindow(m_display, m_window);
        if (m_ownColormap) XFreeColormap(m_display, m_colormap);
        XCloseDisplay(m_display);
    } else {
        // A broken connection cannot be closed; the process ends soon.
        m_image.reset();
        if (m_inputMethod != nullptr) m_inputMethod->Abandon();
        m_inputMethod.reset();
    }
    WatchX11Window(0);
    m_quitSignals.reset();
    if (m_wakeFd >= 0) close(m_wakeFd);
}

bool X11Host::Failed() {
    AwaitConnection();
    return m_failed;
}

bool X11Host::SharedMemory() const {
    return m_image != nullptr && m_image->Shared();
}

bool X11Host::EnsureWindow(int width, int height) {
    AwaitConnection();
    if (m_failed || m_lost || X11ConnectionLost(m_display)) return false;
    if (m_window != 0) return true;
    const DesktopRect usable = UsableArea(m_display, m_root, *m_atoms);
    const ZoomChoice zoom =
        ChooseZoom(std::getenv("VORLIX_ZOOM"),
                   DesktopScale(EnvironmentScaleHints(
                       XftDpiFromResources(XResourceManagerString(m_display)), 0)),
                   usable.height, height);
    if (!zoom.complaint.empty()) std::fprintf(stderr, "vorlix: %s\n", zoom.complaint.c_str());
    m_wantedZoom = zoom.zoom;
    // A zoom asked for that the desktop cannot hold is lowered until the screen fits.
    m_zoom = FitOnDesktop(usable, {}, usable.x, usable.y, width, height, m_wantedZoom).zoom;
    m_width = width;
    m_height = height;
    const int w = width * m_zoom;
    const int h = height * m_zoom;
    const int x = usable.x + std::max(0, (usable.width - w) / 2);
    const int y = usable.y + std::max(0, (usable.height - h) / 2);
    XSetWindowAttributes attributes{};
    // No background: nothing is painted under the first frame, so nothing flashes.
    attributes.background_pixmap = None;
    attributes.border_pixel = 0;
    attributes.colormap = m_colormap;
    attributes.event_mask = kEventMask;
    m_window = XCreateWindow(m_display, m_root, x, y, static_cast<unsigned>(w),
                             static_cast<unsigned>(h), 0, m_depth, InputOutput, AsVisual(m_visual),
                             CWBackPixmap | CWBorderPixel | CWColormap | CWEventMask, &attributes);
    if (m_window == 0) {
        std::fprintf(stderr, "vorlix: cannot create the window\n");
        m_failed = true;
        return false;
    }
    WatchX11Window(m_window);
    m_inputMethod = std::make_unique<X11InputMethod>(m_display, m_window);
    SetWindowIdentity(m_display, m_window, *m_atoms);
    SetFixedSize(m_display, m_window, w, h);
    ApplyProperties();
    m_gc = XCreateGC(m_display, m_window, 0, nullptr);
    if (!MakeImage()) {
        std::fprintf(stderr, "vorlix: cannot make an image of %dx%d pixels\n", w, h);
        m_failed = true;
        return false;
    }
    XMapWindow(m_display, m_window);
    return true;
}

bool X11Host::MakeImage() {
    m_image.reset();
    m_image = X11Image::Create(m_display, AsVisual(m_visual), m_depth, m_width * m_zoom,
                               m_height * m_zoom, m_sharedAllowed);
    m_fresh = true;
    return m_image != nullptr;
}

void X11Host::ApplyProperties() {
    if (m_window == 0 || m_lost || X11ConnectionLost(m_display)) return;
    SetWindowTitle(m_display, m_window, *m_atoms, m_title);
    SetWindowIcon(m_display, m_window, *m_atoms, m_icon);
}

void X11Host::Present(const gdi::Surface& screen, const gdi::Region& dirty) {
    if (!EnsureWindow(screen.Width(), screen.Height())) return;
    if (screen.Width() != m_width || screen.Height() != m_height) {
        ScreenResized(screen.Width(), screen.Height());
        if (m_image == nullptr) return;
    }
    std::vector<RECT> rects = m_fresh ? std::vector<RECT>{RECT{0, 0, m_width, m_height}}
                                      : ClippedRects(dirty, m_width, m_height);
    if (rects.empty()) return;
    m_image->WaitUntilRead();
    // The image holds what the window shows: only the pixels that differ from it are sent (a
    // stopwatch's tenths field repaints a cell five times the size of its digit). A fresh image
    // is not on the window yet.
    for (RECT& rc : rects) {
        const RECT changed =
            CopyZoomed(screen, rc, m_zoom, m_layout, m_image->Pixels(), m_image->BytesPerLine());
        if (!m_fresh) rc = changed;
    }
    for (const RECT& rc : rects) {
        PutWindowRect(rc.left * m_zoom, rc.top * m_zoom, (rc.right - rc.left) * m_zoom,
                      (rc.bottom - rc.top) * m_zoom);
    }
    m_fresh = false;
    // The frame goes out now, not at the next wait: the window thread may have more to do.
    FlushRequests();
    TraceFirstFrameOnce();
}

void X11Host::PutWindowRect(int x, int y, int width, int height) {
    if (m_image == nullptr || m_lost || X11ConnectionLost(m_display)) return;
    x = std::max(0, x);
    y = std::max(0, y);
    width = std::min(width, m_image->Width() - x);
    height = std::min(height, m_image->Height() - y);
    if (width <= 0 || height <= 0) return;
    m_image->Put(m_window, m_gc, x, y, width, height);
}

void X11Host::SetTitle(const std::wstring& title) {
    m_title = title;
    ApplyProperties();
}

void X11Host::SetIcon(const gdi::Surface& icon) {
    m_icon.clear();
    m_icon.push_back(static_cast<unsigned long>(icon.Width()));
    m_icon.push_back(static_cast<unsigned long>(icon.Height()));
    for (int y = 0; y < icon.Height(); ++y) {
        for (int x = 0; x < icon.Width(); ++x) {
            const uint32_t px = icon.Row(y)[x] & 0x00FFFFFF;
            m_icon.push_back(px == 0x00FF00FF ? 0 : (0xFF000000UL | px));
        }
    }
    ApplyProperties();
}

std::vector<InputEvent> X11Host::Wait(std::optional<uint32_t> deadlineTick) {
    AwaitConnection();
    // Without a display nothing can be shown or asked: the program ends (with a failure).
    if (m_failed || X11ConnectionLost(m_display)) return {InputEvent{InputEvent::Kind::Lost}};
    std::vector<InputEvent> events;
    FlushRequests();
    // The socket is read only when it has something: while the stopwatches run, most wakes come
    // from the eventfd or the deadline. Events Xlib took in while it waited for a reply are
    // already queued, and are taken before the thread sleeps.
    Drain(events, ResponsesReadElsewhere());
    // An exposed part put again by the drain goes out at the next turn, before any sleep.
    const bool unsent = NextRequest(m_display) != m_flushedBefore;
    if (events.empty() && !unsent && !X11ConnectionLost(m_display)) {
        int timeout = -1;
        if (deadlineTick) {
            timeout = std::max(0, static_cast<int32_t>(*deadlineTick - GetTickCount()));
        }
        pollfd fds[2] = {{ConnectionNumber(m_display), POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
        if (poll(fds, 2, timeout) > 0) {
            if (fds[1].revents & POLLIN) {
                uint64_t count = 0;
                // Emptied before the flag is cleared: a wake after this read writes again.
                if (read(m_wakeFd, &count, sizeof count) < 0) count = 0;
                m_wakePending = false;
            }
            // A hang-up is read too, so that Xlib notices the lost connection.
            if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) Drain(events, true);
        }
    }
    if (X11QuitSignals::TakeQuitRequest()) events.push_back({InputEvent::Kind::Close});
    if (X11ConnectionLost(m_display)) events.push_back({InputEvent::Kind::Lost});
    return events;
}

void X11Host::FlushRequests() {
    // Only when a request was made since.
    if (NextRequest(m_display) == m_flushedBefore) return;
    SendX11Requests(m_display);
    m_flushedBefore = NextRequest(m_display);
}

bool X11Host::ResponsesReadElsewhere() const {
    // Xlib reads while it waits for a reply, libxcb while it writes: what they read is queued
    // below us, and the connection no longer looks readable.
    return X11BytesRead(m_display) != m_bytesReadSeen;
}

void X11Host::Drain(std::vector<InputEvent>& out, bool readSocket) {
    if (X11ConnectionLost(m_display)) return;
    // Exposed parts are put again from the kept image, once for the batch.
    RECT exposed{INT32_MAX, INT32_MAX, 0, 0};
    TakeQueued(out, exposed);
    // Without a read, only what is queued already: no system call. Xlib reads (and takes what
    // libxcb queued) only once its own queue is empty.
    if (readSocket && !X11ConnectionLost(m_display)) {
        XEventsQueued(m_display, QueuedAfterReading);
        m_bytesReadSeen = X11BytesRead(m_display);
        TakeQueued(out, exposed);
    }
    if (exposed.left < exposed.right && exposed.top < exposed.bottom && !m_fresh) {
        PutWindowRect(exposed.left, exposed.top, exposed.right - exposed.left,
                      exposed.bottom - exposed.top);
    }
}

void X11Host::TakeQueued(std::vector<InputEvent>& out, RECT& exposed) {
    while (!X11ConnectionLost(m_display) && XEventsQueued(m_display, QueuedAlready) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (m_inputMethod != nullptr && m_inputMethod->Filter(event)) continue;
        if (event.type == Expose && event.xexpose.window == m_window) {
            exposed.left = std::min<LONG>(exposed.left, event.xexpose.x);
            exposed.top = std::min<LONG>(exposed.top, event.xexpose.y);
            exposed.right = std::max<LONG>(exposed.right, event.xexpose.x + event.xexpose.width);
            exposed.bottom = std::max<LONG>(exposed.bottom, event.xexpose.y + event.xexpose.height);
            continue;
        }
        Translate(event, out);
    }
}

void X11Host::Translate(XEvent& event, std::vector<InputEvent>& out) {
    if (m_image != nullptr && m_image->TakeCompletion(event)) return;
    switch (event.type) {
        case DestroyNotify:
            if (event.xdestroywindow.window != m_window || m_lost) break;
            m_lost = true;
            m_image.reset();
            out.push_back({InputEvent::Kind::Lost});
            break;
        case ClientMessage:
            if (AnswerPing(m_display, m_root, *m_atoms, event.xclient)) break;
            if (event.xclient.message_type == m_atoms->wmProtocols &&
                static_cast<Atom>(event.xclient.data.l[0]) == m_atoms->wmDeleteWindow) {
                out.push_back({InputEvent::Kind::Close});
            }
            break;
        case ButtonPress:
            m_lastInputTime = event.xbutton.time;
            // X reports each notch of the wheel as a press of button 4 (up) or 5 (down).
            if (event.xbutton.button == Button4 || event.xbutton.button == Button5) {
                m_input.OnWheel(event.xbutton.button == Button4 ? 1 : -1, event.xbutton.x,
                                event.xbutton.y, m_zoom, out);
                break;
            }
            m_input.OnPointer(InputTracker::Pointer::Press, event.xbutton.button == Button1,
                              event.xbutton.x, event.xbutton.y, m_zoom, out);
            break;
        case MotionNotify:
            m_input.OnPointer(InputTracker::Pointer::Motion, true, event.xmotion.x, event.xmotion.y,
                              m_zoom, out);
            break;
        case ButtonRelease:
            m_input.OnPointer(InputTracker::Pointer::Release, event.xbutton.button == Button1,
                              event.xbutton.x, event.xbutton.y, m_zoom, out);
            break;
        case KeyPress:
        case KeyRelease: {
            m_lastInputTime = event.xkey.time;
            const bool down = event.type == KeyPress;
            const unsigned code = event.xkey.keycode & 0xFF;
            const bool repeat = down && m_keysDown.test(code);
            m_keysDown.set(code, down);
            const KeySym key = XLookupKeysym(&event.xkey, 0);
            if (IsRotateChord(key, event.xkey.state)) {
                m_input.OnRotateChord(down, repeat, out);
                break;
            }
            if (auto vk = VirtualKeyForKeysym(key)) {
                InputEvent input;
                input.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
                input.key = *vk;
                out.push_back(input);
            }
            if (down && m_inputMethod != nullptr) {
                for (wchar_t ch : TypedCharacters(m_inputMethod->Text(event.xkey))) {
                    InputEvent input;
                    input.kind = InputEvent::Kind::Char;
                    input.ch = ch;
                    out.push_back(input);
                }
            }
            break;
        }
        case FocusIn:
            // A grab's focus changes (a manager's key binding) are not the user's move.
            if (event.xfocus.mode == NotifyGrab || event.xfocus.mode == NotifyUngrab) break;
            m_focused = true;
            if (m_inputMethod != nullptr) m_inputMethod->Focused();
            if (m_attention) {
                m_attention = false;
                SetUrgency(m_display, m_root, m_window, *m_atoms, false);
            }
            break;
        case FocusOut:
            // Keys released elsewhere are never reported here.
            m_keysDown.reset();
            if (event.xfocus.mode == NotifyGrab || event.xfocus.mode == NotifyUngrab) break;
            if (event.xfocus.detail != NotifyInferior) m_focused = false;
            if (m_inputMethod != nullptr && !m_focused) m_inputMethod->Unfocused();
            break;
        case MappingNotify:
            // Another layout, or a key given another symbol: look keys up in the new map.
            XRefreshKeyboardMapping(&event.xmapping);
            break;
        case MapNotify:
            if (event.xmap.window == m_window) m_mapped = true;
            break;
        case UnmapNotify:
            // Minimised, or on another workspace.
            if (event.xunmap.window == m_window) m_mapped = false;
            break;
        case VisibilityNotify:
            if (event.xvisibility.window == m_window)
                m_covered = event.xvisibility.state == VisibilityFullyObscured;
            break;
        default:
            break;
    }
}

void X11Host::Wake() {
    // One wake in the descriptor is enough however many threads post.
    if (m_wakeFd < 0 || m_wakePending.exchange(true)) return;
    const uint64_t one = 1;
    if (write(m_wakeFd, &one, sizeof one) < 0) m_wakePending = false;
}

DesktopPlacement X11Host::Placement() {
    DesktopPlacement placement;
    placement.zoom = m_zoom;
    if (m_window == 0 || m_lost || X11ConnectionLost(m_display)) return placement;
    Window child = 0;
    XTranslateCoordinates(m_display, m_window, m_root, 0, 0, &placement.x, &placement.y, &child);
    return placement;
}

void X11Host::Raise() {
    if (m_window == 0 || m_lost || X11ConnectionLost(m_display)) return;
    if (WindowManagerRunning(m_display, m_root, *m_atoms)) {
        // The manager decides; it also brings the window back from the task bar.
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = m_window;
        event.xclient.message_type = m_atoms->netActiveWindow;
        event.xclient.format = 32;
        event.xclient.data.l[0] = 1;  // asked by an application
        event.xclient.data.l[1] = static_cast<long>(m_lastInputTime);
        XSendEvent(m_display, m_root, False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &event);
    } else {
        XMapRaised(m_display, m_window);
        XSetInputFocus(m_display, m_window, RevertToParent, CurrentTime);
    }
    FlushRequests();
}

bool X11Host::Seen() {
    return m_window != 0 && !m_lost && m_focused && m_mapped && !m_covered;
}

void X11Host::DemandAttention() {
    if (m_window == 0 || m_lost || X11ConnectionLost(m_display)) return;
    m_attention = true;
    SetUrgency(m_display, m_root, m_window, *m_atoms, true);
    FlushRequests();
}

void X11Host::ScreenResized(int width, int height) {
    if (m_window == 0 || m_lost || X11ConnectionLost(m_display)) return;
    m_width = width;
    m_height = height;
    // The rotated screen stays on the desktop: the window moves, and takes a smaller zoom when
    // the wanted one no longer fits.
    const DesktopRect usable = UsableArea(m_display, m_root, *m_atoms);
    const FrameBorders frame = FrameExtents(m_display, m_window, *m_atoms);
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(m_display, m_window, m_root, 0, 0, &x, &y, &child);
    const WindowFit fit = FitOnDesktop(usable, frame, x, y, width, height, m_wantedZoom);
    m_zoom = fit.zoom;
    const int w = width * m_zoom;
    const int h = height * m_zoom;
    SetFixedSize(m_display, m_window, w, h);
    // A move places the frame's corner (the window's gravity is north-west), the window's pixels
    // sit inside the frame.
    XMoveResizeWindow(m_display, m_window, fit.x - frame.left, fit.y - frame.top,
                      static_cast<unsigned>(w), static_cast<unsigned>(h));
    if (!MakeImage()) {
        std::fprintf(stderr, "vorlix: cannot make an image of %dx%d pixels\n", w, h);
        m_failed = true;
    }
}

void X11Host::WakeDisplay() {
    AwaitConnection();
    if (m_display != nullptr && !X11ConnectionLost(m_display)) WakeX11Display(m_display);
}

}  // namespace host
