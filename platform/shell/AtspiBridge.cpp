#include "platform/shell/AtspiBridge.h"

#include "platform/user/WindowTable.h"

namespace shell::a11y {
namespace {

using kernel::dbus::Connection;
using kernel::dbus::Message;
using kernel::dbus::MessageType;
using kernel::dbus::Reader;
using kernel::dbus::Writer;

constexpr int kEmbedTimeoutMs = 5000;

// The program's name: the title of its main window, the one no other window owns.
std::wstring ApplicationName() {
    for (HWND top : user::detail::Table().topLevels) {
        const user::detail::Window* w = user::detail::Find(top);
        if (w != nullptr && w->dialog != nullptr && w->owner == nullptr && !w->text.empty())
            return w->text;
    }
    return L"Vorlix";
}

}  // namespace

std::unique_ptr<AtspiBridge> AtspiBridge::Connect(const std::string& address, std::string* error) {
    std::unique_ptr<Connection> bus = Connection::OpenAddress(address, error);
    if (!bus) return nullptr;
    auto bridge = std::unique_ptr<AtspiBridge>(new AtspiBridge(std::move(bus)));
    AtspiBridge* self = bridge.get();
    self->m_bus->AddHandler([self](const Message& m) { return self->Handle(m); });
    self->m_bus->AttachToWindowThread();
    // The registry sets our Id while it handles Embed: the answer must not block the thread.
    Message embed =
        Message::MethodCall("org.a11y.atspi.Registry", kRootPath, "org.a11y.atspi.Socket", "Embed");
    Writer(embed).OpenStruct().String(self->m_bus->UniqueName()).ObjectPath(kRootPath).Close();
    self->m_bus->CallAsync(embed, kEmbedTimeoutMs, [self](const Message& reply) {
        Reader in(reply);
        std::string name, path;
        if (reply.Type() == MessageType::MethodReturn && in.Enter() && in.String(&name) &&
            in.String(&path)) {
            self->m_desktopName = name;
            self->m_desktopPath = path;
            self->m_registered = true;
        }
    });
    return bridge;
}

AtspiBridge::AtspiBridge(std::unique_ptr<Connection> bus) : m_bus(std::move(bus)) {}

AtspiBridge::~AtspiBridge() = default;

const AccessibleTree& AtspiBridge::Tree() {
    if (!m_treeFresh) {
        m_tree = BuildAccessibleTree(ApplicationName());
        m_treeFresh = true;
    }
    return m_tree;
}

void AtspiBridge::Settle() {
    // What the program did since the last turn shows in a new tree.
    m_treeFresh = false;
    const AccessibleTree& now = Tree();
    if (!m_announced.nodes.empty()) SendEvents(m_announced, now);
    m_announced = now;
}

}  // namespace shell::a11y
