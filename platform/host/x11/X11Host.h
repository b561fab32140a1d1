#pragma once
// The X11 desktop host: a window of its own on libX11 that shows the device screen at an integer
// zoom through shared memory (MIT-SHM), and nothing else. Screen pixel (x, y) is window pixel
// (zoom * x, zoom * y); the mouse's first button is the stylus. The connection is opened on a
// thread of its own while the program builds its first screen; after that Xlib is used from the
// window thread only. Wake() writes an eventfd that the window thread polls beside the
// connection.
#include <atomic>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/Host.h"
#include "platform/host/InputTracker.h"
#include "platform/host/x11/X11Pixels.h"

// Xlib's types without its macros in every file that sees the host.
struct _XDisplay;
struct _XGC;
union _XEvent;

namespace host {

class X11Image;
class X11InputMethod;
class X11QuitSignals;
struct X11Atoms;

class X11Host : public Host {
  public:
    // Opens the display named by DISPLAY; Failed() says whether that worked.
    X11Host();
    ~X11Host() override;
    X11Host(const X11Host&) = delete;
    X11Host& operator=(const X11Host&) = delete;

    void Present(const gdi::Surface& screen, const gdi::Region& dirty) override;
    void SetTitle(const std::wstring& title) override;
    std::vector<InputEvent> Wait(std::optional<uint32_t> deadlineTick) override;
    void Wake() override;
    void Raise() override;
    void ScreenResized(int width, int height) override;
    void WakeDisplay() override;
    void SetIcon(const gdi::Surface& icon) override;
    bool Failed() override;
    DesktopPlacement Placement() override;
    bool Seen() override;
    void DemandAttention() override;

    // For tests: the window (0 before the first frame), its zoom, and how it is drawn.
    unsigned long WindowId() const { return m_window; }
    int Zoom() const { return m_zoom; }
    bool SharedMemory() const;

  private:
    // The connection thread's work: the display, its visual and the atoms; m_failed on failure.
    void Connect();
    // Every call that asks the server begins here: what Connect set is the caller's from then on.
    void AwaitConnection();
    bool EnsureWindow(int width, int height);
    bool MakeImage();
    // Puts window pixels of the kept image on the window.
    void PutWindowRect(int x, int y, int width, int height);
    // Takes every event Xlib holds or can read without waiting.
    void Drain(std::vector<InputEvent>& out, bool readSocket);
    // Takes the events Xlib holds; the window's exposed parts are added to `exposed`.
    void TakeQueued(std::vector<InputEvent>& out, RECT& exposed);
    bool ResponsesReadElsewhere() const;
    void FlushRequests();
    void Translate(_XEvent& event, std::vector<InputEvent>& out);
    void ApplyProperties();

    _XDisplay* m_display = nullptr;
    unsigned long m_root = 0;
    void* m_visual = nullptr;  // Visual*
    int m_depth = 0;
    unsigned long m_colormap = 0;
    bool m_ownColormap = false;
    PixelLayout m_layout;
    std::unique_ptr<X11Atoms> m_atoms;
    bool m_sharedAllowed = true;

    unsigned long m_window = 0;
    _XGC* m_gc = nullptr;
    std::unique_ptr<X11Image> m_image;
    std::unique_ptr<X11InputMethod> m_inputMethod;  // with the window
    bool m_fresh = true;                // the image is blank: the next frame draws the whole screen
    uint64_t m_bytesReadSeen = 0;       // X11BytesRead after our last read
    unsigned long m_flushedBefore = 0;  // NextRequest after our last flush

    int m_wakeFd = -1;
    std::unique_ptr<X11QuitSignals> m_quitSignals;  // after m_wakeFd, gone before it closes
    std::atomic<bool> m_wakePending{false};

    bool m_failed = false;  // no display, no usable visual, or no window
    bool m_lost = false;    // another client destroyed the window
    int m_zoom = 1;
    int m_wantedZoom = 1;  // VORLIX_ZOOM or the first choice; a rotation may need less
    int m_width = 0;
    int m_height = 0;
    InputTracker m_input;
    std::bitset<256> m_keysDown;  // by key code: a press of a key already down is a repeat
    unsigned long m_lastInputTime = 0;
    // What the desktop shows of the window.
    bool m_focused = false;
    bool m_mapped = false;
    bool m_covered = false;
    bool m_attention = false;  // the urgency is set
    std::wstring m_title = L"Vorlix";
    std::vector<unsigned long> m_icon;  // _NET_WM_ICON: width, height, ARGB pixels
    std::thread m_connecting;           // runs Connect(); joined before the first use
};

}  // namespace host
