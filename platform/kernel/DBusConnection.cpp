/*
 * Drives a private libdbus connection from one thread through callbacks that libdbus makes into a
 * shared State. A turn does the socket work, fires due time-outs and then dispatches, which runs
 * the message handlers and the reply callbacks. Once attached, a DescriptorWatch runs these turns
 * and learns after each one which socket events and time-out to wait for next. Calls that use the
 * connection between turns ask the watch for another turn when they leave work behind. Teardown
 * depends on its order, because libdbus holds plain pointers to the State.
 */
#include "platform/kernel/DBusConnection.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/kernel/DBusLibrary.h"
#include "platform/kernel/DescriptorWatch.h"

namespace kernel::dbus {
namespace {

using Steady = std::chrono::steady_clock;

std::string Why(const DBusError& error, const char* otherwise) {
    if (error.message != nullptr) return error.message;
    if (error.name != nullptr) return error.name;
    return otherwise;
}

// A time-out that libdbus owns, with its next due moment on the steady clock, so changes of the
// wall clock do not shift it.
struct Timeout {
    DBusTimeout* timeout;
    Steady::time_point due;
};

}  // namespace

struct Connection::State {
    const Functions* f = nullptr;
    DBusConnection* raw = nullptr;
    std::vector<std::pair<int, Handler>> handlers;
    int nextHandler = 1;
    std::vector<Timeout> timeouts;
    // Calls still without a reply. We own one reference to each, given up in ReplyArrived or in
    // the destructor.
    std::unordered_set<DBusPendingCall*> pending;
    std::unique_ptr<DescriptorWatch> watch;

    struct Awaited {
        State* state;
        DBusPendingCall* call;
        ReplyHandler onReply;
    };

    // Works on a copy of the list, so a handler added during the round first sees the next
    // message. Leaving a message unhandled lets libdbus give its default answer to a method call.
    static DBusHandlerResult Filter(DBusConnection*, DBusMessage* raw, void* data) {
        auto* state = static_cast<State*>(data);
        const Message message = Message::Share(raw);
        // A handler may add or remove handlers; the list of the moment is asked.
        const auto handlers = state->handlers;
        for (const auto& [id, handler] : handlers) {
            if (handler(message)) return DBUS_HANDLER_RESULT_HANDLED;
        }
        return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    }

    static dbus_bool_t AddTimeout(DBusTimeout* timeout, void* data) {
        auto* state = static_cast<State*>(data);
        state->timeouts.push_back({timeout, Due(state->f, timeout)});
        // The watch sleeps with the time-out of its last turn; a new turn makes it take this one
        // into account. Before attachment this does nothing.
        state->WantTurn();
        return TRUE;
    }
    static void RemoveTimeout(DBusTimeout* timeout, void* data) {
        auto& list = static_cast<State*>(data)->timeouts;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const Timeout& t) { return t.timeout == timeout; }),
                   list.end());
    }
    // Enabling or disabling restarts the full interval from now; a disabled entry stays in the
    // list but is skipped.
    static void ToggleTimeout(DBusTimeout* timeout, void* data) {
        auto* state = static_cast<State*>(data);
        for (Timeout& t : state->timeouts) {
            if (t.timeout == timeout) t.due = Due(state->f, timeout);
        }
        state->WantTurn();
    }
    static Steady::time_point Due(const Functions* f, DBusTimeout* timeout) {
        return Steady::now() + std::chrono::milliseconds(f->dbus_timeout_get_interval(timeout));
    }

    static void ReplyArrived(DBusPendingCall* call, void* data) {
        auto* awaited = static_cast<Awaited*>(data);
        State* state = awaited->state;
        const Message reply = Message::Adopt(state->f->dbus_pending_call_steal_reply(call));
        // Leaves the set before the unref, so the destructor cannot release the same reference
        // again.
        state->pending.erase(call);
        // Our reference goes after the handler: unref frees `awaited`.
        ReplyHandler onReply = std::move(awaited->onReply);
        state->f->dbus_pending_call_unref(call);
        if (onReply) onReply(reply);
    }
    static void FreeAwaited(void* data) { delete static_cast<Awaited*>(data); }

    void WantTurn() {
        if (watch) watch->RunSoon();
    }

    // Collects first and handles second, because handling may change the list. Each due moment
    // moves on by a whole interval before its handler runs, so a time-out that stays registered
    // fires again later.
    void HandleDueTimeouts() {
        const Steady::time_point now = Steady::now();
        std::vector<DBusTimeout*> due;
        for (Timeout& t : timeouts) {
            if (f->dbus_timeout_get_enabled(t.timeout) && t.due <= now) {
                due.push_back(t.timeout);
                t.due = Due(f, t.timeout);
            }
        }
        // Handling one may remove others; each is looked up again first.
        for (DBusTimeout* timeout : due) {
            const bool still = std::any_of(timeouts.begin(), timeouts.end(),
                                           [&](const Timeout& t) { return t.timeout == timeout; });
            if (still) f->dbus_timeout_handle(timeout);
        }
    }

    // Milliseconds until the nearest enabled time-out, or -1 when there is none. The added 1 makes
    // up for the cast's truncation: 10.7 ms left becomes 10, then 11, so the loop does not wake
    // just before the due moment and spin. One overdue by 5 ms gives -4, raised to 0.
    int NextTimeoutMs() const {
        const Steady::time_point now = Steady::now();
        long long best = -1;
        for (const Timeout& t : timeouts) {
            if (!f->dbus_timeout_get_enabled(t.timeout)) continue;
            const long long left = std::max<long long>(
                0, std::chrono::duration_cast<std::chrono::milliseconds>(t.due - now).count() + 1);
            if (best < 0 || left < best) best = left;
        }
        return static_cast<int>(std::min<long long>(best, INT_MAX));
    }

    void Dispatch() {
        f->dbus_connection_read_write(raw, 0);
        // Comes before the dispatch loop, so the error reply that an expired call queues is
        // delivered in the same turn.
        HandleDueTimeouts();
        while (f->dbus_connection_dispatch(raw) == DBUS_DISPATCH_DATA_REMAINS) {
        }
    }

    DescriptorWatch::Interest Interest() const {
        if (!f->dbus_connection_get_is_connected(raw)) return {0, -1};
        // POLLOUT is asked for only while something waits to be written; a socket is nearly always
        // writable and would otherwise wake the loop without pause.
        const short events = static_cast<short>(
            POLLIN | (f->dbus_connection_has_messages_to_send(raw) ? POLLOUT : 0));
        return {events, NextTimeoutMs()};
    }

    // After a call that may have read messages or left some unwritten.
    void AfterUse() {
        if (!watch) return;
        // Messages already read into libdbus's queue no longer make the socket readable, so
        // polling alone would leave them lying there.
        if (f->dbus_connection_has_messages_to_send(raw) ||
            f->dbus_connection_get_dispatch_status(raw) != DBUS_DISPATCH_COMPLETE) {
            watch->RunSoon();
        }
    }
};

std::unique_ptr<Connection> Connection::Open(Bus bus, std::string* error) {
    const std::string address = BusAddress(bus);
    if (address.empty()) {
        if (error) *error = bus == Bus::Session ? "no session bus" : "no system bus";
        return nullptr;
    }
    return OpenAddress(address, error);
}

std::unique_ptr<Connection> Connection::OpenAddress(const std::string& address,
                                                    std::string* error) {
    const Functions* f = Library();
    if (f == nullptr) {
        if (error) *error = "the D-Bus library cannot be loaded";
        return nullptr;
    }
    DBusError failure;
    f->dbus_error_init(&failure);
    DBusConnection* raw = f->dbus_connection_open_private(address.c_str(), &failure);
    if (raw != nullptr) {
        // Otherwise libdbus could end the whole process when the bus goes away.
        f->dbus_connection_set_exit_on_disconnect(raw, FALSE);
        if (!f->dbus_bus_register(raw, &failure)) {
            // A private connection must be closed by its owner before the last reference goes.
            f->dbus_connection_close(raw);
            f->dbus_connection_unref(raw);
            raw = nullptr;
        }
    }
    if (raw == nullptr) {
        if (error) *error = Why(failure, "cannot connect");
        f->dbus_error_free(&failure);
        return nullptr;
    }
    auto state = std::make_unique<State>();
    state->f = f;
    state->raw = raw;
    const char* unique = f->dbus_bus_get_unique_name(raw);
    // libdbus keeps the State's address. Moving the unique_ptr into the Connection below does not
    // move the State itself, so the pointer stays good.
    f->dbus_connection_set_timeout_functions(raw, &State::AddTimeout, &State::RemoveTimeout,
                                             &State::ToggleTimeout, state.get(), nullptr);
    f->dbus_connection_add_filter(raw, &State::Filter, state.get(), nullptr);
    auto connection = std::unique_ptr<Connection>(new Connection(std::move(state)));
    connection->m_uniqueName = unique != nullptr ? unique : "";
    return connection;
}

Connection::Connection(std::unique_ptr<State> state) : m_state(std::move(state)) {}

Connection::~Connection() {
    State& s = *m_state;
    // The watch goes first so that no further turn starts. Cancelled calls never report, and their
    // unref frees the Awaited records. The filter is removed before the close, which keeps the
    // disconnect signal from the handlers. Clearing the time-out functions may still call
    // RemoveTimeout, so the State has to live until then; as a member it outlasts this body.
    s.watch.reset();
    for (DBusPendingCall* call :
         std::vector<DBusPendingCall*>(s.pending.begin(), s.pending.end())) {
        s.f->dbus_pending_call_cancel(call);
        s.f->dbus_pending_call_unref(call);
    }
    s.pending.clear();
    s.f->dbus_connection_remove_filter(s.raw, &State::Filter, &s);
    s.f->dbus_connection_close(s.raw);
    s.f->dbus_connection_set_timeout_functions(s.raw, nullptr, nullptr, nullptr, nullptr, nullptr);
    s.f->dbus_connection_unref(s.raw);
}

bool Connection::Connected() const {
    return m_state->f->dbus_connection_get_is_connected(m_state->raw);
}

int Connection::Descriptor() const {
    int fd = -1;
    if (!m_state->f->dbus_connection_get_unix_fd(m_state->raw, &fd)) return -1;
    return fd;
}

bool Connection::Send(const Message& message) {
    if (!message) return false;
    // True means queued, not delivered.
    const bool sent = m_state->f->dbus_connection_send(m_state->raw, message.Raw(), nullptr);
    m_state->AfterUse();
    return sent;
}

Message Connection::Call(const Message& call, int timeoutMs, std::string* error) {
    if (!call) {
        if (error) *error = "no message";
        return {};
    }
    DBusError failure;
    m_state->f->dbus_error_init(&failure);
    // libdbus turns an error reply into a null result with `failure` filled in, so a returned
    // message is never an error. `error` is written only on failure.
    Message reply = Message::Adopt(m_state->f->dbus_connection_send_with_reply_and_block(
        m_state->raw, call.Raw(), timeoutMs, &failure));
    if (!reply && error) *error = Why(failure, "no reply");
    m_state->f->dbus_error_free(&failure);
    m_state->AfterUse();
    return reply;
}

bool Connection::CallAsync(const Message& call, int timeoutMs, ReplyHandler onReply) {
    if (!call) return false;
    State& s = *m_state;
    DBusPendingCall* pending = nullptr;
    // On a closed connection libdbus reports success but leaves `pending` null, so both are
    // checked.
    if (!s.f->dbus_connection_send_with_reply(s.raw, call.Raw(), &pending, timeoutMs) ||
        pending == nullptr) {
        return false;
    }
    auto* awaited = new State::Awaited{&s, pending, std::move(onReply)};
    // From here on the pending call owns `awaited` and frees it through FreeAwaited; only when
    // this fails is it deleted by hand.
    if (!s.f->dbus_pending_call_set_notify(pending, &State::ReplyArrived, awaited,
                                           &State::FreeAwaited)) {
        delete awaited;
        s.f->dbus_pending_call_cancel(pending);
        s.f->dbus_pending_call_unref(pending);
        return false;
    }
    s.pending.insert(pending);
    s.AfterUse();
    return true;
}

int Connection::AddHandler(Handler handler) {
    const int id = m_state->nextHandler++;
    m_state->handlers.emplace_back(id, std::move(handler));
    return id;
}

void Connection::RemoveHandler(int id) {
    auto& list = m_state->handlers;
    list.erase(
        std::remove_if(list.begin(), list.end(), [&](const auto& h) { return h.first == id; }),
        list.end());
}

bool Connection::AddMatch(const std::string& rule) {
    // Without an error to fill in, libdbus sends and does not wait.
    m_state->f->dbus_bus_add_match(m_state->raw, rule.c_str(), nullptr);
    m_state->AfterUse();
    // Tells only whether the connection is up; the bus's verdict on the rule is not awaited.
    return Connected();
}

bool Connection::RemoveMatch(const std::string& rule) {
    m_state->f->dbus_bus_remove_match(m_state->raw, rule.c_str(), nullptr);
    m_state->AfterUse();
    return Connected();
}

void Connection::Dispatch() {
    m_state->Dispatch();
}

void Connection::AttachToWindowThread() {
    State& s = *m_state;
    if (s.watch) return;
    const int fd = Descriptor();
    if (fd < 0) return;
    // Each turn returns a fresh interest, as dispatching may have queued messages or changed
    // time-outs. The captured State outlives the watch, which the destructor resets first.
    s.watch = std::make_unique<DescriptorWatch>(fd, s.Interest(), [&s] {
        s.Dispatch();
        return s.Interest();
    });
    // What came before the attachment (read during a blocking call) is dispatched at once.
    s.watch->RunSoon();
}

}  // namespace kernel::dbus
