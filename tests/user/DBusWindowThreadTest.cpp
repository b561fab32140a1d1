// A D-Bus connection attached to the window thread is served by its message loop.
#include <gtest/gtest.h>
#include <poll.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/host/headless/TestSession.h"
#include "platform/kernel/DBusConnection.h"
#include "tests/kernel/PrivateBus.h"

using kernel::dbus::Connection;
using kernel::dbus::Message;

namespace {

// Polls `done` every 5 ms on the calling thread and returns false once about 5 seconds of
// steady-clock time have passed. `done` is asked before the deadline, so a condition that already
// holds succeeds without a sleep.
template <typename Done>
bool AwaitRealTime(Done done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(DBusOnTheWindowThread, SignalsAndRepliesArriveWhileTheLoopSleeps) {
    PrivateBus bus;
    ASSERT_FALSE(bus.Address().empty());
    host::TestSession session;
    std::unique_ptr<Connection> attached;
    std::thread::id windowThread;
    // Atomic because the callbacks write these on the window thread while the test thread polls
    // them.
    std::atomic<int> signals{0};
    std::atomic<bool> replied{false};
    std::atomic<bool> offThread{false};
    const std::string name = session.RunOnWindowThread([&] {
        windowThread = std::this_thread::get_id();
        attached = Connection::OpenAddress(bus.Address());
        // An ASSERT cannot leave a lambda that returns a value, so a failed connection is reported
        // as an empty name and asserted outside.
        if (!attached) return std::string();
        attached->AddHandler([&](const Message& m) {
            // The bus daemon sends signals of its own, such as NameAcquired; counting them would
            // upset the exact total of 3.
            if (!m.Is("org.vorlix.Test", "Ping")) return false;
            offThread = offThread || std::this_thread::get_id() != windowThread;
            ++signals;
            return true;
        });
        attached->AddMatch("type='signal',interface='org.vorlix.Test'");
        attached->AttachToWindowThread();
        // The bus answers while the loop sleeps.
        attached->CallAsync(Message::MethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                "org.freedesktop.DBus", "GetId"),
                            5000, [&](const Message& reply) {
                                offThread = offThread || std::this_thread::get_id() != windowThread;
                                replied = reply.Type() == kernel::dbus::MessageType::MethodReturn;
                            });
        return attached->UniqueName();
    });
    ASSERT_FALSE(name.empty());
    // The match rule went out before GetId on the same connection, and the bus handles a
    // connection's messages in order. Once the reply is here the rule is in force, so no ping can
    // be missed.
    ASSERT_TRUE(AwaitRealTime([&] { return replied.load(); }));

    auto sender = Connection::OpenAddress(bus.Address());
    ASSERT_TRUE(sender);
    for (int i = 0; i < 3; ++i) {
        Message ping = Message::Signal("/org/vorlix/Test", "org.vorlix.Test", "Ping");
        sender->Send(ping);
    }
    ASSERT_TRUE(AwaitRealTime([&] { return signals.load() == 3; }));
    EXPECT_FALSE(offThread);
    // The handlers refer to locals of this test, so the connection goes first, on the thread that
    // serves it.
    session.RunOnWindowThread([&] { attached.reset(); });
}

}  // namespace
