/*
 * Puts notices on the desktop's notification server over the session bus and passes the user's
 * answers to a handler. One State holds the connection and a map from the program's tag to the
 * server's id. Posting adds an entry with id 0, the asynchronous reply fills in the id, and a
 * signal, a withdrawal or a failed reply removes the entry. Bus opens the connection at first
 * need, and every sending path goes through it. Nothing here is locked, so replies and signals
 * have to arrive on the window thread.
 */
#include "platform/shell/DesktopNotices.h"

#include <cstdio>
#include <map>
#include <memory>

#include "platform/gdi/DeviceContext.h"
#include "platform/kernel/DBusConnection.h"
#include "platform/kernel/DesktopNotify.h"
#include "platform/kernel/ShownNotices.h"
#include "platform/kernel/Utf8.h"

namespace shell {
namespace {

namespace dbus = kernel::dbus;
namespace notify = kernel::notify;

constexpr int kCallTimeoutMs = 5000;

// One notice as the server knows it. Until Notify's reply comes, the id is 0; a withdrawal
// meanwhile closes it when the id arrives.
struct Shown {
    uint32_t id = 0;
    bool withdrawn = false;
};

struct State {
    std::unique_ptr<dbus::Connection> bus;
    // Remembers that opening the bus failed, so later notices do not try again until
    // EndDesktopNotices clears it.
    bool failed = false;
    std::map<uint32_t, Shown> byTag;
    NoticeAnswerHandler handler;
};

State& Notices() {
    static State state;
    return state;
}

void TellOnce(const std::string& why) {
    // Kept apart from State, so EndDesktopNotices does not reset it: one line per process,
    // whatever the reason.
    static bool told = false;
    if (told) return;
    told = true;
    std::fprintf(stderr, "vorlix: no desktop notifications: %s\n", why.c_str());
}

// Returns true for the two signals it knows, even when the id belongs to none of our entries. The
// match rule names only the interface, so signals about other programs' notices can come here too.
bool TakeSignal(const dbus::Message& message) {
    State& s = Notices();
    const bool action = message.Is(notify::kInterface, "ActionInvoked");
    if (!action && !message.Is(notify::kInterface, "NotificationClosed")) return false;
    dbus::Reader in(message);
    uint32_t id = 0;
    // Id 0 marks entries still waiting for their reply, so a signal carrying 0 must not be
    // compared with them.
    if (!in.UInt32(&id) || id == 0) return true;
    for (auto it = s.byTag.begin(); it != s.byTag.end(); ++it) {
        if (it->second.id != id) continue;
        // Copied because erasing the entry invalidates the iterator, and the handler still needs
        // the tag.
        const uint32_t tag = it->first;
        if (!action) {
            s.byTag.erase(it);
            return true;
        }
        std::string key;
        in.String(&key);
        const NoticeAnswer answer =
            key == notify::kDismissAction ? NoticeAnswer::Dismiss : NoticeAnswer::Open;
        // The answer is the notice's end: the server closes it.
        s.byTag.erase(it);
        // Called after the entry is gone, so the handler may withdraw this tag without effect or
        // post it again and get a fresh entry.
        if (s.handler) s.handler(tag, answer);
        return true;
    }
    return true;
}

dbus::Connection* Bus() {
    State& s = Notices();
    if (s.bus || s.failed) return s.bus.get();
    if (dbus::BusAddress(dbus::Bus::Session).empty()) {
        s.failed = true;
        TellOnce("no session bus");
        return nullptr;
    }
    std::string error;
    s.bus = dbus::Connection::Open(dbus::Bus::Session, &error);
    if (!s.bus) {
        s.failed = true;
        TellOnce(error.empty() ? "the session bus cannot be reached" : error);
        return nullptr;
    }
    s.bus->AttachToWindowThread();
    // The bus delivers broadcast signals only to connections that asked for them with a match
    // rule; without it no answer would come in.
    s.bus->AddMatch(std::string("type='signal',interface='") + notify::kInterface + "'");
    s.bus->AddHandler(TakeSignal);
    return s.bus.get();
}

// Turns the icon into rows of RGBA bytes, with magenta as the transparent colour. A pixel
// 0x00FFA000 becomes FF A0 00 FF, and 0x00FF00FF becomes four zeros. The mask drops the top byte
// first, so it cannot upset the comparison.
void AddIcon(HICON icon, notify::Notice* notice) {
    if (!icon) return;
    const gdi::Surface& pixels = icon->Pixels();
    notice->iconWidth = pixels.Width();
    notice->iconHeight = pixels.Height();
    notice->iconRgba.reserve(static_cast<size_t>(pixels.Width()) * pixels.Height() * 4);
    for (int y = 0; y < pixels.Height(); ++y) {
        for (int x = 0; x < pixels.Width(); ++x) {
            const uint32_t px = pixels.At(x, y) & 0x00FFFFFF;
            const bool clear = px == 0x00FF00FF;
            for (const int shift : {16, 8, 0})
                notice->iconRgba.push_back(clear ? 0 : static_cast<uint8_t>(px >> shift));
            notice->iconRgba.push_back(clear ? 0 : 0xFF);
        }
    }
}

void Close(uint32_t id) {
    dbus::Connection* bus = Bus();
    if (!bus || id == 0) return;
    dbus::Message call = notify::CloseCall(id);
    if (!call) return;
    call.SetNoReplyExpected(true);
    bus->Send(call);
}

}  // namespace

void SetDesktopNoticeHandler(NoticeAnswerHandler handler) {
    Notices().handler = std::move(handler);
}

void PostDesktopNotice(const DesktopNotice& notice) {
    dbus::Connection* bus = Bus();
    if (!bus) return;
    State& s = Notices();
    notify::Notice n;
    n.summary = kernel::WideToUtf8(notice.summary);
    n.body = kernel::WideToUtf8(notice.body);
    n.dismissLabel = kernel::WideToUtf8(notice.dismissLabel);
    AddIcon(notice.icon, &n);
    // Asked for even when the tag is already known, so the waiter's record for this summary is
    // used up either way.
    const uint32_t waiters = notify::TakeShownNotice(n.summary);
    const auto known = s.byTag.find(notice.tag);
    // Our own id goes first, then the waiter's. In the notification protocol 0 replaces nothing
    // and makes a new notice, which is what happens when neither exists.
    n.replaces = known != s.byTag.end() && known->second.id != 0 ? known->second.id : waiters;
    const dbus::Message call = notify::NotifyCall(n);
    if (!call) return;
    // Must be in place before the call, since the reply looks it up by tag. Overwriting also
    // clears an earlier withdrawal, so posting a tag again revives it.
    s.byTag[notice.tag] = Shown{};
    const uint32_t tag = notice.tag;
    // Captures the tag by value: the caller's notice may be gone when the reply comes.
    bus->CallAsync(call, kCallTimeoutMs, [tag](const dbus::Message& reply) {
        State& state = Notices();
        const uint32_t id = notify::NotifiedId(reply);
        if (id == 0) {
            TellOnce(reply.ErrorName().empty() ? "no answer from the notification server"
                                               : reply.ErrorName());
            state.byTag.erase(tag);
            return;
        }
        const auto it = state.byTag.find(tag);
        // The entry may have been removed while the call was under way; then there is nothing left
        // to hold the id.
        if (it == state.byTag.end()) return;
        if (it->second.withdrawn) {
            state.byTag.erase(it);
            Close(id);
            return;
        }
        it->second.id = id;
    });
}

void WithdrawDesktopNotice(uint32_t tag) {
    State& s = Notices();
    const auto it = s.byTag.find(tag);
    if (it == s.byTag.end()) return;
    if (it->second.id == 0) {
        it->second.withdrawn = true;
        return;
    }
    const uint32_t id = it->second.id;
    s.byTag.erase(it);
    Close(id);
}

void WithdrawAllDesktopNotices() {
    State& s = Notices();
    // The tags are copied first because WithdrawDesktopNotice erases from the map, which would
    // break a loop running over it.
    std::vector<uint32_t> tags;
    for (const auto& [tag, shown] : s.byTag) tags.push_back(tag);
    for (uint32_t tag : tags) WithdrawDesktopNotice(tag);
    const std::vector<uint32_t> waiters = notify::TakeAllShownNotices();
    // Bus is asked only when there is something to close, so an empty list does not open a
    // connection.
    if (!waiters.empty() && Bus())
        for (uint32_t id : waiters) Close(id);
}

void EndDesktopNotices() {
    State& s = Notices();
    s.bus.reset();
    s.byTag.clear();
    // Lets a later notice try the bus again.
    s.failed = false;
    s.handler = nullptr;
}

}  // namespace shell
