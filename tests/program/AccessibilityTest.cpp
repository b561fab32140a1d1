// The real program on the accessibility bus: a private bus with a stand-in for the AT-SPI
// registry, and a client that asks and acts as a screen reader does.
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "ProgramFixture.h"
#include "platform/kernel/DBusConnection.h"
#include "platform/user/User.h"
#include "tests/kernel/PrivateBus.h"

namespace {

using kernel::dbus::Connection;
using kernel::dbus::Message;
using kernel::dbus::MessageType;
using kernel::dbus::Reader;
using kernel::dbus::Writer;

constexpr const char* kRoot = "/org/a11y/atspi/accessible/root";
// Used as the time limit of every method call the tests make on the bus, so a program that never
// answers fails a test instead of hanging it.
constexpr int kCallMs = 5000;

// An accessible object as it was when asked: the role and name are copies and go stale, while the
// path can be asked again.
struct Node {
    std::string path;
    uint32_t role = 0;
    std::string name;
};

// Puts the program between two connections on one private bus. m_registry plays the registry and
// is served by its own thread, since the program's Embed call has to be answered while the test
// thread is busy or waiting; m_client asks the questions from the test thread. The Embed call
// delivers the program's bus name, and Ask() sends its calls there. The helpers below build on
// Ask() and look objects up afresh, because menus, alerts and screens come and go during a test.
class AccessibilityTest : public ProgramTest {
  protected:
    // The order matters: the registry name is owned, its handler added and its thread running
    // before Start(), so that the program's Embed call finds someone to answer it.
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_FALSE(m_bus.Address().empty());
        m_registry = Connection::OpenAddress(m_bus.Address());
        m_client = Connection::OpenAddress(m_bus.Address());
        ASSERT_TRUE(m_registry && m_client);
        Message request = Message::MethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                              "org.freedesktop.DBus", "RequestName");
        Writer(request).String("org.a11y.atspi.Registry").UInt32(0);
        ASSERT_TRUE(m_registry->Call(request, kCallMs));
        // Runs where m_registry is dispatched, which is the serving thread, so what it learns is
        // stored under m_mutex. Returning false leaves other messages unhandled.
        m_registry->AddHandler([this](const Message& call) {
            if (!call.Is("org.a11y.atspi.Socket", "Embed")) return false;
            Reader in(call);
            std::string name, path;
            // Embed carries one structure of bus name and object path; Enter() steps into it
            // before the two strings can be read. The reply below has the same shape.
            in.Enter();
            in.String(&name);
            in.String(&path);
            {
                std::lock_guard lock(m_mutex);
                m_plug = name;
                m_plugPath = path;
            }
            Message reply = call.Reply();
            Writer(reply).OpenStruct().String(m_registry->UniqueName()).ObjectPath(kRoot).Close();
            m_registry->Send(reply);
            return true;
        });
        // The 20 ms limit on poll() lets the loop see m_stop soon even when the bus is silent.
        m_serving = std::thread([this] {
            while (!m_stop) {
                pollfd p{m_registry->Descriptor(), POLLIN, 0};
                poll(&p, 1, 20);
                m_registry->Dispatch();
            }
        });
        // Both variables matter only while Start() runs. Afterwards the address is removed and the
        // switch set to 0, so that later code in this process does not pick up this test's bus.
        setenv("VORLIX_ACCESSIBILITY", "1", 1);
        setenv("AT_SPI_BUS_ADDRESS", m_bus.Address().c_str(), 1);
        Start();
        unsetenv("AT_SPI_BUS_ADDRESS");
        setenv("VORLIX_ACCESSIBILITY", "0", 1);
        // Embed arrives on the other thread at a time of its own. Until it has, Plug() is empty
        // and Ask() has no destination.
        ASSERT_TRUE(AwaitRealTime([&] { return !Plug().empty(); })) << "no Embed";
    }
    // The session ends first, while the registry is still being served. Then the thread is told to
    // stop and joined, as destroying a std::thread that is still joinable would end the process.
    void TearDown() override {
        m_session.reset();
        m_stop = true;
        m_serving.join();
        ProgramTest::TearDown();
    }

    // Measures with steady_clock, because bus traffic takes real time, whatever
    // Session().Advance() does to the program's time. A condition that already holds returns
    // without a sleep.
    template <typename Done>
    static bool AwaitRealTime(Done done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    std::string Plug() {
        std::lock_guard lock(m_mutex);
        return m_plug;
    }

    // A failed call marks the test as failed but does not stop it: the empty reply goes back to
    // the caller. A call meant to fail must therefore go through m_client directly.
    Message Ask(const std::string& path, const char* interface, const char* member,
                const std::function<void(Writer&)>& arguments = {}) {
        Message call = Message::MethodCall(Plug(), path, interface, member);
        if (arguments) {
            Writer w(call);
            arguments(w);
        }
        std::string error;
        Message reply = m_client->Call(call, kCallMs, &error);
        EXPECT_TRUE(reply) << member << " on " << path << ": " << error;
        return reply;
    }
    // The reply is an array of (bus name, path) structures. The first Enter() opens the array,
    // each one in the loop opens the next structure and fails after the last, and Leave() returns
    // to the array. The names are dropped, since Ask() always addresses the program.
    std::vector<std::string> Children(const std::string& path) {
        Reader in(Ask(path, "org.a11y.atspi.Accessible", "GetChildren"));
        std::vector<std::string> paths;
        in.Enter();
        while (in.Enter()) {
            std::string name, child;
            in.String(&name);
            in.String(&child);
            in.Leave();
            paths.push_back(child);
        }
        return paths;
    }
    Node Describe(const std::string& path) {
        Node node{path, 0, ""};
        Reader(Ask(path, "org.a11y.atspi.Accessible", "GetRole")).UInt32(&node.role);
        // Unlike GetRole, which returns a bare number, a property comes wrapped in a variant,
        // hence the Enter() before the string.
        Reader name(Ask(path, "org.freedesktop.DBus.Properties", "Get",
                        [](Writer& w) { w.String("org.a11y.atspi.Accessible").String("Name"); }));
        name.Enter();
        name.String(&node.name);
        return node;
    }
    // Costs one call for the list and two for each child, so seven children take 15 round trips.
    std::vector<Node> DescribeChildren(const std::string& path) {
        std::vector<Node> nodes;
        for (const std::string& child : Children(path)) nodes.push_back(Describe(child));
        return nodes;
    }
    std::vector<uint32_t> States(const std::string& path) {
        Reader in(Ask(path, "org.a11y.atspi.Accessible", "GetState"));
        uint32_t low = 0, high = 0;
        in.Enter();
        in.UInt32(&low);
        in.UInt32(&high);
        std::vector<uint32_t> states;
        // The state set comes as two 32-bit words, low word first, and is turned into a list of
        // bit numbers: kFocused (12) is bit 12 of the first word, kCheckable (41) is bit 41 - 32 =
        // 9 of the second.
        for (uint32_t bit = 0; bit < 64; ++bit) {
            if ((bit < 32 ? low >> bit : high >> (bit - 32)) & 1) states.push_back(bit);
        }
        return states;
    }
    std::string Text(const std::string& path) {
        std::string text;
        Reader(Ask(path, "org.a11y.atspi.Text", "GetText", [](Writer& w) {
            w.Int32(0).Int32(-1);
        })).String(&text);
        return text;
    }
    // x, y, width and height on the desktop.
    std::vector<int32_t> Extents(const std::string& path) {
        Reader in(
            Ask(path, "org.a11y.atspi.Component", "GetExtents", [](Writer& w) { w.UInt32(0); }));
        std::vector<int32_t> box(4);
        in.Enter();
        for (int32_t& v : box) in.Int32(&v);
        return box;
    }
    bool Click(const std::string& path) {
        bool done = false;
        Reader(Ask(path, "org.a11y.atspi.Action", "DoAction", [](Writer& w) {
            w.Int32(0);
        })).Bool(&done);
        // The tap the action queued is taken before the window thread sleeps again.
        Session().WaitIdle();
        return done;
    }
    // at() throws when the root has no children, which fails the test at once.
    std::string Frame() { return Children(kRoot).at(0); }
    // The first child of `parent` with `role` and `name`.
    std::string Find(const std::string& parent, uint32_t role, const std::string& name) {
        for (const Node& n : DescribeChildren(parent)) {
            if (n.role == role && n.name == name) return n.path;
        }
        // An empty path means not found; callers test for it, also to show that something is
        // absent.
        return {};
    }
    // Recognises the screen by its content. The stopwatch panel has a "Start" button too, so this
    // gives the timers only while their panel comes first among the frame's children.
    std::string TimersScreen() {
        for (const Node& n : DescribeChildren(Frame())) {
            if (n.role == kPanel && Find(n.path, kPushButton, "Start") != "") return n.path;
        }
        return {};
    }
    // Relies on the reading order: the first label on the screen is the first timer's digits.
    std::string FirstDigits() {
        for (const Node& n : DescribeChildren(TimersScreen())) {
            if (n.role == kLabel) return n.path;
        }
        return {};
    }
    // Menus without the item are passed over, so several may be open at once. An empty result also
    // serves as the sign that a menu has closed.
    std::string OpenMenuItem(const std::string& name) {
        for (const Node& n : DescribeChildren(Frame())) {
            if (n.role != kMenu) continue;
            if (std::string item = Find(n.path, kMenuItem, name); !item.empty()) return item;
        }
        return {};
    }

    static constexpr uint32_t kFrame = 23, kPanel = 39, kPushButton = 43, kLabel = 29,
                              kCheckBox = 7, kAlert = 2, kMenu = 33, kMenuItem = 35, kMenuBar = 34;
    static constexpr uint32_t kFocused = 12, kCheckable = 41;

    // Declared before the connections, so it is destroyed after them and they close while the bus
    // still exists.
    PrivateBus m_bus;
    std::unique_ptr<Connection> m_registry;
    std::unique_ptr<Connection> m_client;
    std::thread m_serving;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::string m_plug;
    std::string m_plugPath;
};

TEST_F(AccessibilityTest, TheApplicationRegistersAndShowsTheTimersScreen) {
    // The handler stores the path in the same locked section as the name SetUp waited for, so it
    // is known by now.
    EXPECT_EQ(m_plugPath, kRoot);
    Reader parent(Ask(kRoot, "org.freedesktop.DBus.Properties", "Get",
                      [](Writer& w) { w.String("org.a11y.atspi.Accessible").String("Parent"); }));
    std::string desktop;
    // Two steps in: the variant, then the (bus name, path) structure inside it. The parent must be
    // the object the registry gave in its Embed reply.
    parent.Enter();
    parent.Enter();
    parent.String(&desktop);
    EXPECT_EQ(desktop, m_registry->UniqueName());

    const Node frame = Describe(Frame());
    EXPECT_EQ(frame.role, kFrame);
    EXPECT_EQ(frame.name, "Vorlix");
    const std::string screen = TimersScreen();
    ASSERT_FALSE(screen.empty());
    std::vector<std::string> names;
    std::vector<std::string> buttons;
    int starts = 0;
    for (const Node& n : DescribeChildren(screen)) {
        if (n.role == kPushButton && n.name == "Start") ++starts;
        if (n.role == kCheckBox) names.push_back(n.name);
        if (n.role == kPushButton && n.name != "Start" && n.name != "Set" && n.name != "Alarm")
            buttons.push_back(n.name);
    }
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(names, (std::vector<std::string>{"Alarm", "Alarm", "Alarm"}));
    // The icon-only sound buttons are named too.
    EXPECT_EQ(buttons, (std::vector<std::string>{"Play or stop the alarm sound of timer 1",
                                                 "Play or stop the alarm sound of timer 2",
                                                 "Play or stop the alarm sound of timer 3"}));
    // Read in turn, a timer's digits come before its controls, and the next timer's after them.
    std::vector<std::string> inTurn;
    for (const Node& n : DescribeChildren(screen)) inTurn.push_back(n.name);
    // Six entries of the first timer and the digits of the second. With fewer children resize()
    // pads with empty names, and the comparison fails.
    inTurn.resize(7);
    EXPECT_EQ(inTurn, (std::vector<std::string>{"1 minute 0 seconds", "Start", "Set", "Alarm",
                                                "Alarm", "Play or stop the alarm sound of timer 1",
                                                "1 minute 0 seconds"}));
    // The screen dialog reaches on below the screen; what is told is what shows: the frame is
    // the screen, and the dialog ends at its bottom.
    EXPECT_EQ(Extents(Frame()), (std::vector<int32_t>{0, 0, 240, 320}));
    const std::vector<int32_t> panel = Extents(screen);
    // Top plus height gives the bottom edge, which must equal the frame's height of 320.
    EXPECT_EQ(panel[1] + panel[3], 320);
    const std::string digits = FirstDigits();
    EXPECT_EQ(Text(digits), "00:01:00");
    EXPECT_EQ(Describe(digits).name, "1 minute 0 seconds");
    const std::string start = Find(screen, kPushButton, "Start");
    const std::vector<uint32_t> states = States(start);
    EXPECT_NE(std::find(states.begin(), states.end(), kFocused), states.end());
    const std::string alarm = Find(screen, kCheckBox, "Alarm");
    const std::vector<uint32_t> boxStates = States(alarm);
    EXPECT_NE(std::find(boxStates.begin(), boxStates.end(), kCheckable), boxStates.end());
    // The soft keys are the bar's push buttons.
    std::string bar;
    for (const Node& n : DescribeChildren(Frame())) {
        if (n.role == kMenuBar) bar = n.path;
    }
    EXPECT_FALSE(Find(bar, kPushButton, "Next Screen").empty());

    // A path that names no object must bring an error, not an answer.
    Message gone = Message::MethodCall(Plug(), "/org/a11y/atspi/accessible/w999999",
                                       "org.a11y.atspi.Accessible", "GetRole");
    std::string error;
    EXPECT_FALSE(m_client->Call(gone, kCallMs, &error));
}

TEST_F(AccessibilityTest, ActionsAreTapsThatReachMenusToo) {
    ASSERT_TRUE(Click(Find(TimersScreen(), kPushButton, "Set")));
    const std::string zero = OpenMenuItem("= 0");
    ASSERT_FALSE(zero.empty());
    EXPECT_TRUE(Click(zero));
    // Checked from both sides: the program's own text first, then what the bus tells.
    EXPECT_EQ(TimerText(0), L"00:00:00");
    EXPECT_EQ(Text(FirstDigits()), "00:00:00");
    EXPECT_EQ(Describe(FirstDigits()).name, "0 minutes 0 seconds");
    EXPECT_TRUE(OpenMenuItem("= 0").empty());

    // An alarm on a timer this short is refused in a message box: an alert whose text is read.
    ASSERT_TRUE(Click(Find(TimersScreen(), kCheckBox, "Alarm")));
    std::string alert;
    for (const Node& n : DescribeChildren(Frame())) {
        if (n.role == kAlert) alert = n.path;
    }
    ASSERT_FALSE(alert.empty());
    const std::vector<Node> parts = DescribeChildren(alert);
    ASSERT_FALSE(parts.empty());
    EXPECT_EQ(parts[0].role, kLabel);
    EXPECT_NE(parts[0].name.find("greater than 15 seconds"), std::string::npos) << parts[0].name;
    EXPECT_FALSE(Find(alert, kPushButton, "OK").empty());
}

TEST_F(AccessibilityTest, FocusIsToldAndARunningTimerStaysQuiet) {
    std::mutex mutex;
    std::vector<std::pair<std::string, std::string>> events;  // path, member (detail)
    // The handler holds references to this test's locals, so m_client must not be dispatched after
    // the test body ends.
    m_client->AddHandler([&](const Message& m) {
        if (m.Type() != MessageType::Signal || m.Interface().rfind("org.a11y.atspi.Event.", 0) != 0)
            return false;
        std::string detail;
        Reader(m).String(&detail);
        std::lock_guard lock(mutex);
        // An event without a detail keeps the separating space, which is why "Focus " is looked
        // for below.
        events.emplace_back(m.Path(), m.Member() + " " + detail);
        return true;
    });
    // The bus takes one connection's messages in order, so the reply to the call after these shows
    // that both rules have been handled.
    m_client->AddMatch("type='signal',interface='org.a11y.atspi.Event.Object'");
    m_client->AddMatch("type='signal',interface='org.a11y.atspi.Event.Focus'");
    Ask(kRoot, "org.a11y.atspi.Accessible", "GetRole");  // the matches are in place
    // Always runs for the full time, even after signals have come, since silence can only be
    // judged by waiting.
    auto pump = [&](int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            pollfd p{m_client->Descriptor(), POLLIN, 0};
            poll(&p, 1, 10);
            m_client->Dispatch();
        }
    };

    const std::string set = Find(TimersScreen(), kPushButton, "Set");
    Session().Key(VK_TAB);
    pump(300);
    {
        std::lock_guard lock(mutex);
        EXPECT_NE(std::find(events.begin(), events.end(),
                            std::make_pair(set, std::string("StateChanged focused"))),
                  events.end());
        EXPECT_NE(
            std::find(events.begin(), events.end(), std::make_pair(set, std::string("Focus "))),
            events.end());
        // Drops what the focus change caused, so the final check sees only signals from the run.
        events.clear();
    }
    const std::string digits = FirstDigits();
    ASSERT_TRUE(Click(Find(TimersScreen(), kPushButton, "Start")));
    // Five seconds off the initial minute leave 00:00:55.
    Session().Advance(5000);
    pump(300);
    EXPECT_EQ(Text(digits), "00:00:55");
    std::lock_guard lock(mutex);
    for (const auto& [path, what] : events) EXPECT_EQ(path.find(digits), std::string::npos) << what;
}

TEST_F(AccessibilityTest, AStopwatchReadsAsSpokenTimeWithItsTenthsAndStaysQuiet) {
    std::mutex mutex;
    std::vector<std::string> told;
    m_client->AddHandler([&](const Message& m) {
        if (m.Type() != MessageType::Signal) return false;
        std::lock_guard lock(mutex);
        told.push_back(m.Path() + " " + m.Member());
        return true;
    });
    m_client->AddMatch("type='signal',interface='org.a11y.atspi.Event.Object'");
    std::string bar;
    for (const Node& n : DescribeChildren(Frame())) {
        if (n.role == kMenuBar) bar = n.path;
    }
    ASSERT_TRUE(Click(Find(bar, kPushButton, "Next Screen")));
    std::string screen;
    for (const Node& n : DescribeChildren(Frame())) {
        // "Lap" tells the stopwatch panel from the timers, as both have a "Start" button.
        if (n.role == kPanel && !Find(n.path, kPushButton, "Lap").empty()) screen = n.path;
    }
    ASSERT_FALSE(screen.empty());
    std::string reading;
    for (const Node& n : DescribeChildren(screen)) {
        if (n.role == kLabel && reading.empty()) reading = n.path;
    }
    EXPECT_EQ(Text(reading), "00:00:00.0");
    ASSERT_TRUE(Click(Find(screen, kPushButton, "Start")));
    Session().Advance(13200);
    // The reading as the screen shows it (its tenths follow the run by a tick at most).
    const std::string shown = Text(reading);
    ASSERT_EQ(shown.rfind("00:00:13.", 0), 0u) << shown;
    // The prefix "00:00:13." is nine characters long, so substr(9) is the tenths digit:
    // "00:00:13.2" must be named "0 hours 0 minutes 13.2 seconds".
    EXPECT_EQ(Describe(reading).name, "0 hours 0 minutes 13." + shown.substr(9) + " seconds");
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < end) {
        pollfd p{m_client->Descriptor(), POLLIN, 0};
        poll(&p, 1, 10);
        m_client->Dispatch();
    }
    // 132 tenths passed: none of them reached the bus; a button's new caption ("Stop") did.
    std::vector<std::string> buttons;
    for (const Node& n : DescribeChildren(screen)) {
        // Written in the same "path member" form as the entries of `told`, so the two can be
        // compared directly.
        if (n.role == kPushButton) buttons.push_back(n.path + " PropertyChange");
    }
    std::lock_guard lock(mutex);
    for (const std::string& what : told) {
        if (what.find("PropertyChange") == std::string::npos) continue;
        EXPECT_NE(std::find(buttons.begin(), buttons.end(), what), buttons.end()) << what;
    }
}

}  // namespace
