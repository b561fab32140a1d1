#pragma once
// A private connection to a D-Bus bus over libdbus (loaded at first use). Everything it does runs
// on the thread that uses it; once attached to the window thread, what arrives is read and
// handed to the handlers from the window thread's message loop, which sleeps on the socket
// with its other sources (DescriptorWatch.h).
#include <functional>
#include <memory>
#include <string>

#include "platform/kernel/DBusAddress.h"
#include "platform/kernel/DBusMessage.h"

namespace kernel::dbus {

class Connection {
  public:
    // Connects and registers with the bus (Hello). Null, with `error` saying why, when there is
    // no such bus (BusAddress), libdbus cannot be loaded or the bus cannot be reached.
    static std::unique_ptr<Connection> Open(Bus bus, std::string* error = nullptr);
    static std::unique_ptr<Connection> OpenAddress(const std::string& address,
                                                   std::string* error = nullptr);
    // Closes the connection; no handler or reply callback runs afterwards.
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The name the bus gave us (":1.42").
    const std::string& UniqueName() const { return m_uniqueName; }
    bool Connected() const;

    // Sends a signal, reply or method call that wants no reply; false when it could not be
    // queued. Written at once when the socket takes it, the rest from the message loop.
    bool Send(const Message& message);
    // Sends `call` and blocks until its reply, for at most `timeoutMs`. Returns the method
    // return, or an empty message with `error` set (an error reply's name and text, a
    // time-out). Handlers do not run meanwhile; what arrives waits for the next dispatch.
    Message Call(const Message& call, int timeoutMs, std::string* error = nullptr);
    // Sends `call`; `onReply` runs at a later dispatch with the method return or the error
    // (also a time-out after `timeoutMs`, as an error message). False when it could not be sent.
    using ReplyHandler = std::function<void(const Message& reply)>;
    bool CallAsync(const Message& call, int timeoutMs, ReplyHandler onReply);

    // Signals (after AddMatch) and method calls addressed to us go to the handlers in the order
    // they were added until one returns true. A method call that wants a reply and that no
    // handler takes is answered with org.freedesktop.DBus.Error.UnknownMethod. When the bus goes
    // away the handlers see the signal org.freedesktop.DBus.Local.Disconnected.
    using Handler = std::function<bool(const Message& message)>;
    int AddHandler(Handler handler);  // an id for RemoveHandler
    void RemoveHandler(int id);
    // Asks the bus for the signals that `rule` matches ("type='signal',interface='...'").
    // Sent without waiting for the answer.
    bool AddMatch(const std::string& rule);
    bool RemoveMatch(const std::string& rule);

    // Reads and writes what the socket allows without blocking, runs the handlers of what
    // arrived and handles the time-outs of CallAsync. For a connection not attached.
    void Dispatch();
    // From now on Dispatch runs from the window thread's message loop whenever the socket has
    // something (or a write or time-out is pending). Call on the window thread; the connection
    // is then used only there.
    void AttachToWindowThread();
    int Descriptor() const;

    struct State;

  private:
    explicit Connection(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
    std::string m_uniqueName;
};

}  // namespace kernel::dbus
