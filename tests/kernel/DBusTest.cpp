/*
 * Checks the connection and message wrappers around libdbus. The TwoPeers tests join a server and
 * a client to a private bus and pass calls and signals between them; nothing moves until PumpUntil
 * polls the descriptors and dispatches, which is when handlers and reply callbacks run. A blocking
 * call holds up its own thread, so the server is then pumped from a second one. The DBusMessage
 * tests write and read messages without a bus, and the address test changes environment variables
 * that it must restore.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/kernel/DBusConnection.h"
#include "tests/kernel/PrivateBus.h"

using kernel::dbus::Connection;
using kernel::dbus::Message;
using kernel::dbus::MessageType;
using kernel::dbus::Reader;
using kernel::dbus::Writer;

namespace {

// Reply limit for calls expected to be answered, as long as PumpUntil waits.
constexpr int kReplyMs = 5000;

// Serves connections that are not attached to a window thread, until `done` or five seconds.
template <typename Done>
bool PumpUntil(std::initializer_list<Connection*> connections, Done done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::vector<pollfd> fds;
        for (Connection* c : connections) fds.push_back({c->Descriptor(), POLLIN, 0});
        // The wait is kept to 20 ms because some changes never show on a descriptor: a reply's
        // time limit running out, or a stop flag set by another thread. The result is not needed,
        // as the loop dispatches either way.
        poll(fds.data(), fds.size(), 20);
        // Every connection is dispatched, readable or not, since messages may already have been
        // read into its queue.
        for (Connection* c : connections) c->Dispatch();
    }
    return true;
}

// The connections are declared after the bus and so are closed before it goes. A fatal failure in
// SetUp keeps the test body from running.
struct TwoPeers : ::testing::Test {
    PrivateBus bus;
    std::unique_ptr<Connection> server;
    std::unique_ptr<Connection> client;
    void SetUp() override {
        ASSERT_FALSE(bus.Address().empty());
        std::string error;
        server = Connection::OpenAddress(bus.Address(), &error);
        ASSERT_TRUE(server) << error;
        client = Connection::OpenAddress(bus.Address(), &error);
        ASSERT_TRUE(client) << error;
        // The bus gives out unique names, which start with a colon. Two different names show that
        // OpenAddress made two connections and did not share one.
        EXPECT_EQ(server->UniqueName().rfind(":", 0), 0u);
        EXPECT_NE(server->UniqueName(), client->UniqueName());
    }
    // The server answers Echo(s, i) with (s, i + 1) and leaves Hang unanswered.
    void ServeEcho() {
        // A handler returns true to take a message and false to pass it on. Hang is taken without
        // a reply, so its caller runs into the time limit, while a method nobody takes is answered
        // with an UnknownMethod error.
        server->AddHandler([this](const Message& call) {
            if (call.Is("org.vorlix.Test", "Hang")) return true;
            if (!call.Is("org.vorlix.Test", "Echo")) return false;
            Reader in(call);
            std::string text;
            int32_t number = 0;
            Message reply = call.Reply();
            // If the arguments can't be read, the reply still goes out, but empty.
            if (in.String(&text) && in.Int32(&number)) Writer(reply).String(text).Int32(number + 1);
            server->Send(reply);
            return true;
        });
    }
    // Builds a call to the server with the arguments Echo expects; the accented letter checks that
    // UTF-8 text survives the trip.
    Message Call(const char* method) {
        Message call = Message::MethodCall(server->UniqueName(), "/org/vorlix/Test",
                                           "org.vorlix.Test", method);
        Writer(call).String("héllo").Int32(41);
        return call;
    }
};

TEST_F(TwoPeers, AMethodCallIsAnsweredAsynchronouslyAndBlocking) {
    ServeEcho();
    Message reply;
    ASSERT_TRUE(client->CallAsync(Call("Echo"), kReplyMs, [&](const Message& m) { reply = m; }));
    // The callback runs inside this loop. An empty Message is false, so the reply turns true once
    // it has been stored.
    ASSERT_TRUE(PumpUntil({server.get(), client.get()}, [&] { return bool(reply); }));
    ASSERT_EQ(reply.Type(), MessageType::MethodReturn);
    Reader in(reply);
    std::string text;
    int32_t number = 0;
    EXPECT_TRUE(in.String(&text) && in.Int32(&number) && in.AtEnd());
    EXPECT_EQ(text, "héllo");
    EXPECT_EQ(number, 42);

    // Blocking: the server answers from a thread of its own meanwhile.
    std::atomic<bool> stop{false};
    // The client's blocking call keeps this thread from pumping, so without a second thread the
    // server would never see the call.
    std::thread serving([&] { PumpUntil({server.get()}, [&] { return stop.load(); }); });
    std::string error;
    const Message blocking = client->Call(Call("Echo"), kReplyMs, &error);
    stop = true;
    serving.join();
    // Checked only after the join: a fatal assertion returns from the test, and destroying a
    // thread not yet joined would end the process.
    ASSERT_TRUE(blocking) << error;
    EXPECT_EQ(blocking.Signature(), "si");
}

TEST_F(TwoPeers, UnansweredAndUnknownCallsEndInErrors) {
    ServeEcho();
    Message unknown, hung;
    client->CallAsync(Call("Missing"), kReplyMs, [&](const Message& m) { unknown = m; });
    // A limit of 100 ms, well within PumpUntil's five seconds, so the NoReply error arrives while
    // the loop still runs.
    client->CallAsync(Call("Hang"), 100, [&](const Message& m) { hung = m; });
    ASSERT_TRUE(PumpUntil({server.get(), client.get()}, [&] { return unknown && hung; }));
    EXPECT_EQ(unknown.Type(), MessageType::Error);
    EXPECT_EQ(unknown.ErrorName(), "org.freedesktop.DBus.Error.UnknownMethod");
    EXPECT_EQ(hung.Type(), MessageType::Error);
    EXPECT_EQ(hung.ErrorName(), "org.freedesktop.DBus.Error.NoReply");

    std::atomic<bool> stop{false};
    std::thread serving([&] { PumpUntil({server.get()}, [&] { return stop.load(); }); });
    std::string error;
    // A blocking call that ends in an error returns an empty message, and the reason goes into the
    // error text, which names the method.
    EXPECT_FALSE(client->Call(Call("Missing"), kReplyMs, &error));
    stop = true;
    serving.join();
    EXPECT_NE(error.find("Missing"), std::string::npos) << error;
}

TEST_F(TwoPeers, MatchedSignalsReachTheHandlersInOrderUntilOneTakesThem) {
    std::vector<std::string> seen;
    // The bus's own signals (NameAcquired) pass first.
    client->AddHandler([](const Message& m) { return m.Interface() != "org.vorlix.Test"; });
    // Takes only "Taken", so the second handler never sees that signal; "Passed" goes on to both.
    client->AddHandler([&](const Message& m) {
        seen.push_back("first " + m.Member());
        return m.Member() == "Taken";
    });
    const int second = client->AddHandler([&](const Message& m) {
        seen.push_back("second " + m.Member());
        return true;
    });
    client->AddMatch("type='signal',interface='org.vorlix.Test'");
    // The match is in place once a later call through the bus returns.
    ASSERT_TRUE(client->Call(Message::MethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                 "org.freedesktop.DBus", "GetId"),
                             kReplyMs));
    server->Send(Message::Signal("/org/vorlix/Test", "org.vorlix.Test", "Taken"));
    server->Send(Message::Signal("/org/vorlix/Test", "org.vorlix.Test", "Passed"));
    server->Send(Message::Signal("/org/vorlix/Test", "org.vorlix.Other", "Unmatched"));
    ASSERT_TRUE(PumpUntil({client.get()}, [&] { return seen.size() >= 3; }));
    EXPECT_EQ(seen, (std::vector<std::string>{"first Taken", "first Passed", "second Passed"}));

    // Handlers are removed by the number AddHandler returned. The first handler passes "Again" on,
    // so the second would have added an entry had it still been there.
    client->RemoveHandler(second);
    seen.clear();
    server->Send(Message::Signal("/org/vorlix/Test", "org.vorlix.Test", "Again"));
    ASSERT_TRUE(PumpUntil({client.get()}, [&] { return !seen.empty(); }));
    EXPECT_EQ(seen, std::vector<std::string>{"first Again"});
}

// libdbus reports a lost connection through a local Disconnected signal, and can be set to end the
// process at that point. Getting past the pump shows that the process lives on.
TEST_F(TwoPeers, TheBusGoingAwayIsASignalNotAnExit) {
    bool disconnected = false;
    client->AddHandler([&](const Message& m) {
        disconnected = disconnected || m.Is("org.freedesktop.DBus.Local", "Disconnected");
        return false;
    });
    bus.Stop();
    ASSERT_TRUE(PumpUntil({client.get()}, [&] { return disconnected; }));
    EXPECT_FALSE(client->Connected());
    // Send's own result is left open; the check fails only if it reports success while the
    // connection still counts as open.
    EXPECT_FALSE(client->Send(Message::Signal("/a", "org.vorlix.Test", "Late")) &&
                 client->Connected());
}

// Each Open on the writer needs its Close, and each Enter on the reader its Leave, innermost
// first.
TEST(DBusMessage, NestedArgumentsRoundTrip) {
    ASSERT_TRUE(kernel::dbus::Available());
    Message m = Message::Signal("/org/a11y/atspi/accessible/root", "org.vorlix.Test", "Tree");
    Writer w(m);
    w.OpenArray("(so)");
    w.OpenStruct().String(":1.7").ObjectPath("/org/a11y/atspi/accessible/3").Close();
    w.Close();
    w.OpenArray("{sv}");
    // The first Close ends the variant, the second the dictionary entry; the array is closed on
    // the next line.
    w.OpenDictEntry().String("name").OpenVariant("s").String("Start").Close().Close();
    w.Close();
    w.Bool(true).UInt32(7).Int64(-5).UInt64(1ull << 40).Double(2.5).Byte(9);
    ASSERT_TRUE(w.Ok());
    EXPECT_EQ(m.Signature(), "a(so)a{sv}buxtdy");

    Reader r(m);
    std::string name, path, key, value;
    // Once into the array, once into its first struct.
    ASSERT_TRUE(r.Enter() && r.Enter());
    EXPECT_TRUE(r.String(&name) && r.String(&path));
    // AtEnd looks only at the current level: after leaving the struct it says that the array has
    // no second element.
    EXPECT_TRUE(r.Leave() && r.AtEnd() && r.Leave());
    EXPECT_EQ(r.Peek(), 'a');
    ASSERT_TRUE(r.Enter() && r.Enter());
    EXPECT_EQ(r.Peek(), 's');
    EXPECT_TRUE(r.String(&key) && r.Enter() && r.String(&value) && r.Leave());
    EXPECT_TRUE(r.Leave() && r.Leave());
    bool b = false;
    uint32_t u = 0;
    int64_t x = 0;
    uint64_t t = 0;
    double d = 0;
    uint8_t y = 0;
    // A read of the wrong type must leave the position alone, or the reads that follow would each
    // be one argument off.
    EXPECT_FALSE(r.String(&value));  // a bool is next; nothing moves
    EXPECT_TRUE(r.Bool(&b) && r.UInt32(&u) && r.Int64(&x) && r.UInt64(&t) && r.Double(&d) &&
                r.Byte(&y) && r.AtEnd());
    EXPECT_EQ(std::make_tuple(name, path, key, value, b, u, x, t, d, y),
              std::make_tuple(std::string(":1.7"), std::string("/org/a11y/atspi/accessible/3"),
                              std::string("name"), std::string("Start"), true, 7u, int64_t{-5},
                              uint64_t{1} << 40, 2.5, uint8_t{9}));
    // At the top level there is nothing to leave.
    EXPECT_FALSE(r.Leave());
}

TEST(DBusMessage, BadNamesAndTextNeverReachLibdbus) {
    // libdbus ends the process on any of these; we refuse them or mend the text.
    EXPECT_FALSE(Message::MethodCall("org.x", "no/slash", "org.x", "M"));
    EXPECT_FALSE(Message::MethodCall("org.x", "/", "org..x", "M"));
    EXPECT_FALSE(Message::MethodCall("org.x", "/", "org.x", "M-inus"));
    EXPECT_FALSE(Message::Signal("/ok", "org.x", ""));
    EXPECT_FALSE(Message().Reply());

    Message m = Message::Signal("/ok", "org.vorlix.Test", "Text");
    Writer w(m);
    // Each of the two invalid bytes becomes one U+FFFD, three bytes in UTF-8. The second text is
    // cut at its zero byte, since a D-Bus string can't contain one.
    w.String("ok\xff\xfe end").String(std::string("cut\0off", 7));
    EXPECT_TRUE(w.Ok());
    // A bad path can't be mended like text, so it is refused and Ok turns false; the two strings
    // already written stay readable.
    w.ObjectPath("not a path");
    EXPECT_FALSE(w.Ok());
    Reader r(m);
    std::string mended, cut;
    EXPECT_TRUE(r.String(&mended) && r.String(&cut));
    EXPECT_EQ(mended, "ok\xef\xbf\xbd\xef\xbf\xbd end");
    EXPECT_EQ(cut, "cut");

    Message unbalanced = Message::Signal("/ok", "org.vorlix.Test", "Text");
    // Fails because nothing is open to close; the next line fails because its array is still open.
    EXPECT_FALSE(Writer(unbalanced).Close().Ok());
    EXPECT_FALSE(Writer(unbalanced).OpenArray("s").Ok());
}

// Uses only non-fatal checks between changing the variables and restoring them, so a failure can't
// skip the restoring. The old values are copied first, as setenv may invalidate the pointers from
// getenv.
TEST(DBusAddress, ComesFromTheSessionOrItsRuntimeFolderAndNeverFromAutolaunch) {
    TempFolder runtime;
    const char* saved = getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string savedAddress = saved ? saved : "";
    const char* savedRuntime = getenv("XDG_RUNTIME_DIR");
    const std::string savedRuntimeDir = savedRuntime ? savedRuntime : "";

    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    // With no address set and an empty runtime folder the answer is an empty string, and Open then
    // fails with its own message.
    EXPECT_EQ(kernel::dbus::BusAddress(kernel::dbus::Bus::Session), "");
    std::string error;
    EXPECT_FALSE(Connection::Open(kernel::dbus::Bus::Session, &error));
    EXPECT_EQ(error, "no session bus");
    // An address is given but nothing listens there, so the error has to come from the attempt to
    // connect.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
    EXPECT_FALSE(Connection::Open(kernel::dbus::Bus::Session, &error));
    EXPECT_FALSE(error.empty());

    {
        PrivateBus bus;
        setenv("DBUS_SESSION_BUS_ADDRESS", bus.Address().c_str(), 1);
        EXPECT_TRUE(Connection::Open(kernel::dbus::Bus::Session, &error)) << error;
    }

    // A variable that was unset is removed again, not set to an empty string.
    if (saved) {
        setenv("DBUS_SESSION_BUS_ADDRESS", savedAddress.c_str(), 1);
    } else {
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    if (savedRuntime) {
        setenv("XDG_RUNTIME_DIR", savedRuntimeDir.c_str(), 1);
    } else {
        unsetenv("XDG_RUNTIME_DIR");
    }
}

}  // namespace
