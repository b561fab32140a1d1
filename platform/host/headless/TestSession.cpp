/*
 * Runs a program on its own window thread and drives it step by step from a test. The constructor
 * installs the clock and host, starts the thread and waits for it to settle. Input goes through
 * Send, which queues a batch and waits until it is handled; queries run as tasks on the window
 * thread. Advance alternates between moving the clock and letting both workers and the window
 * thread settle. The destructor stops the thread before uninstalling what it uses.
 */
#include "platform/host/headless/TestSession.h"

#include "platform/kernel/WaitHub.h"

#include "platform/user/Screen.h"
#include "platform/user/ShellHooks.h"
#include "platform/user/User.h"
#include "platform/user/WindowTable.h"

namespace host {
namespace {

using Kind = InputEvent::Kind;

void RunMessageLoop() {
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

InputEvent Stylus(Kind kind, int x, int y) {
    InputEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    return e;
}

InputEvent KeyEvent(Kind kind, unsigned vk) {
    InputEvent e;
    e.kind = kind;
    e.key = vk;
    return e;
}

}  // namespace

std::wstring WindowClass(HWND wnd) {
    const user::detail::Window* w = user::detail::Find(wnd);
    return w ? w->className : std::wstring();
}

bool WindowAwaitsPaint(HWND wnd) {
    const user::detail::Window* w = user::detail::Find(wnd);
    return w && !w->update.Empty();
}

RECT WindowUpdateBounds(HWND wnd) {
    const user::detail::Window* w = user::detail::Find(wnd);
    return w ? w->update.Bounds() : RECT{};
}

TestSession::TestSession(std::function<void()> entry) : TestSession(std::move(entry), Options{}) {}

TestSession::TestSession(std::function<void()> entry, Options options)
    : m_clock(options.utcMs, options.tick, options.localOffsetSeconds) {
    // Both are installed before the thread starts, since the window system and `entry` run on top
    // of them.
    kernel::InstallClock(&m_clock);
    InstallHost(&m_host);
    if (!entry) entry = RunMessageLoop;
    // `entry` and `options` are captured by value because the constructor's own copies may be gone
    // while the thread still runs.
    m_thread = std::thread([this, entry = std::move(entry), options] {
        user::InitWindowSystem();
        user::SetScreenSize(options.screenWidth, options.screenHeight);
        entry();
        user::ShutdownWindowSystem();
        user::Hooks() = user::ShellHooks{};
        // Comes last, so whoever sees Ended() knows the window system is already shut down and the
        // hooks are reset.
        m_host.WindowThreadEnded();
    });
    WaitIdle();
}

TestSession::~TestSession() {
    Stop();
    InstallHost(nullptr);
    kernel::InstallClock(nullptr);
}

void TestSession::Send(std::vector<InputEvent> events) {
    m_host.PushInput(std::move(events));
    WaitIdle();
}

void TestSession::Tap(int x, int y) {
    // Both events go in one batch, so the session does not settle between down and up.
    Send({Stylus(Kind::StylusDown, x, y), Stylus(Kind::StylusUp, x, y)});
}
void TestSession::Down(int x, int y) {
    Send({Stylus(Kind::StylusDown, x, y)});
}
void TestSession::Move(int x, int y) {
    Send({Stylus(Kind::StylusMove, x, y)});
}
void TestSession::Up(int x, int y) {
    Send({Stylus(Kind::StylusUp, x, y)});
}
void TestSession::Key(unsigned vk) {
    Send({KeyEvent(Kind::KeyDown, vk), KeyEvent(Kind::KeyUp, vk)});
}
void TestSession::KeyDown(unsigned vk) {
    Send({KeyEvent(Kind::KeyDown, vk)});
}
void TestSession::KeyUp(unsigned vk) {
    Send({KeyEvent(Kind::KeyUp, vk)});
}

void TestSession::Type(const std::wstring& text) {
    std::vector<InputEvent> events;
    for (wchar_t ch : text) {
        InputEvent e;
        e.kind = Kind::Char;
        e.ch = ch;
        events.push_back(e);
    }
    Send(std::move(events));
}

void TestSession::Close() {
    InputEvent e;
    e.kind = Kind::Close;
    Send({e});
}

// Steps from deadline to deadline: with one due in 400 ms, Advance(1000) moves 400, lets it be
// handled, then looks for deadlines again before spending the other 600. It stops early if the
// window thread ends.
void TestSession::Advance(uint32_t ms) {
    WaitIdle();
    uint32_t remaining = ms;
    while (remaining > 0 && !m_host.Ended()) {
        // A worker started since the last step has begun its first wait, so its deadline counts.
        kernel::detail::AwaitTimedWaitsSettled();
        uint32_t step = remaining;
        auto stopAt = [&](uint32_t deadline) {
            auto until = static_cast<int32_t>(deadline - m_clock.TickCount());
            // A deadline already due is ignored, which keeps `step` above zero and the loop moving
            // forward. The signed difference also copes with a wrapped tick count.
            if (until > 0 && static_cast<uint32_t>(until) < step)
                step = static_cast<uint32_t>(until);
        };
        if (auto deadline = m_host.WaitingDeadline()) stopAt(*deadline);
        // Worker threads' timed waits (the clock thread's second) end on the way too.
        if (uint32_t worker = 0; kernel::detail::NextTimedDeadline(&worker)) stopAt(worker);
        m_clock.Advance(step);
        remaining -= step;
        // What the workers post on their time-outs is queued before the window thread settles.
        kernel::detail::AwaitTimedWaitsSettled();
        m_host.ClockMoved();
        WaitIdle();
    }
}

void TestSession::WaitIdle() {
    m_host.WaitIdle();
}

gdi::Surface TestSession::Capture() {
    // Flushing on the window thread brings pending drawing to the host before the presented
    // surface is copied.
    RunOnWindowThread([] { user::FlushScreen(); });
    return m_host.Presented();
}

HWND TestSession::ForegroundWindow() {
    return RunOnWindowThread([] { return GetForegroundWindow(); });
}

HWND TestSession::FindWindowByTitle(const std::wstring& title) {
    // Capturing `title` by reference is fine here, because the call does not return until the task
    // has run or been dropped.
    return RunOnWindowThread([&]() -> HWND {
        auto windows = user::TopLevelWindows();
        // Searches from the back of the list, so of several visible windows with the same title
        // the last listed is returned.
        for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
            wchar_t text[256] = {};
            GetWindowText(*it, text, 256);
            if (IsWindowVisible(*it) && title == text) return *it;
        }
        return nullptr;
    });
}

HWND TestSession::DialogItem(HWND dialog, int id) {
    return RunOnWindowThread([=] { return GetDlgItem(dialog, id); });
}

RECT TestSession::ScreenRectOf(HWND wnd) {
    return RunOnWindowThread([=] {
        RECT rc{};
        GetWindowRect(wnd, &rc);
        return rc;
    });
}

std::optional<POINT> TestSession::ControlCenter(HWND dialog, int id) {
    // Also null once the window thread has ended, since the query then yields a value-initialised
    // handle; TapControl reports false in both cases.
    HWND item = DialogItem(dialog, id);
    if (!item) return std::nullopt;
    RECT rc = ScreenRectOf(item);
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

bool TestSession::TapControl(HWND dialog, int id) {
    auto centre = ControlCenter(dialog, id);
    if (!centre) return false;
    Tap(centre->x, centre->y);
    return true;
}

bool TestSession::TapWindow(HWND wnd) {
    // ScreenRectOf has no way to report failure, so the handle is checked before its rectangle is
    // used for a tap.
    if (!RunOnWindowThread([=] { return IsWindow(wnd) != FALSE; })) return false;
    RECT rc = ScreenRectOf(wnd);
    Tap((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    return true;
}

void TestSession::Stop() {
    // Makes a second call harmless, as when the destructor follows an explicit Stop.
    if (!m_thread.joinable()) return;
    // PostQuitMessage acts on the calling thread's queue, so it has to run on the window thread.
    // If that thread has already ended, the task is refused and join returns at once.
    m_host.RunOnWindowThread([] { PostQuitMessage(0); });
    m_thread.join();
}

bool TestSession::Running() {
    return !m_host.Ended();
}

}  // namespace host
