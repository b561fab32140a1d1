#include "platform/host/sdl/SdlHost.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/host/DesktopScale.h"
#include "platform/host/WindowFit.h"
#include "platform/host/sdl/SdlDisplayWake.h"
#include "platform/host/sdl/SdlKeys.h"
#include "platform/host/sdl/SdlX11Watch.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/Utf8.h"

namespace host {
namespace {

// Our pixels are 0x00RRGGBB; these window formats take them as they are.
bool SameLayout(const SDL_PixelFormat* format) {
    return format->BytesPerPixel == 4 && format->Rmask == 0x00FF0000 &&
           format->Gmask == 0x0000FF00 && format->Bmask == 0x000000FF;
}

void ScaleRect(const SdlApi& sdl, const gdi::Surface& screen, const SDL_Rect& rc, int zoom,
               SDL_Surface* target) {
    auto* base = static_cast<uint8_t*>(target->pixels);
    const bool direct = SameLayout(target->format);
    for (int y = rc.y; y < rc.y + rc.h; ++y) {
        const uint32_t* src = screen.Row(y);
        auto* first =
            reinterpret_cast<uint32_t*>(base + static_cast<size_t>(y * zoom) * target->pitch);
        uint32_t* out = first + static_cast<size_t>(rc.x) * zoom;
        for (int x = rc.x; x < rc.x + rc.w; ++x) {
            uint32_t px = src[x];
            if (!direct) px = sdl.SDL_MapRGB(target->format, px >> 16, (px >> 8) & 0xFF, px & 0xFF);
            for (int i = 0; i < zoom; ++i) *out++ = px;
        }
        // The other rows of the zoomed pixel repeat the first.
        const size_t bytes = static_cast<size_t>(rc.w) * zoom * 4;
        const auto* from =
            reinterpret_cast<const uint8_t*>(first + static_cast<size_t>(rc.x) * zoom);
        for (int i = 1; i < zoom; ++i) {
            std::memcpy(base + static_cast<size_t>(y * zoom + i) * target->pitch + rc.x * zoom * 4,
                        from, bytes);
        }
    }
}

// Benchmarks measure start-up up to the first frame that reached the window. The wall clock is
// on purpose: the measuring script compares it with its own wall clock taken before exec.
void TraceFirstFrameOnce() {
    static const bool wanted = [] {
        const char* value = std::getenv("VORLIX_TRACE_FIRST_FRAME");
        return value != nullptr && std::strcmp(value, "1") == 0;
    }();
    static bool done = false;
    if (!wanted || done) return;
    done = true;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::fprintf(stderr, "first-frame %lld\n",
                 static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stderr);
}

}  // namespace

SdlHost::SdlHost(int outputScale) : m_outputScale(outputScale) {
    m_wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    m_start = std::thread([this] {
        // Loading SDL is part of its start; without it there is no display to show the window on.
        const SdlApi* sdl = Sdl();
        bool ok = sdl != nullptr;
        if (ok) {
            // A timekeeper left open must not keep the desktop from blanking; WakeDisplay undoes
            // a blank.
            sdl->SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
            ok = sdl->SDL_Init(SDL_INIT_VIDEO) == 0;
        }
        const char* driver = ok ? sdl->SDL_GetCurrentVideoDriver() : nullptr;
        // On X11 the window surface is in shared memory: a GPU texture would cost a GL context
        // (tens of MB and a hundred milliseconds) for a 240 x 320 picture. Wayland has no such
        // surface; there SDL's texture is the only way to the screen. (The hint is read when the
        // first window surface is made.)
        if (driver != nullptr && std::strcmp(driver, "x11") == 0) {
            sdl->SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
        // SDL falls back to drivers that show nothing (offscreen, dummy); a program that runs
        // invisibly only blocks the next start, so they count as no display.
        if (ok && (driver == nullptr ||
                   (std::strcmp(driver, "x11") != 0 && std::strcmp(driver, "wayland") != 0))) {
            sdl->SDL_QuitSubSystem(SDL_INIT_VIDEO);
            ok = false;
        }
        if (!ok) {
            const char* x11 = std::getenv("DISPLAY");
            const char* wayland = std::getenv("WAYLAND_DISPLAY");
            std::fprintf(stderr,
                         "vorlix: cannot open the display (DISPLAY=%s, WAYLAND_DISPLAY=%s)\n",
                         x11 ? x11 : "", wayland ? wayland : "");
        }
        const Uint32 wakeEvent = ok ? sdl->SDL_RegisterEvents(1) : 0;
        // SDL keeps per-thread data (its error text) that only it can free.
        if (sdl != nullptr) sdl->SDL_TLSCleanup();
        std::lock_guard lock(m_readyLock);
        m_wayland = ok && std::strcmp(driver, "wayland") == 0;
        m_sdl = ok ? sdl : nullptr;
        m_ok = ok;
        m_wakeEvent = wakeEvent;
        m_ready = true;
    });
}

SdlHost::~SdlHost() {
    const bool ready = Ready();
    if (m_wakeFd >= 0) close(m_wakeFd);
    if (!ready) return;
    // Whoever could wake this host has stopped (InstallHost(nullptr) came first). SDL wakes its
    // own wait by sending an event to the window on a second X connection, and such a wake-up may
    // reach the server after the window is gone; closing that connection would read the error
    // and Xlib's default handler, which SDL puts back when its video ends, would end the process
    // with status 1. So the window goes and the video stays: the process's end closes both
    // connections. On Wayland the window stays too: destroying it unloads the GL libraries of
    // its texture, whose allocations could no longer be told from ours; the compositor takes the
    // window away when the connection closes.
    if (m_window != nullptr && !m_lost && !m_wayland) m_sdl->SDL_DestroyWindow(m_window);
}

bool SdlHost::Failed() {
    return !Ready() || m_noWindow;
}

bool SdlHost::Ready() {
    if (m_start.joinable()) m_start.join();
    return m_ok;
}

bool SdlHost::EnsureWindow(int width, int height) {
    if (!Ready() || m_noWindow) return false;
    if (m_window != nullptr) return true;
    SDL_Rect usable{0, 0, 0, 0};
    m_sdl->SDL_GetDisplayUsableBounds(0, &usable);
    double scale = DesktopScale(EnvironmentScaleHints(0, m_outputScale));
    // On Wayland the window is not a high-DPI one: SDL's sizes are the desktop's own units, and
    // the compositor enlarges it by its output's scale itself. Only what is asked beyond that
    // (GDK_SCALE on a scale-1 output) is the zoom's.
    if (m_wayland && m_outputScale > 0) scale /= m_outputScale;
    const ZoomChoice zoom = ChooseZoom(std::getenv("VORLIX_ZOOM"), scale, usable.h, height);
    if (!zoom.complaint.empty()) std::fprintf(stderr, "vorlix: %s\n", zoom.complaint.c_str());
    m_wantedZoom = zoom.zoom;
    // A zoom asked for that the desktop cannot hold is lowered until the screen fits.
    m_zoom = FitOnDesktop({usable.x, usable.y, usable.w, usable.h}, {}, usable.x, usable.y, width,
                          height, m_wantedZoom)
                 .zoom;
    m_width = width;
    m_height = height;
    m_window =
        m_sdl->SDL_CreateWindow(m_title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                width * m_zoom, height * m_zoom, SDL_WINDOW_SHOWN);
    if (m_window == nullptr) {
        std::fprintf(stderr, "vorlix: cannot create the window: %s\n", m_sdl->SDL_GetError());
        m_noWindow = true;
        return false;
    }
    // On Wayland the surface is a texture of a GL context; without one nothing could be shown, and
    // a program that runs invisibly only blocks the next start.
    if (m_sdl->SDL_GetWindowSurface(m_window) == nullptr) {
        std::fprintf(stderr, "vorlix: cannot draw into the window: %s\n", m_sdl->SDL_GetError());
        m_noWindow = true;
        return false;
    }
    WatchX11Window(*m_sdl, m_window);
    if (m_wakeFd >= 0) m_x11Fd = X11ConnectionFd(*m_sdl, m_window);
    ApplyIcon();
    return true;
}

void SdlHost::SetIcon(const gdi::Surface& icon) {
    m_iconWidth = icon.Width();
    m_iconHeight = icon.Height();
    m_icon.clear();
    for (int y = 0; y < m_iconHeight; ++y) {
        for (int x = 0; x < m_iconWidth; ++x) {
            const uint32_t px = icon.Row(y)[x] & 0x00FFFFFF;
            m_icon.push_back(px == 0x00FF00FF ? 0 : (0xFF000000 | px));
        }
    }
    ApplyIcon();
}

void SdlHost::ApplyIcon() {
    if (m_window == nullptr || m_icon.empty()) return;
    SDL_Surface* icon = m_sdl->SDL_CreateRGBSurfaceWithFormatFrom(
        m_icon.data(), m_iconWidth, m_iconHeight, 32, m_iconWidth * 4, SDL_PIXELFORMAT_ARGB8888);
    if (icon == nullptr) return;
    m_sdl->SDL_SetWindowIcon(m_window, icon);
    m_sdl->SDL_FreeSurface(icon);
}

void SdlHost::Present(const gdi::Surface& screen, const gdi::Region& dirty) {
    if (m_lost || !EnsureWindow(screen.Width(), screen.Height())) return;
    if (screen.Width() != m_width || screen.Height() != m_height) {
        ScreenResized(screen.Width(), screen.Height());
    }
    m_screen = &screen;
    Draw(screen, dirty);
}

void SdlHost::Draw(const gdi::Surface& screen, const gdi::Region& dirty) {
    SDL_Surface* target = m_sdl->SDL_GetWindowSurface(m_window);
    if (target == nullptr || target->format->BytesPerPixel != 4) return;
    const SDL_Rect bounds{0, 0, std::min(m_width, target->w / m_zoom),
                          std::min(m_height, target->h / m_zoom)};
    // A new window surface (after a resize) starts blank: it gets the whole screen.
    const bool fresh =
        target != m_drawnInto || target->w != m_drawnWidth || target->h != m_drawnHeight;
    std::vector<SDL_Rect> updated;
    if (SDL_MUSTLOCK(target)) m_sdl->SDL_LockSurface(target);
    auto draw = [&](const SDL_Rect& want) {
        SDL_Rect rc;
        if (!m_sdl->SDL_IntersectRect(&want, &bounds, &rc)) return;
        ScaleRect(*m_sdl, screen, rc, m_zoom, target);
        updated.push_back({rc.x * m_zoom, rc.y * m_zoom, rc.w * m_zoom, rc.h * m_zoom});
    };
    if (fresh) {
        draw(bounds);
    } else {
        for (const RECT& r : dirty.Rects())
            draw({r.left, r.top, r.right - r.left, r.bottom - r.top});
    }
    if (SDL_MUSTLOCK(target)) m_sdl->SDL_UnlockSurface(target);
    m_drawnInto = target;
    m_drawnWidth = target->w;
    m_drawnHeight = target->h;
    if (!updated.empty()) {
        m_sdl->SDL_UpdateWindowSurfaceRects(m_window, updated.data(),
                                            static_cast<int>(updated.size()));
        TraceFirstFrameOnce();
    }
}

void SdlHost::SetTitle(const std::wstring& title) {
    m_title = kernel::WideToUtf8(title);
    if (m_window != nullptr) m_sdl->SDL_SetWindowTitle(m_window, m_title.c_str());
}

std::vector<InputEvent> SdlHost::Wait(std::optional<uint32_t> deadlineTick) {
    std::vector<InputEvent> events;
    // Without a display nothing can be shown or asked: the program ends (with a failure).
    if (Failed()) return {InputEvent{InputEvent::Kind::Lost}};
    bool woken = false;
    {
        std::lock_guard lock(m_readyLock);
        woken = std::exchange(m_earlyWake, false);
    }
    SDL_Event event;
    int got = 0;
    if (woken) {
        got = m_sdl->SDL_PollEvent(&event);
    } else if (m_x11Fd >= 0) {
        got = WaitOnX11(deadlineTick, &event);
    } else if (!deadlineTick) {
        got = m_sdl->SDL_WaitEvent(&event);
    } else {
        const auto left = static_cast<int32_t>(*deadlineTick - GetTickCount());
        got = left > 0 ? m_sdl->SDL_WaitEventTimeout(&event, left) : m_sdl->SDL_PollEvent(&event);
    }
    while (got) {
        Translate(event, events);
        got = m_sdl->SDL_PollEvent(&event);
    }
    return events;
}

int SdlHost::WaitOnX11(std::optional<uint32_t> deadlineTick, SDL_Event* event) {
    // Reading SDL's queue also reads what Xlib holds already and flushes what it has to send, so
    // the connection is quiet when the poll starts.
    if (m_sdl->SDL_PollEvent(event)) return 1;
    int timeout = -1;
    if (deadlineTick) {
        timeout = std::max(0, static_cast<int32_t>(*deadlineTick - GetTickCount()));
    }
    pollfd fds[2] = {{m_x11Fd, POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
    if (poll(fds, 2, timeout) > 0 && (fds[1].revents & POLLIN)) {
        uint64_t count = 0;
        // Emptied before the flag is cleared: a wake after this read writes again.
        if (read(m_wakeFd, &count, sizeof count) < 0) count = 0;
        m_wakePending = false;
    }
    return m_sdl->SDL_PollEvent(event);
}

void SdlHost::Wake() {
    {
        std::lock_guard lock(m_readyLock);
        if (!m_ready || !m_ok) {
            m_earlyWake = true;
            return;
        }
    }
    // One wake event in the queue is enough however many threads post.
    if (!m_ok || m_wakePending.exchange(true)) return;
    if (m_x11Fd >= 0) {
        const uint64_t one = 1;
        if (write(m_wakeFd, &one, sizeof one) < 0) m_wakePending = false;
        return;
    }
    SDL_Event event{};
    event.type = m_wakeEvent;
    if (m_sdl->SDL_PushEvent(&event) != 1) m_wakePending = false;
}

void SdlHost::Raise() {
    if (m_window == nullptr) return;
    if (m_sdl->SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED)
        m_sdl->SDL_RestoreWindow(m_window);
    m_sdl->SDL_RaiseWindow(m_window);
}

// SDL does not tell whether other windows cover ours.
bool SdlHost::Seen() {
    if (m_window == nullptr || m_lost) return false;
    const Uint32 flags = m_sdl->SDL_GetWindowFlags(m_window);
    return (flags & SDL_WINDOW_INPUT_FOCUS) &&
           !(flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN));
}

void SdlHost::DemandAttention() {
    if (m_window != nullptr && !m_lost) m_sdl->SDL_FlashWindow(m_window, SDL_FLASH_UNTIL_FOCUSED);
}

void SdlHost::ScreenResized(int width, int height) {
    if (m_window == nullptr || m_lost) return;
    m_width = width;
    m_height = height;
    // The rotated screen stays on the desktop: the window moves, and takes a smaller zoom when
    // the wanted one no longer fits.
    const int display = std::max(0, m_sdl->SDL_GetWindowDisplayIndex(m_window));
    SDL_Rect usable{0, 0, 0, 0};
    m_sdl->SDL_GetDisplayUsableBounds(display, &usable);
    FrameBorders frame;
    m_sdl->SDL_GetWindowBordersSize(m_window, &frame.top, &frame.left, &frame.bottom, &frame.right);
    int x = 0;
    int y = 0;
    m_sdl->SDL_GetWindowPosition(m_window, &x, &y);
    const WindowFit fit = FitOnDesktop({usable.x, usable.y, usable.w, usable.h}, frame, x, y, width,
                                       height, m_wantedZoom);
    m_zoom = fit.zoom;
    m_sdl->SDL_SetWindowSize(m_window, width * m_zoom, height * m_zoom);
    m_sdl->SDL_SetWindowPosition(m_window, fit.x, fit.y);
}

DesktopPlacement SdlHost::Placement() {
    DesktopPlacement placement;
    placement.zoom = std::max(1, m_zoom);
    if (m_window != nullptr) m_sdl->SDL_GetWindowPosition(m_window, &placement.x, &placement.y);
    return placement;
}

void SdlHost::WakeDisplay() {
    if (m_window != nullptr) WakeDesktopDisplay(*m_sdl, m_window);
}

void SdlHost::Translate(const SDL_Event& event, std::vector<InputEvent>& out) {
    if (event.type == m_wakeEvent) {
        m_wakePending = false;
        return;
    }
    if (IsX11WindowDestroyed(event)) {
        m_lost = true;
        out.push_back({InputEvent::Kind::Lost});
        return;
    }
    switch (event.type) {
        case SDL_QUIT:
            out.push_back({InputEvent::Kind::Close});
            break;
        case SDL_MOUSEBUTTONDOWN:
            m_input.OnPointer(InputTracker::Pointer::Press, event.button.button == SDL_BUTTON_LEFT,
                              event.button.x, event.button.y, m_zoom, out);
            break;
        case SDL_MOUSEMOTION:
            m_input.OnPointer(InputTracker::Pointer::Motion, true, event.motion.x, event.motion.y,
                              m_zoom, out);
            break;
        case SDL_MOUSEBUTTONUP:
            m_input.OnPointer(InputTracker::Pointer::Release,
                              event.button.button == SDL_BUTTON_LEFT, event.button.x,
                              event.button.y, m_zoom, out);
            break;
        case SDL_MOUSEWHEEL: {
            const int notches =
                event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            m_input.OnWheel(notches, event.wheel.mouseX, event.wheel.mouseY, m_zoom, out);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keysym& key = event.key.keysym;
            if (IsRotateChord(key.sym, key.mod)) {
                m_input.OnRotateChord(event.type == SDL_KEYDOWN, event.key.repeat != 0, out);
                break;
            }
            if (auto vk = VirtualKeyFor(key.sym)) {
                InputEvent input;
                input.kind =
                    event.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
                input.key = *vk;
                out.push_back(input);
            }
            break;
        }
        case SDL_TEXTINPUT:
            for (wchar_t ch : kernel::Utf8ToWide(event.text.text)) {
                InputEvent input;
                input.kind = InputEvent::Kind::Char;
                input.ch = ch;
                out.push_back(input);
            }
            break;
        case SDL_WINDOWEVENT:
            // On Wayland the frame libdecor draws around the window (its title bar, active or
            // not) is a set of surfaces that show only with the window's next commit; SDL has
            // redrawn them by the time it tells of a change of focus or of being shown.
            if (m_wayland && !m_lost && m_drawnInto != nullptr &&
                (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                 event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                 event.window.event == SDL_WINDOWEVENT_SHOWN)) {
                m_sdl->SDL_UpdateWindowSurface(m_window);
                break;
            }
            // The window surface keeps the last frame; the window system has nothing new to draw.
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED && !m_lost) {
                SDL_Surface* target = m_sdl->SDL_GetWindowSurface(m_window);
                if (m_screen != nullptr && target != nullptr &&
                    (target != m_drawnInto || target->w != m_drawnWidth ||
                     target->h != m_drawnHeight)) {
                    Draw(*m_screen, gdi::Region());
                } else {
                    m_sdl->SDL_UpdateWindowSurface(m_window);
                }
            }
            break;
        default:
            break;
    }
}

}  // namespace host
