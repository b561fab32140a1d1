#pragma once
// The desktop host: an SDL window that shows the device screen at an integer zoom and nothing
// else. Screen pixel (x, y) is window pixel (zoom * x, zoom * y); the mouse's first button is the
// stylus.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/Host.h"
#include "platform/host/InputTracker.h"
#include "platform/host/sdl/SdlLibrary.h"

namespace host {

class SdlHost : public Host {
  public:
    // Loads SDL and starts its video on a helper thread, so that both overlap the program's own
    // start-up; the first call that needs it waits for it. `outputScale`: the Wayland output's
    // scale, 0 when unknown.
    explicit SdlHost(int outputScale = 0);
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    int Zoom() const { return m_zoom; }
    SDL_Window* Window() const { return m_window; }

    void Present(const gdi::Surface& screen, const gdi::Region& dirty) override;
    void SetTitle(const std::wstring& title) override;
    std::vector<InputEvent> Wait(std::optional<uint32_t> deadlineTick) override;
    void Wake() override;
    void Raise() override;
    bool Seen() override;
    void DemandAttention() override;
    void ScreenResized(int width, int height) override;
    void WakeDisplay() override;
    void SetIcon(const gdi::Surface& icon) override;
    bool Failed() override;
    // Waits for SDL's video to start.
    bool StartFailed() override { return !Ready(); }
    DesktopPlacement Placement() override;

  private:
    bool Ready();
    // The window is made at the first frame, when the screen's size is known.
    bool EnsureWindow(int width, int height);
    void Translate(const SDL_Event& event, std::vector<InputEvent>& out);
    void ApplyIcon();
    // Draws `dirty` of `screen` into the window surface, or all of it when the surface is new.
    void Draw(const gdi::Surface& screen, const gdi::Region& dirty);
    // Waits for the X connection or a wake, then takes the first SDL event if there is one.
    int WaitOnX11(std::optional<uint32_t> deadlineTick, SDL_Event* event);

    std::thread m_start;
    std::mutex m_readyLock;
    bool m_ready = false;      // under m_readyLock
    bool m_earlyWake = false;  // Wake() came while SDL was not up; under m_readyLock
    bool m_ok = false;
    bool m_wayland = false;         // SDL's video runs on Wayland (set with m_ok)
    const SdlApi* m_sdl = nullptr;  // set with m_ok, before m_ready
    SDL_Window* m_window = nullptr;
    bool m_lost = false;      // another client destroyed the window
    bool m_noWindow = false;  // the window could not be made
    int m_zoom = 0;
    int m_outputScale = 0;
    int m_wantedZoom = 0;  // VORLIX_ZOOM or the first choice; a rotation may need less
    int m_width = 0;
    int m_height = 0;
    Uint32 m_wakeEvent = 0;
    std::atomic<bool> m_wakePending{false};
    // On X11 a wake is a write to this eventfd, which the window thread polls beside the X
    // connection: SDL's own wake-up is an event sent through the X server, a round trip for
    // every post of a worker thread.
    int m_wakeFd = -1;
    std::atomic<int> m_x11Fd{-1};  // set by the window thread once the window is on X11
    InputTracker m_input;
    std::string m_title = "Vorlix";
    std::vector<uint32_t> m_icon;  // ARGB, m_iconSize square
    int m_iconWidth = 0;
    int m_iconHeight = 0;
    const gdi::Surface* m_screen = nullptr;  // the screen of the last Present
    SDL_Surface* m_drawnInto = nullptr;      // the window surface that holds the whole screen
    int m_drawnWidth = 0;                    // and its size, since SDL may reuse the address
    int m_drawnHeight = 0;
};

}  // namespace host
