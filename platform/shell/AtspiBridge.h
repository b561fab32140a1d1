#pragma once
// The window tree on the accessibility bus (AT-SPI 2): the application registers with the
// registry, answers for every node of the tree (Accessible, Application, Action, Component,
// Text), and tells what changed (focus, states, children, names, the bubble) once per turn of
// the message loop, before the window thread sleeps. All of it on the window thread.
#include <memory>
#include <string>

#include "platform/kernel/DBusConnection.h"
#include "platform/shell/AccessibleTree.h"

namespace shell::a11y {

class AtspiBridge {
  public:
    // Connects to the accessibility bus at `address` and registers; null, with `error` set,
    // when the bus cannot be reached.
    static std::unique_ptr<AtspiBridge> Connect(const std::string& address, std::string* error);
    ~AtspiBridge();
    AtspiBridge(const AtspiBridge&) = delete;
    AtspiBridge& operator=(const AtspiBridge&) = delete;

    // Before the window thread sleeps: sends the events of what changed since the last call.
    void Settle();
    bool Registered() const { return m_registered; }

  private:
    explicit AtspiBridge(std::unique_ptr<kernel::dbus::Connection> bus);
    const AccessibleTree& Tree();
    bool Handle(const kernel::dbus::Message& message);
    bool Answer(const kernel::dbus::Message& call, const AccessibleNode& node, int index);
    bool AnswerProperties(const kernel::dbus::Message& call, const AccessibleNode& node, int index);
    bool AnswerAccessible(const kernel::dbus::Message& call, const AccessibleNode& node, int index);
    bool AnswerComponent(const kernel::dbus::Message& call, const AccessibleNode& node);
    bool AnswerAction(const kernel::dbus::Message& call, const AccessibleNode& node);
    bool AnswerText(const kernel::dbus::Message& call, const AccessibleNode& node);
    bool AnswerApplication(const kernel::dbus::Message& call);
    // One property of `interface` into `writer` as a variant; false when there is none.
    bool WriteProperty(class kernel::dbus::Writer& writer, const std::string& interface,
                       const std::string& name, const AccessibleNode& node, int index);
    std::vector<std::string> Interfaces(const AccessibleNode& node, int index) const;
    void WriteReference(kernel::dbus::Writer& writer, const std::string& path);
    void WriteParent(kernel::dbus::Writer& writer, const AccessibleNode& node);
    void Emit(const std::string& path, const char* interface, const char* member,
              const std::string& detail, int detail1, int detail2);
    void EmitChild(const std::string& path, const std::string& operation, int index,
                   const std::string& child);
    void SendEvents(const AccessibleTree& before, const AccessibleTree& now);

    std::unique_ptr<kernel::dbus::Connection> m_bus;
    AccessibleTree m_tree;
    bool m_treeFresh = false;
    AccessibleTree m_announced;  // what the last events described
    std::string m_desktopName;   // the registry's root: our root's parent
    std::string m_desktopPath = kNullPath;
    int32_t m_appId = 0;
    bool m_registered = false;
};

}  // namespace shell::a11y
