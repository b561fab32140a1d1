#include "platform/shell/AccessibilityProbe.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/kernel/DBusAddress.h"

namespace shell {
namespace {

// The whole question may take this long; a bus that does not answer in time counts as off.
constexpr int kProbeMs = 500;
// Messages longer than this are not what we asked for.
constexpr uint32_t kMaxMessage = 64 * 1024;

constexpr uint8_t kMethodCall = 1;
constexpr uint8_t kMethodReturn = 2;
constexpr uint8_t kError = 3;
constexpr uint8_t kSignal = 4;
constexpr uint8_t kNoAutoStart = 0x2;  // a launcher that is not running means off
enum FieldCode : uint8_t {
    kPath = 1,
    kInterface = 2,
    kMember = 3,
    kReplySerial = 5,
    kDestination = 6,
    kSignature = 8
};

// "unix:path=/run/user/1000/bus,guid=..." or "unix:abstract=..."; other transports are not
// tried (the session buses of Linux desktops are local sockets).
std::optional<sockaddr_un> UnixAddress(const std::string& address) {
    for (size_t start = 0; start < address.size();) {
        size_t end = address.find(';', start);
        if (end == std::string::npos) end = address.size();
        const std::string_view entry(address.data() + start, end - start);
        start = end + 1;
        if (entry.rfind("unix:", 0) != 0) continue;
        std::string_view rest = entry.substr(5);
        while (!rest.empty()) {
            const size_t comma = rest.find(',');
            const std::string_view pair = rest.substr(0, comma);
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
            const bool path = pair.rfind("path=", 0) == 0;
            const bool abstract = pair.rfind("abstract=", 0) == 0;
            if (!path && !abstract) continue;
            const std::string_view name = pair.substr(path ? 5 : 9);
            sockaddr_un un{};
            un.sun_family = AF_UNIX;
            // One byte for the terminator or the abstract marker.
            if (name.empty() || name.size() + 1 >= sizeof un.sun_path) continue;
            std::memcpy(un.sun_path + (abstract ? 1 : 0), name.data(), name.size());
            return un;
        }
    }
    return std::nullopt;
}

socklen_t AddressLength(const sockaddr_un& un) {
    const bool abstract = un.sun_path[0] == '\0';
    const size_t name = abstract ? 1 + std::strlen(un.sun_path + 1) : std::strlen(un.sun_path);
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name);
}

using Clock = std::chrono::steady_clock;

int MsLeft(Clock::time_point end) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Reads what has come, waiting until `end`; false on a closed socket or time-out.
bool ReadMore(int fd, std::string& into, Clock::time_point end) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, MsLeft(end)) <= 0) return false;
    char buffer[4096];
    const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return false;
    into.append(buffer, static_cast<size_t>(n));
    return true;
}

// Little-endian marshalling of a method call.
class Marshal {
  public:
    void Pad(size_t to) {
        while (m_bytes.size() % to != 0) m_bytes.push_back('\0');
    }
    void Byte(uint8_t b) { m_bytes.push_back(static_cast<char>(b)); }
    void U32(uint32_t v) {
        Pad(4);
        for (int i = 0; i < 4; ++i) m_bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    void Text(std::string_view s) {
        U32(static_cast<uint32_t>(s.size()));
        m_bytes.append(s.data(), s.size());
        m_bytes.push_back('\0');
    }
    void Signature(std::string_view s) {
        Byte(static_cast<uint8_t>(s.size()));
        m_bytes.append(s.data(), s.size());
        m_bytes.push_back('\0');
    }
    void Field(uint8_t code, char type, std::string_view value) {
        Pad(8);
        Byte(code);
        Signature(std::string_view(&type, 1));
        if (type == 'g') {
            Signature(value);
        } else {
            Text(value);
        }
    }
    std::string& Bytes() { return m_bytes; }

  private:
    std::string m_bytes;
};

std::string MethodCall(uint32_t serial, std::string_view destination, std::string_view path,
                       std::string_view interface, std::string_view member,
                       const std::vector<std::string_view>& strings) {
    Marshal body;
    for (std::string_view s : strings) body.Text(s);
    Marshal m;
    m.Byte('l');
    m.Byte(kMethodCall);
    m.Byte(kNoAutoStart);
    m.Byte(1);
    m.U32(static_cast<uint32_t>(body.Bytes().size()));
    m.U32(serial);
    Marshal fields;
    fields.Field(kPath, 'o', path);
    fields.Field(kInterface, 's', interface);
    fields.Field(kMember, 's', member);
    fields.Field(kDestination, 's', destination);
    if (!strings.empty()) fields.Field(kSignature, 'g', std::string(strings.size(), 's'));
    m.U32(static_cast<uint32_t>(fields.Bytes().size()));
    // The fields array starts at offset 16, already aligned to 8.
    m.Bytes() += fields.Bytes();
    m.Pad(8);
    return m.Bytes() + body.Bytes();
}

// Reads a received message; every offset is checked against its size.
class Unmarshal {
  public:
    explicit Unmarshal(std::string_view bytes) : m_bytes(bytes), m_big(bytes[0] == 'B') {}
    bool Align(size_t to) {
        m_at = (m_at + to - 1) / to * to;
        return m_at <= m_bytes.size();
    }
    bool At(size_t at) {
        m_at = at;
        return at <= m_bytes.size();
    }
    size_t Offset() const { return m_at; }
    std::optional<uint8_t> Byte() {
        if (m_at + 1 > m_bytes.size()) return std::nullopt;
        return static_cast<uint8_t>(m_bytes[m_at++]);
    }
    std::optional<uint32_t> U32() {
        if (!Align(4) || m_at + 4 > m_bytes.size()) return std::nullopt;
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const auto b = static_cast<uint8_t>(m_bytes[m_at + static_cast<size_t>(i)]);
            v |= static_cast<uint32_t>(b) << (m_big ? 8 * (3 - i) : 8 * i);
        }
        m_at += 4;
        return v;
    }
    std::optional<std::string_view> Text() {
        const auto length = U32();
        if (!length || *length >= m_bytes.size() - m_at) return std::nullopt;
        const std::string_view s = m_bytes.substr(m_at, *length);
        m_at += *length + 1;
        return s;
    }
    std::optional<std::string_view> Signature() {
        const auto length = Byte();
        if (!length || *length + 1u > m_bytes.size() - m_at) return std::nullopt;
        const std::string_view s = m_bytes.substr(m_at, *length);
        m_at += *length + 1u;
        return s;
    }

  private:
    std::string_view m_bytes;
    bool m_big;
    size_t m_at = 0;
};

struct Received {
    uint8_t type = 0;
    uint32_t replySerial = 0;
    std::string member;
    std::optional<bool> boolean;  // a method return whose body is a boolean variant
};

// The length of the first complete message in `bytes`, 0 while it is incomplete, nullopt when
// it is malformed.
std::optional<size_t> MessageLength(std::string_view bytes) {
    if (bytes.size() < 16) return 0;
    if (bytes[0] != 'l' && bytes[0] != 'B') return std::nullopt;
    Unmarshal u(bytes);
    u.At(4);
    const auto body = u.U32();
    u.At(12);
    const auto fields = u.U32();
    if (!body || !fields || *body > kMaxMessage || *fields > kMaxMessage) return std::nullopt;
    const size_t header = (16 + *fields + 7) / 8 * 8;
    const size_t total = header + *body;
    return bytes.size() < total ? 0 : total;
}

std::optional<Received> Parse(std::string_view message) {
    Unmarshal u(message);
    Received r;
    u.At(1);
    r.type = u.Byte().value_or(0);
    u.At(12);
    const uint32_t fieldsLength = u.U32().value_or(0);
    const size_t fieldsEnd = 16 + fieldsLength;
    while (u.Align(8) && u.Offset() < fieldsEnd) {
        const auto code = u.Byte();
        const auto type = u.Signature();
        if (!code || !type || type->size() != 1) return std::nullopt;
        switch ((*type)[0]) {
            case 'u': {
                const auto v = u.U32();
                if (!v) return std::nullopt;
                if (*code == kReplySerial) r.replySerial = *v;
                break;
            }
            case 's':
            case 'o': {
                const auto text = u.Text();
                if (!text) return std::nullopt;
                if (*code == kMember) r.member = std::string(*text);
                break;
            }
            case 'g':
                if (!u.Signature()) return std::nullopt;
                break;
            default:
                return std::nullopt;
        }
    }
    if (r.type == kMethodReturn && u.At((fieldsEnd + 7) / 8 * 8)) {
        const auto inner = u.Signature();
        if (inner && *inner == "b") {
            if (const auto v = u.U32()) r.boolean = *v != 0;
        }
    }
    return r;
}

constexpr uint32_t kHello = 1;
constexpr uint32_t kIsEnabled = 2;
constexpr uint32_t kScreenReader = 3;
constexpr uint32_t kAddMatch = 4;
constexpr const char* kProperties = "org.freedesktop.DBus.Properties";

}  // namespace

// One authenticated connection to a bus, spoken to in raw messages.
class RawBus {
  public:
    // Connects, authenticates and says Hello (its answer is read with the rest); false when the
    // bus cannot be reached before `end`.
    bool Open(const std::string& address, Clock::time_point end) {
        if (!Connect(address)) return false;
        while (m_in.find("\r\n") == std::string::npos) {
            if (!ReadMore(m_fd, m_in, end)) return false;
        }
        return Authenticated();
    }
    // Connects and sends the authentication, BEGIN and Hello at once: a bus accepts what follows
    // its OK in the same stream, and nothing here waits for an answer.
    bool Connect(const std::string& address) {
        const std::optional<sockaddr_un> target = UnixAddress(address);
        if (!target) return false;
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_fd < 0) return false;
        if (connect(m_fd, reinterpret_cast<const sockaddr*>(&*target), AddressLength(*target)) != 0)
            return false;
        // EXTERNAL authentication: our uid in hex digits of its decimal text.
        std::string auth("\0AUTH EXTERNAL ", 15);
        for (char c : std::to_string(getuid())) {
            static const char kHex[] = "0123456789abcdef";
            auth += kHex[static_cast<unsigned char>(c) >> 4];
            auth += kHex[static_cast<unsigned char>(c) & 0xF];
        }
        auth += "\r\nBEGIN\r\n";
        return WriteAll(m_fd,
                        auth + MethodCall(kHello, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                          "org.freedesktop.DBus", "Hello", {}));
    }
    // With the bus's first line read: whether it said OK (what follows is messages).
    bool Authenticated() {
        const size_t line = m_in.find("\r\n");
        if (line == std::string::npos || m_in.rfind("OK ", 0) != 0) return false;
        m_in.erase(0, line + 2);
        return true;
    }
    bool HasLine() const { return m_in.find("\r\n") != std::string::npos; }

    ~RawBus() {
        if (m_fd >= 0) close(m_fd);
    }
    int Descriptor() const { return m_fd; }
    bool Send(const std::string& message) { return WriteAll(m_fd, message); }

    // The next whole message; waits until `end` for it. Nullopt on time-out, a closed socket or
    // a malformed message.
    std::optional<Received> Next(Clock::time_point end) {
        for (;;) {
            const std::optional<size_t> length = MessageLength(m_in);
            if (!length) return std::nullopt;
            if (*length > 0) {
                std::optional<Received> message = Parse(std::string_view(m_in).substr(0, *length));
                m_in.erase(0, *length);
                return message;
            }
            if (!ReadMore(m_fd, m_in, end)) return std::nullopt;
        }
    }

    // What the socket holds now, without waiting; false once the bus closed it.
    bool ReadAvailable() {
        char buffer[4096];
        const ssize_t n = recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0) m_in.append(buffer, static_cast<size_t>(n));
        return n > 0 || (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR));
    }
    // A whole message of what was read; `more` false when none is left (a malformed one is
    // dropped with everything after it).
    std::optional<Received> TakeWhole(bool* more) {
        const std::optional<size_t> length = MessageLength(m_in);
        if (!length || *length == 0) {
            if (!length) m_in.clear();
            *more = false;
            return std::nullopt;
        }
        std::optional<Received> message = Parse(std::string_view(m_in).substr(0, *length));
        m_in.erase(0, *length);
        *more = true;
        return message;
    }

    // Both switches: whether either is on.
    static std::string SwitchQuestions(uint32_t isEnabled, uint32_t screenReader) {
        return MethodCall(isEnabled, "org.a11y.Bus", "/org/a11y/bus", kProperties, "Get",
                          {"org.a11y.Status", "IsEnabled"}) +
               MethodCall(screenReader, "org.a11y.Bus", "/org/a11y/bus", kProperties, "Get",
                          {"org.a11y.Status", "ScreenReaderEnabled"});
    }

    bool AskSwitches(Clock::time_point end) {
        if (!Send(SwitchQuestions(kIsEnabled, kScreenReader))) return false;
        int answered = 0;
        bool on = false;
        while (answered < 2) {
            const std::optional<Received> message = Next(end);
            if (!message) return false;
            const bool ours =
                message->replySerial == kIsEnabled || message->replySerial == kScreenReader;
            if (!ours || (message->type != kMethodReturn && message->type != kError)) continue;
            ++answered;
            on = on || message->boolean.value_or(false);
        }
        return on;
    }

  private:
    int m_fd = -1;
    std::string m_in;
};

bool AccessibilityProbe::Ask(const std::string& address) {
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(kProbeMs);
    RawBus bus;
    return bus.Open(address, end) && bus.AskSwitches(end);
}

std::unique_ptr<AccessibilitySwitchWatch> AccessibilitySwitchWatch::Start(
    const std::string& address, std::function<void()> turnedOn) {
    auto watch = std::unique_ptr<AccessibilitySwitchWatch>(new AccessibilitySwitchWatch);
    watch->m_bus = std::make_unique<RawBus>();
    watch->m_turnedOn = std::move(turnedOn);
    RawBus& bus = *watch->m_bus;
    // The match goes before the questions: a change after their answers comes as a signal.
    if (!bus.Connect(address) ||
        !bus.Send(
            MethodCall(kAddMatch, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                       "org.freedesktop.DBus", "AddMatch",
                       {"type='signal',sender='org.a11y.Bus',path='/org/a11y/bus',"
                        "interface='org.freedesktop.DBus.Properties',member='PropertiesChanged'"}) +
            RawBus::SwitchQuestions(kIsEnabled, kScreenReader))) {
        return nullptr;
    }
    watch->m_asked = {kIsEnabled, kScreenReader};
    watch->m_nextSerial = kAddMatch + 1;
    AccessibilitySwitchWatch* self = watch.get();
    watch->m_watch = std::make_unique<kernel::DescriptorWatch>(
        bus.Descriptor(), kernel::DescriptorWatch::Interest{POLLIN, -1},
        [self] { return self->Serve(); });
    return watch;
}

kernel::DescriptorWatch::Interest AccessibilitySwitchWatch::Serve() {
    constexpr kernel::DescriptorWatch::Interest kListen{POLLIN, -1};
    // A bus that went away, or refused us, says nothing more.
    if (!m_bus->ReadAvailable()) return {};
    if (!m_authenticated) {
        if (!m_bus->HasLine()) return kListen;
        if (!m_bus->Authenticated()) return {};
        m_authenticated = true;
    }
    bool on = false;
    bool askAgain = false;
    bool whole = true;
    while (whole) {
        const std::optional<Received> message = m_bus->TakeWhole(&whole);
        if (!message) continue;
        if (message->type == kSignal && message->member == "PropertiesChanged") askAgain = true;
        const auto asked = std::find(m_asked.begin(), m_asked.end(), message->replySerial);
        if (asked == m_asked.end() || (message->type != kMethodReturn && message->type != kError))
            continue;
        m_asked.erase(asked);
        on = on || message->boolean.value_or(false);
    }
    if (on) {
        // May end this watch: nothing of it is touched afterwards.
        std::function<void()> turnedOn = m_turnedOn;
        turnedOn();
        return kListen;
    }
    if (askAgain) {
        const uint32_t first = m_nextSerial++;
        const uint32_t second = m_nextSerial++;
        if (!m_bus->Send(RawBus::SwitchQuestions(first, second))) return {};
        m_asked.push_back(first);
        m_asked.push_back(second);
    }
    return kListen;
}

AccessibilitySwitchWatch::AccessibilitySwitchWatch() = default;
AccessibilitySwitchWatch::~AccessibilitySwitchWatch() = default;

}  // namespace shell
