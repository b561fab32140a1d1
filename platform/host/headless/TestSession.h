#pragma once
// Drives real screens from a test, as a user would: the program runs on a window thread of its
// own over a HeadlessHost, with a FakeClock installed for the whole session.
//
//   host::TestSession session([] { DialogBoxParam(nullptr, IDD_MAIN, nullptr, MainProc, 0); });
//   session.TapControl(session.ForegroundWindow(), IDC_START1);
//   session.Advance(1000);          // every timer due on the way fires, in order
//   bool running = session.RunOnWindowThread([] { return ...program state...; });
//   gdi::Surface shot = session.Capture();
//
// Rules of the road:
// - Every call returns when the window thread is idle again (blocked in the host's wait with
//   nothing queued and no timer due), so assertions see the settled result of an action.
// - Time moves only through Advance. Two taps at the same spot within 500 ms of session time
//   are a double tap; advance between taps that must stay single.
// - Windows and program state belong to the window thread: read them in RunOnWindowThread.
// - The session calls user::InitWindowSystem before the entry function and
//   user::ShutdownWindowSystem after it, and resets the shell hooks. One session at a time.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>

#include "platform/host/headless/HeadlessHost.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/Types.h"

namespace host {

// Facts about a window for assertions, read on the window thread (inside RunOnWindowThread).
std::wstring WindowClass(HWND wnd);
// Part of the window waits to be painted.
bool WindowAwaitsPaint(HWND wnd);
// The bounds of what waits to be painted (client pixels); empty when nothing does.
RECT WindowUpdateBounds(HWND wnd);

class TestSession {
  public:
    struct Options {
        int screenWidth = 240;
        int screenHeight = 320;
        int64_t utcMs = 1798761600000;  // 2027-01-01 00:00 UTC
        uint32_t tick = 1000;
        int64_t localOffsetSeconds = 0;
    };

    // Starts the window thread and runs `entry` on it (a plain message loop until WM_QUIT when
    // empty); returns once it is idle.
    explicit TestSession(std::function<void()> entry = {});
    TestSession(std::function<void()> entry, Options options);
    ~TestSession();
    TestSession(const TestSession&) = delete;
    TestSession& operator=(const TestSession&) = delete;

    // Input (screen pixels, virtual keys).
    void Tap(int x, int y);  // down and up at one point
    void Down(int x, int y);
    void Move(int x, int y);
    void Up(int x, int y);
    void Key(unsigned vk);  // down and up
    void KeyDown(unsigned vk);
    void KeyUp(unsigned vk);
    void Type(const std::wstring& text);  // one character event each
    void Close();                         // the host window's close button
    void Send(std::vector<InputEvent> events);

    // Moves the fake clock by `ms`, stopping at each timer deadline on the way so that every
    // timer fires as it would in real time; returns idle at the target time.
    void Advance(uint32_t ms);
    void WaitIdle();

    // Runs `fn` on the window thread while it is idle and returns its result. Once the window
    // thread has ended, `fn` is not run and a value-initialised result comes back.
    template <typename Fn>
    auto RunOnWindowThread(Fn fn) -> std::invoke_result_t<Fn> {
        using Result = std::invoke_result_t<Fn>;
        if constexpr (std::is_void_v<Result>) {
            m_host.RunOnWindowThread(std::function<void()>(fn));
            WaitIdle();
        } else {
            Result result{};
            m_host.RunOnWindowThread([&] { result = fn(); });
            WaitIdle();
            return result;
        }
    }

    // The screen as last presented.
    gdi::Surface Capture();

    // Finding windows.
    HWND ForegroundWindow();
    HWND FindWindowByTitle(const std::wstring& title);  // a visible top-level window
    HWND DialogItem(HWND dialog, int id);
    RECT ScreenRectOf(HWND wnd);
    std::optional<POINT> ControlCenter(HWND dialog, int id);  // screen pixels
    // Taps the centre of a dialog's control; false when the control does not exist.
    bool TapControl(HWND dialog, int id);
    bool TapWindow(HWND wnd);

    // Ends the window thread: WM_QUIT ends every modal loop and then the entry function.
    void Stop();
    bool Running();

    kernel::FakeClock& Clock() { return m_clock; }
    HeadlessHost& Host() { return m_host; }

  private:
    kernel::FakeClock m_clock;
    HeadlessHost m_host;
    std::thread m_thread;
};

}  // namespace host
