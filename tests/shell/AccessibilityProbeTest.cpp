// The question whether assistive technology is on, asked without libdbus of a real bus with a
// stand-in for at-spi2-core's org.a11y.Bus.
#include "platform/shell/AccessibilityProbe.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <atomic>
#include <thread>

#include "platform/kernel/DBusConnection.h"
#include "tests/kernel/PrivateBus.h"

namespace {

using kernel::dbus::Connection;
using kernel::dbus::Message;
using kernel::dbus::Reader;
using kernel::dbus::Writer;

// Owns org.a11y.Bus on the bus and answers the two properties from its own thread.
class StatusService {
  public:
    StatusService(const std::string& address, bool isEnabled, bool screenReader, bool answers)
        : m_bus(Connection::OpenAddress(address)) {
        Message request = Message::MethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                              "org.freedesktop.DBus", "RequestName");
        Writer(request).String("org.a11y.Bus").UInt32(0);
        EXPECT_TRUE(m_bus->Call(request, 5000));
        m_bus->AddHandler([=, this](const Message& call) {
            if (!call.Is("org.freedesktop.DBus.Properties", "Get")) return false;
            if (!answers) return true;
            Reader in(call);
            std::string interface, name;
            in.String(&interface);
            in.String(&name);
            Message reply = call.Reply();
            Writer(reply)
                .OpenVariant("b")
                .Bool(name == "IsEnabled" ? isEnabled : screenReader)
                .Close();
            m_bus->Send(reply);
            return true;
        });
        m_serving = std::thread([this] {
            while (!m_stop) {
                pollfd p{m_bus->Descriptor(), POLLIN, 0};
                poll(&p, 1, 20);
                m_bus->Dispatch();
            }
        });
    }
    ~StatusService() {
        m_stop = true;
        m_serving.join();
    }

  private:
    std::unique_ptr<Connection> m_bus;
    std::atomic<bool> m_stop{false};
    std::thread m_serving;
};

TEST(AccessibilityProbe, AsksBothPropertiesOfTheRunningLauncher) {
    PrivateBus bus;
    ASSERT_FALSE(bus.Address().empty());
    // No launcher on the bus (and none is started for the question).
    EXPECT_FALSE(shell::AccessibilityProbe::Ask(bus.Address()));
    const struct {
        bool isEnabled, screenReader, answers, on;
    } kCases[] = {
        {false, false, true, false},
        {true, false, true, true},
        {false, true, true, true},
        {true, true, false, false},  // a launcher that does not answer in time is off
    };
    for (const auto& c : kCases) {
        StatusService service(bus.Address(), c.isEnabled, c.screenReader, c.answers);
        EXPECT_EQ(shell::AccessibilityProbe::Ask(bus.Address()), c.on)
            << c.isEnabled << c.screenReader << c.answers;
    }
}

TEST(AccessibilityProbe, AddressesWithoutALocalSocketAreOff) {
    for (const char* address : {"", "tcp:host=localhost,port=1", "unix:path=/nonexistent/bus",
                                "unix:guid=1234", "unix:path=", "garbage"}) {
        EXPECT_FALSE(shell::AccessibilityProbe::Ask(address)) << address;
    }
}

}  // namespace
