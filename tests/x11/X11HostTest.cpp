// The X11 host against a real X server (Xvfb): what it shows, what it delivers, how it waits and
// how it ends.
#include "platform/host/x11/X11Host.h"

// Before Xlib, whose None is a macro.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

#include "platform/kernel/Clock.h"
#include "tests/x11/XServer.h"

namespace {

using host::InputEvent;
using Kind = host::InputEvent::Kind;

// Started at the first call and kept until the process ends, so the fixture's tests share one
// server. A test that kills its server must bring its own.
x11test::XServer& SharedServer() {
    static x11test::XServer server;
    return server;
}

// Another client of the same server: it looks at the host's window and sends it events.
class Observer {
  public:
    // With no name given, Xlib takes the server from DISPLAY, so that has to be set before an
    // Observer is made. A failed open leaves a null display, which SetUp checks.
    Observer() : m_display(XOpenDisplay(nullptr)) {}
    ~Observer() {
        if (m_display != nullptr) XCloseDisplay(m_display);
    }
    Display* Get() const { return m_display; }

    // What the screen shows at the window's pixel (x, y), once it shows `want` there (or whatever
    // it shows after a few seconds). Read from the root: a window's own contents under another
    // window are undefined.
    uint32_t PixelWhen(Window window, int x, int y, uint32_t want) {
        // Cannot be mistaken for a colour, since pixels read below are cut to 24 bits. Getting it
        // back means that no pixel was ever read.
        uint32_t seen = 0xDEADBEEF;
        // 300 rounds with 10 ms of sleep: about three seconds before the last colour seen is
        // returned for the caller to compare.
        for (int i = 0; i < 300; ++i) {
            XWindowAttributes attributes{};
            XGetWindowAttributes(m_display, window, &attributes);
            int rootX = 0;
            int rootY = 0;
            Window child = 0;
            // Translated anew in each round, because the window may still be moved after it was
            // created.
            XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), x, y, &rootX,
                                  &rootY, &child);
            // Until the window is viewable the root shows whatever lies behind it, which could
            // match by chance.
            if (attributes.map_state == IsViewable) {
                if (XImage* image = XGetImage(m_display, DefaultRootWindow(m_display), rootX, rootY,
                                              1, 1, AllPlanes, ZPixmap)) {
                    seen = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
                    XDestroyImage(image);
                    if (seen == want) return seen;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return seen;
    }

    // The event is taken by value, so the window can be filled in here for all callers. XSync
    // waits until the server has processed the request, so on return the event has been passed on,
    // and events sent one after another keep their order.
    void Send(Window window, XEvent event, long mask) {
        event.xany.window = window;
        XSendEvent(m_display, window, False, mask, &event);
        XSync(m_display, False);
    }

    // x and y are window pixels, that is, already zoomed: at zoom 2 a press at (21, 41) means
    // screen pixel (10, 20).
    void Button(Window window, int type, int x, int y, unsigned button = Button1) {
        XEvent event{};
        event.xbutton.type = type;
        event.xbutton.root = DefaultRootWindow(m_display);
        event.xbutton.x = x;
        event.xbutton.y = y;
        event.xbutton.button = button;
        event.xbutton.same_screen = True;
        Send(window, event, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask);
    }

    void Motion(Window window, int x, int y) {
        XEvent event{};
        event.xmotion.type = MotionNotify;
        event.xmotion.root = DefaultRootWindow(m_display);
        event.xmotion.x = x;
        event.xmotion.y = y;
        // Claims a held first button even when no press was sent before, so the host cannot rely
        // on this state alone to know that the stylus is down.
        event.xmotion.state = Button1Mask;
        event.xmotion.same_screen = True;
        Send(window, event, Button1MotionMask);
    }

    void Key(Window window, int type, KeySym keysym, unsigned state = 0) {
        XEvent event{};
        event.xkey.type = type;
        event.xkey.root = DefaultRootWindow(m_display);
        // The host receives a keycode, not a keysym, so the code is looked up in the server's own
        // keyboard map.
        event.xkey.keycode = XKeysymToKeycode(m_display, keysym);
        event.xkey.state = state;
        event.xkey.same_screen = True;
        Send(window, event, type == KeyPress ? KeyPressMask : KeyReleaseMask);
    }

  private:
    Display* m_display;
};

// A screen whose every pixel tells where it is.
gdi::Surface Pattern(int width, int height) {
    gdi::Surface screen(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) screen.Set(x, y, (x << 16) | (y << 8) | 0x40);
    return screen;
}

gdi::Region Everything(const gdi::Surface& screen) {
    return gdi::Region(RECT{0, 0, screen.Width(), screen.Height()});
}

class X11HostTest : public ::testing::Test {
  protected:
    // The environment has to be ready before the Observer here and the host in each test are made.
    // Zoom 2 is what the window coordinates in these tests are worked out from.
    void SetUp() override {
        setenv("DISPLAY", SharedServer().Name().c_str(), 1);
        setenv("VORLIX_ZOOM", "2", 1);
        unsetenv("VORLIX_X11_SHM");
        m_observer = std::make_unique<Observer>();
        ASSERT_NE(m_observer->Get(), nullptr);
    }
    void TearDown() override {
        m_observer.reset();
        unsetenv("VORLIX_ZOOM");
        unsetenv("VORLIX_X11_SHM");
    }

    // The host with its first frame shown.
    std::unique_ptr<host::X11Host> Shown(const gdi::Surface& screen) {
        auto made = std::make_unique<host::X11Host>();
        EXPECT_FALSE(made->Failed());
        made->Present(screen, Everything(screen));
        EXPECT_NE(made->WindowId(), 0u);
        return made;
    }

    // Waits (a few seconds at most) until the events delivered hold one that `wanted` accepts.
    static std::vector<InputEvent> WaitFor(host::X11Host& shown,
                                           const std::function<bool(const InputEvent&)>& wanted) {
        std::vector<InputEvent> all;
        for (int i = 0; i < 100; ++i) {
            for (const InputEvent& e : shown.Wait(GetTickCount() + 30)) {
                all.push_back(e);
                if (wanted(e)) return all;
            }
        }
        return all;
    }
    // Takes what the server still has for the host.
    static std::vector<InputEvent> Settle(host::X11Host& shown) {
        std::vector<InputEvent> all;
        for (int i = 0; i < 5; ++i) {
            for (const InputEvent& e : shown.Wait(GetTickCount() + 20)) all.push_back(e);
        }
        return all;
    }
    static std::vector<InputEvent> WaitForKind(host::X11Host& shown, Kind kind) {
        return WaitFor(shown, [kind](const InputEvent& e) { return e.kind == kind; });
    }

    std::unique_ptr<Observer> m_observer;
};

// The parameter says whether the host is to draw through shared memory; the same picture is
// expected both ways.
class X11HostDrawingTest : public X11HostTest, public ::testing::WithParamInterface<bool> {};

TEST_P(X11HostDrawingTest, ShowsTheZoomedScreenPutsOnlyWhatChangedAndRepaintsWhatWasCovered) {
    const bool shared = GetParam();
    // Set after SetUp has cleared the variable and before the host is made.
    if (!shared) setenv("VORLIX_X11_SHM", "0", 1);
    gdi::Surface screen = Pattern(240, 320);
    auto shown = Shown(screen);
    EXPECT_EQ(shown->SharedMemory(), shared);
    // Every window coordinate below is doubled by hand, so another zoom would make the remaining
    // checks meaningless.
    ASSERT_EQ(shown->Zoom(), 2);
    const Window window = shown->WindowId();
    // Screen pixel (x, y) covers window pixels (2x, 2y) to (2x + 1, 2y + 1).
    EXPECT_EQ(m_observer->PixelWhen(window, 0, 0, 0x000040), 0x000040u);
    EXPECT_EQ(m_observer->PixelWhen(window, 2 * 100 + 1, 2 * 37 + 1, 0x642540), 0x642540u);
    // x = 239 is 0xEF and y = 319 is 0x13F. The ninth bit of y falls on a red bit that 239 has set
    // already, which leaves 0xEF3F40.
    EXPECT_EQ(m_observer->PixelWhen(window, 479, 639, 0xEF3F40), 0xEF3F40u);  // (239, 319)

    // Two parts change; only the one said to be dirty reaches the window.
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x) screen.Set(x, y, 0xFF0000);
    for (int y = 100; y < 110; ++y)
        for (int x = 100; x < 110; ++x) screen.Set(x, y, 0x00FF00);
    // The surface now holds both changes but the region names only the red one. Window pixel (30,
    // 30) is screen pixel (15, 15), inside it; (210, 210) is (105, 105), changed to green in the
    // surface yet still 0x696940 in the window.
    shown->Present(screen, gdi::Region(RECT{10, 10, 20, 20}));
    EXPECT_EQ(m_observer->PixelWhen(window, 30, 30, 0xFF0000), 0xFF0000u);
    EXPECT_EQ(m_observer->PixelWhen(window, 210, 210, 0x696940), 0x696940u);

    // Another window covers ours and goes: the host puts the kept picture back by itself.
    Display* other = m_observer->Get();
    XSetWindowAttributes attributes{};
    // Keeps a window manager from placing or framing the cover, so it lands exactly where it is
    // put.
    attributes.override_redirect = True;
    attributes.background_pixel = 0x0000FF;
    int x = 0;
    int y = 0;
    Window child = 0;
    // The cover is a child of the root, so the host window's corner is needed in root coordinates.
    XTranslateCoordinates(other, window, DefaultRootWindow(other), 0, 0, &x, &y, &child);
    const Window cover =
        XCreateWindow(other, DefaultRootWindow(other), x, y, 100, 100, 0, CopyFromParent,
                      InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(other, cover);
    XSync(other, False);
    // Seeing the cover first proves that the red found later was put back and not simply never
    // hidden.
    EXPECT_EQ(m_observer->PixelWhen(window, 30, 30, 0x0000FF), 0x0000FFu);
    XDestroyWindow(other, cover);
    XSync(other, False);
    // The host handles the uncovering inside Wait, so it needs these turns. No Present is called,
    // and the repair must not show up as input.
    EXPECT_TRUE(Settle(*shown).empty());
    EXPECT_EQ(m_observer->PixelWhen(window, 30, 30, 0xFF0000), 0xFF0000u);
    // Window pixel (41, 61) is screen pixel (20, 30), just outside the red square, so the
    // untouched pattern has to come back too.
    EXPECT_EQ(m_observer->PixelWhen(window, 41, 61, 0x141E40), 0x141E40u);
}

// Small puts are not waited for: presents coming faster than the server reads still leave the
// window with the last picture, and the server's notes of them reach nobody.
TEST_P(X11HostDrawingTest, ABurstOfSmallPresentsEndsWithTheLastPicture) {
    if (!GetParam()) setenv("VORLIX_X11_SHM", "0", 1);
    gdi::Surface screen = Pattern(240, 320);
    auto shown = Shown(screen);
    const Window window = shown->WindowId();
    EXPECT_EQ(m_observer->PixelWhen(window, 479, 639, 0xEF3F40), 0xEF3F40u);
    const RECT areas[] = {{10, 10, 30, 40}, {25, 30, 60, 50}};  // overlapping
    uint32_t colour = 0;
    for (int i = 0; i < 60; ++i) {
        const RECT& rc = areas[i % 2];
        colour = 0x010203u * static_cast<uint32_t>(i + 1);
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x) screen.Set(x, y, colour);
        shown->Present(screen, gdi::Region(rc));
    }
    const uint32_t first = screen.At(12, 12);
    EXPECT_EQ(m_observer->PixelWhen(window, 2 * 12, 2 * 12, first), first);
    EXPECT_EQ(m_observer->PixelWhen(window, 2 * 40 + 1, 2 * 45 + 1, colour), colour);
    EXPECT_EQ(m_observer->PixelWhen(window, 2 * 27, 2 * 35, colour), colour);  // the overlap
    EXPECT_TRUE(Settle(*shown).empty());
}

INSTANTIATE_TEST_SUITE_P(SharedAndPlain, X11HostDrawingTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Shared" : "Plain"; });

TEST_F(X11HostTest, TheFirstButtonIsTheStylusInScreenPixels) {
    const gdi::Surface screen = Pattern(240, 320);
    auto shown = Shown(screen);
    const Window window = shown->WindowId();
    m_observer->Motion(window, 50, 50);                        // not down yet: no stylus
    m_observer->Button(window, ButtonPress, 51, 50, Button3);  // not the stylus
    m_observer->Button(window, ButtonPress, 21, 41);
    m_observer->Motion(window, -1, -3);  // dragged off the top left
    m_observer->Button(window, ButtonRelease, -1, -3);
    const auto events = WaitForKind(*shown, Kind::StylusUp);
    // Events arrive in the order sent, so by the time of the StylusUp the early motion and the
    // third button have been handled. A count of three shows that they gave nothing.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, Kind::StylusDown);
    EXPECT_EQ(events[0].x, 10);
    EXPECT_EQ(events[0].y, 20);
    EXPECT_EQ(events[1].kind, Kind::StylusMove);
    // Negative positions are rounded down: -1 / 2 gives -1 and -3 / 2 gives -2. Plain integer
    // division would give 0 and -1 and put the stylus back on the screen's left edge.
    EXPECT_EQ(events[1].x, -1);
    EXPECT_EQ(events[1].y, -2);
    EXPECT_EQ(events[2].x, -1);
}

TEST_F(X11HostTest, KeysCharactersRepeatsAndTheRotateChord) {
    const gdi::Surface screen = Pattern(240, 320);
    auto shown = Shown(screen);
    const Window window = shown->WindowId();
    m_observer->Key(window, KeyPress, XK_F1);
    m_observer->Key(window, KeyRelease, XK_F1);
    m_observer->Key(window, KeyPress, XK_a);
    m_observer->Key(window, KeyPress, XK_r, ControlMask);
    m_observer->Key(window, KeyPress, XK_r, ControlMask);  // held: a repeat does not turn again
    m_observer->Key(window, KeyRelease, XK_r, ControlMask);
    m_observer->Key(window, KeyPress, XK_Left);
    m_observer->Key(window, KeyPress, XK_Left);  // held: repeats as presses
    // Stops at the second press of the left arrow, the last event sent. The counter lives in the
    // lambda and survives from one batch to the next, because WaitFor takes the predicate by
    // reference.
    const auto events = WaitFor(*shown, [n = 0](const InputEvent& e) mutable {
        return e.kind == Kind::KeyDown && e.key == 0x25 && ++n == 2;
    });
    // A letter gives only its character. Ctrl+R gives one Rotate and neither key nor character,
    // and its release gives nothing.
    const std::vector<std::pair<Kind, unsigned>> want = {
        {Kind::KeyDown, 0xC1}, {Kind::KeyUp, 0xC1},   {Kind::Char, L'a'},
        {Kind::Rotate, 0},     {Kind::KeyDown, 0x25}, {Kind::KeyDown, 0x25}};
    // Has to stop the test on a mismatch, as the loop below indexes events by the length of want.
    ASSERT_EQ(events.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(events[i].kind, want[i].first) << i;
        EXPECT_EQ(
            events[i].kind == Kind::Char ? static_cast<unsigned>(events[i].ch) : events[i].key,
            want[i].second)
            << i;
    }
}

// What a keyboard layout gives, typed through the input method: the characters on spare key
// codes mapped to their keysyms (as a layout does) before the host reads its first key.
TEST_F(X11HostTest, TextFromAnyLayoutArrivesAsWholeCharacters) {
    const struct {
        const char* what;
        std::vector<KeySym> keys;
        std::wstring text;
    } cases[] = {
        // Legacy keysyms of a Russian layout, which are neither Latin-1 nor Unicode keysyms.
        {"Cyrillic", {XK_Cyrillic_zhe, XK_Cyrillic_u, XK_Cyrillic_ka}, L"\x436\x443\x43A"},
        // Outside the Basic Multilingual Plane: one character each.
        {"emoji", {0x101F600, 0x101F3C3}, std::wstring{wchar_t(0x1F600), wchar_t(0x1F3C3)}},
        {"Greek and the euro sign", {XK_Greek_alpha, XK_EuroSign}, L"\x3B1\x20AC"},
        {"Latin-1 as before", {XK_eacute, XK_udiaeresis}, L"\xE9\xFC"},
        // A compose sequence of the locale's table: dead acute, then e.
        {"composed", {XK_dead_acute, XK_e}, L"\xE9"},
    };
    // The table is the user's locale's.
    setenv("LC_ALL", "C.UTF-8", 1);
    std::vector<KeySym> map;
    for (const auto& c : cases) map.insert(map.end(), c.keys.begin(), c.keys.end());
    Display* observer = m_observer->Get();
    int first = 0;
    int last = 0;
    XDisplayKeycodes(observer, &first, &last);
    const int count = static_cast<int>(map.size());
    const int spare = last - count + 1;
    int perCode = 0;
    KeySym* saved = XGetKeyboardMapping(observer, static_cast<KeyCode>(spare), count, &perCode);
    ASSERT_NE(saved, nullptr);
    XChangeKeyboardMapping(observer, spare, 1, map.data(), count);
    XSync(observer, False);

    const gdi::Surface screen = Pattern(240, 320);
    auto shown = Shown(screen);
    const Window window = shown->WindowId();
    int code = spare;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (size_t i = 0; i < c.keys.size(); ++i, ++code) {
            XEvent event{};
            event.xkey.type = KeyPress;
            event.xkey.root = DefaultRootWindow(observer);
            event.xkey.keycode = static_cast<unsigned>(code);
            event.xkey.same_screen = True;
            m_observer->Send(window, event, KeyPressMask);
            event.xkey.type = KeyRelease;
            m_observer->Send(window, event, KeyReleaseMask);
        }
        std::wstring typed;
        WaitFor(*shown, [&](const InputEvent& e) {
            if (e.kind == Kind::Char) typed += e.ch;
            return typed.size() >= c.text.size();
        });
        EXPECT_EQ(typed, c.text);
    }
    XChangeKeyboardMapping(observer, spare, perCode, saved, count);
    XFree(saved);
    XSync(observer, False);
    unsetenv("LC_ALL");
}

TEST_F(X11HostTest, AWakeFromAnotherThreadOrTheDeadlineEndsTheWait) {
    const gdi::Surface screen = Pattern(240, 320);
    auto shown = Shown(screen);
    // Takes the events of the first showing out of the way, so that the waits below can end only
    // by the wake or the deadline.
    Settle(*shown);
    std::thread waker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        shown->Wake();
    });
    // No deadline is given, so a lost wake would leave the test hanging here.
    EXPECT_TRUE(shown->Wait(std::nullopt).empty());
    waker.join();
    const uint32_t deadline = GetTickCount() + 40;
    EXPECT_TRUE(shown->Wait(deadline).empty());
    // The signed difference stays right if the tick count wraps between the two readings.
    EXPECT_GE(static_cast<int32_t>(GetTickCount() - deadline), 0);
    // A wake before the wait is not lost.
    shown->Wake();
    EXPECT_TRUE(shown->Wait(std::nullopt).empty());
}

TEST_F(X11HostTest, InputThatArrivedDuringAReplyIsTakenBeforeTheWaitSleeps) {
    const gdi::Surface screen = Pattern(240, 320);
    auto shown = Shown(screen);
    Settle(*shown);
    const Window window = shown->WindowId();
    for (int i = 0; i < 3; ++i) {
        m_observer->Key(window, KeyPress, XK_F1);  // in the host's socket once this returns
        // Asks the server (a property read): the press comes in with the reply, and the socket
        // is empty before the host waits.
        shown->Raise();
        // With a deadline, an overlooked press shows up as an empty result after three seconds and
        // not as a hang.
        const auto events = shown->Wait(GetTickCount() + 3000);
        ASSERT_FALSE(events.empty()) << i;
        EXPECT_EQ(events[0].kind, Kind::KeyDown) << i;
        // Lets go and takes the KeyUp before the next round, so that the next press is not a
        // repeat and its KeyDown is the first event returned.
        m_observer->Key(window, KeyRelease, XK_F1);
        WaitForKind(*shown, Kind::KeyUp);
    }
}

TEST_F(X11HostTest, InputThatArrivedDuringAPresentIsTakenBeforeTheWaitSleeps) {
    gdi::Surface screen = Pattern(240, 320);
    auto shown = Shown(screen);
    Settle(*shown);
    const Window window = shown->WindowId();
    for (int i = 0; i < 3; ++i) {
        m_observer->Key(window, KeyPress, XK_F1);  // in the host's socket once this returns
        // libxcb reads a readable connection while it writes the put: the press is queued
        // before the host waits, and the socket is empty.
        screen.Set(5, 5, 0x123456u + i);
        shown->Present(screen, gdi::Region(RECT{5, 5, 6, 6}));
        const auto events = shown->Wait(GetTickCount() + 3000);
        ASSERT_FALSE(events.empty()) << i;
        EXPECT_EQ(events[0].kind, Kind::KeyDown) << i;
        m_observer->Key(window, KeyRelease, XK_F1);
        WaitForKind(*shown, Kind::KeyUp);
    }
}

TEST_F(X11HostTest, CloseButtonAndQuitSignalsAskToClose) {
    const gdi::Surface screen = Pattern(240, 320);
    auto shown = Shown(screen);
    Display* other = m_observer->Get();
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.message_type = XInternAtom(other, "WM_PROTOCOLS", False);
    // Format 32 makes the server treat the data as 32-bit items, which Xlib keeps in longs. The
    // first one names the protocol asked for.
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(other, "WM_DELETE_WINDOW", False));
    // With an empty mask the server sends the event to the client that created the window, here
    // the host, whatever events it has selected.
    m_observer->Send(shown->WindowId(), close, NoEventMask);
    EXPECT_EQ(WaitForKind(*shown, Kind::Close).back().kind, Kind::Close);
    for (int signal : {SIGTERM, SIGINT}) {
        // raise returns only after the handler has run, so the signal comes before the wait and
        // must be remembered until then. The host has to be alive here: with no handler installed,
        // either signal would end the test process.
        raise(signal);
        EXPECT_EQ(shown->Wait(std::nullopt).back().kind, Kind::Close) << signal;
    }
}

// The window manager's liveness check: announced, and answered to the root with its time stamp.
TEST_F(X11HostTest, PingsAreAnsweredToTheRoot) {
    const gdi::Surface screen = Pattern(240, 320);
    auto shown = Shown(screen);
    Display* manager = m_observer->Get();
    const Window window = shown->WindowId();
    const Atom protocols = XInternAtom(manager, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(manager, "_NET_WM_PING", False);
    Atom* announced = nullptr;
    int count = 0;
    ASSERT_TRUE(XGetWMProtocols(manager, window, &announced, &count));
    EXPECT_NE(std::find(announced, announced + count, ping), announced + count);
    XFree(announced);

    const Window root = DefaultRootWindow(manager);
    XSelectInput(manager, root, SubstructureNotifyMask);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(ping);
    event.xclient.data.l[1] = 4242;  // the manager's time stamp
    event.xclient.data.l[2] = static_cast<long>(window);
    m_observer->Send(window, event, NoEventMask);
    bool answered = false;
    for (int i = 0; i < 100 && !answered; ++i) {
        shown->Wait(GetTickCount() + 20);
        while (XPending(manager) > 0) {
            XEvent reply;
            XNextEvent(manager, &reply);
            answered = answered || (reply.type == ClientMessage && reply.xclient.window == root &&
                                    static_cast<Atom>(reply.xclient.data.l[0]) == ping &&
                                    reply.xclient.data.l[1] == 4242 &&
                                    static_cast<Window>(reply.xclient.data.l[2]) == window);
        }
    }
    XSelectInput(manager, root, NoEventMask);
    EXPECT_TRUE(answered);
    // A ping is no request to close.
    for (const InputEvent& e : Settle(*shown)) EXPECT_NE(e.kind, Kind::Close);
}

TEST_F(X11HostTest, TheWindowDestroyedByAnotherClientIsLostWithoutErrors) {
    const gdi::Surface screen = Pattern(240, 320);
    auto shown = Shown(screen);
    testing::internal::CaptureStderr();
    XDestroyWindow(m_observer->Get(), shown->WindowId());
    XSync(m_observer->Get(), False);
    EXPECT_EQ(WaitForKind(*shown, Kind::Lost).back().kind, Kind::Lost);
    // What the program still does on its way out asks nothing of the gone window.
    shown->Present(screen, Everything(screen));
    shown->SetTitle(L"Vorlix");
    shown->Raise();
    shown->Wait(GetTickCount() + 20);
    // Destroyed before the captured text is read, so that errors from the host's own clean-up
    // count as well.
    shown.reset();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(X11HostTest, TheWindowSaysWhatItIsAndCannotBeResized) {
    const gdi::Surface screen = Pattern(240, 320);
    // Not made through Shown, because the title is set before the first Present here and the
    // window must still carry it.
    auto shown = std::make_unique<host::X11Host>();
    shown->SetTitle(L"Vorlix \x263A");
    shown->Present(screen, Everything(screen));
    Display* other = m_observer->Get();
    const Window window = shown->WindowId();
    XClassHint classHint{};
    ASSERT_TRUE(XGetClassHint(other, window, &classHint));
    EXPECT_STREQ(classHint.res_name, "vorlix");
    EXPECT_STREQ(classHint.res_class, "vorlix");
    // Xlib allocates both strings for the caller, who has to free them.
    XFree(classHint.res_name);
    XFree(classHint.res_class);
    XSizeHints hints{};
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(other, window, &hints, &supplied));
    // Equal minimum and maximum sizes tell the window manager that the size is fixed: 240 x 320 at
    // zoom 2 is 480 x 640.
    EXPECT_EQ(hints.min_width, 480);
    EXPECT_EQ(hints.max_width, 480);
    EXPECT_EQ(hints.min_height, 640);
    EXPECT_EQ(hints.max_height, 640);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // The length of 64 counts 32-bit units, so up to 256 bytes are read. The text comes as 8-bit
    // items, which makes items its length in bytes; U+263A takes three of them.
    XGetWindowProperty(other, window, XInternAtom(other, "_NET_WM_NAME", False), 0, 64, False,
                       XInternAtom(other, "UTF8_STRING", False), &type, &format, &items, &after,
                       &data);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), items), "Vorlix \xE2\x98\xBA");
    XFree(data);
    // Cleared so that the check after the next call cannot pass on the old pointer.
    data = nullptr;
    XGetWindowProperty(other, window, XInternAtom(other, "_NET_WM_PID", False), 0, 1, False,
                       XA_CARDINAL, &type, &format, &items, &after, &data);
    ASSERT_NE(data, nullptr);
    // Xlib returns 32-bit property items as an array of long, also where long has 64 bits, so the
    // value must be read as one.
    EXPECT_EQ(*reinterpret_cast<long*>(data), static_cast<long>(getpid()));
    XFree(data);
}

TEST(X11HostLossTest, AServerThatDiesEndsTheHostInOrder) {
    x11test::XServer server;  // its own: this one dies
    setenv("VORLIX_X11_SHM", "0", 1);
    auto shown = std::make_unique<host::X11Host>();
    const gdi::Surface screen = Pattern(240, 320);
    shown->Present(screen, Everything(screen));
    shown->Wait(GetTickCount() + 20);
    server.Kill();
    testing::internal::CaptureStderr();
    // What the server sent before it died (its window's map and exposure, late on a loaded
    // machine) may still come first; the loss ends the events, and is the last of them.
    std::vector<InputEvent> events;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::none_of(events.begin(), events.end(),
                        [](const InputEvent& e) { return e.kind == Kind::Lost; }) &&
           std::chrono::steady_clock::now() < deadline) {
        for (const InputEvent& e : shown->Wait(GetTickCount() + 100)) events.push_back(e);
    }
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().kind, Kind::Lost);
    shown->Present(screen, Everything(screen));
    EXPECT_EQ(shown->Wait(std::nullopt).back().kind, Kind::Lost);  // no sleep on a dead server
    shown.reset();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "vorlix: the connection to the X server was lost\n");
    unsetenv("VORLIX_X11_SHM");
}

TEST(X11HostLossTest, NoDisplayIsAFailureWithOneLine) {
    setenv("DISPLAY", ":65000", 1);
    testing::internal::CaptureStderr();
    // The constructor reports the failure by Failed and one line on stderr, not by an exception.
    // The object stays usable: a wait without a deadline returns Lost at once, so a loop built on
    // Wait ends the same way as after a lost connection.
    host::X11Host shown;
    EXPECT_TRUE(shown.Failed());
    EXPECT_EQ(shown.Wait(std::nullopt).back().kind, Kind::Lost);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "vorlix: cannot open the display (DISPLAY=:65000)\n");
}

}  // namespace

// Without a manager: the hint and the state property are the window's own.
TEST_F(X11HostTest, UrgencyIsSetOutOfSightAndClearedByTheFocus) {
    const gdi::Surface screen = Pattern(240, 320);
    auto shown = Shown(screen);
    const Window window = shown->WindowId();
    Display* other = m_observer->Get();
    auto urgent = [&] {
        XWMHints* hints = XGetWMHints(other, window);
        const bool set = hints != nullptr && (hints->flags & XUrgencyHint) != 0;
        if (hints != nullptr) XFree(hints);
        return set;
    };
    auto demandsAttention = [&] {
        const Atom state = XInternAtom(other, "_NET_WM_STATE", False);
        const Atom wanted = XInternAtom(other, "_NET_WM_STATE_DEMANDS_ATTENTION", False);
        Atom type = 0;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        bool found = false;
        if (XGetWindowProperty(other, window, state, 0, 16, False, XA_ATOM, &type, &format, &items,
                               &after, &data) == Success &&
            data != nullptr) {
            const auto* atoms = reinterpret_cast<const Atom*>(data);
            for (unsigned long i = 0; i < items; ++i) found = found || atoms[i] == wanted;
        }
        if (data != nullptr) XFree(data);
        return found;
    };
    Settle(*shown);
    EXPECT_FALSE(shown->Seen()) << "mapped, but the focus is elsewhere";
    shown->DemandAttention();
    EXPECT_TRUE(urgent());
    EXPECT_TRUE(demandsAttention());

    XSetInputFocus(other, window, RevertToParent, CurrentTime);
    XSync(other, False);
    Settle(*shown);
    EXPECT_TRUE(shown->Seen());
    XSync(other, False);
    EXPECT_FALSE(urgent());
    EXPECT_FALSE(demandsAttention());

    XUnmapWindow(other, window);
    XSync(other, False);
    Settle(*shown);
    EXPECT_FALSE(shown->Seen()) << "minimised";
}
