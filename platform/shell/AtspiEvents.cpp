// What changed between two turns of the message loop, told to the accessibility bus.
#include <algorithm>
#include <unordered_map>

#include "platform/kernel/Utf8.h"
#include "platform/shell/AtspiBridge.h"

namespace shell::a11y {
namespace {

using kernel::dbus::Message;
using kernel::dbus::Writer;

// Compares two snapshots of the tree and sends a signal for each difference it tells.
// AtspiBridge::Settle hands SendEvents the tree announced last and a freshly built one; the first
// tree has nothing to be compared with and goes unannounced. Nodes are paired by path, since a
// node's index can shift from one build to the next. Each paired node is checked for states, then
// name, then children, and the focus is compared once at the end for the whole tree.
constexpr const char* kObjectEvents = "org.a11y.atspi.Event.Object";
constexpr const char* kFocusEvents = "org.a11y.atspi.Event.Focus";
constexpr const char* kWindowEvents = "org.a11y.atspi.Event.Window";

// The states whose changes are told, by their AT-SPI names.
constexpr struct {
    State state;
    const char* name;
} kToldStates[] = {
    {kStateChecked, "checked"}, {kStateEnabled, "enabled"}, {kStateSensitive, "sensitive"},
    {kStateShowing, "showing"}, {kStateVisible, "visible"}, {kStateSelected, "selected"},
    {kStateActive, "active"},
};

// If two nodes share a path, emplace keeps the first and ignores the later one.
std::unordered_map<std::string, int> ByPath(const AccessibleTree& tree) {
    std::unordered_map<std::string, int> index;
    for (size_t i = 0; i < tree.nodes.size(); ++i)
        index.emplace(tree.nodes[i].path, static_cast<int>(i));
    return index;
}

// Child indices mean something only within their own tree, so lists from two trees are compared as
// paths. Entry i belongs to node.children[i]; SendEvents relies on that.
std::vector<std::string> ChildPaths(const AccessibleTree& tree, const AccessibleNode& node) {
    std::vector<std::string> paths;
    for (int child : node.children) paths.push_back(tree.nodes[static_cast<size_t>(child)].path);
    return paths;
}

}  // namespace

// The body is the detail string, two integers, a variant (here just the integer 0) and an empty
// property dictionary. Events whose variant must carry a real value are built separately.
void AtspiBridge::Emit(const std::string& path, const char* interface, const char* member,
                       const std::string& detail, int detail1, int detail2) {
    Message signal = Message::Signal(path, interface, member);
    Writer w(signal);
    w.String(detail).Int32(detail1).Int32(detail2).OpenVariant("i").Int32(0).Close();
    w.OpenArray("{sv}").Close();
    if (w.Ok()) m_bus->Send(signal);
}

// The variant holds a reference to the child. It is made from the path alone, so a child that has
// already left the tree can still be named in a "remove".
void AtspiBridge::EmitChild(const std::string& path, const std::string& operation, int index,
                            const std::string& child) {
    Message signal = Message::Signal(path, kObjectEvents, "ChildrenChanged");
    Writer w(signal);
    w.String(operation).Int32(index).Int32(0).OpenVariant("(so)");
    WriteReference(w, child);
    w.Close().OpenArray("{sv}").Close();
    if (w.Ok()) m_bus->Send(signal);
}

void AtspiBridge::SendEvents(const AccessibleTree& before, const AccessibleTree& now) {
    const std::unordered_map<std::string, int> old = ByPath(before);
    for (size_t i = 0; i < now.nodes.size(); ++i) {
        const AccessibleNode& node = now.nodes[i];
        // What was joined into another node (a stopwatch's tenths) is told with it, or not.
        if (i > 0 && node.parent < 0) continue;
        const auto found = old.find(node.path);
        // A node without an earlier self has nothing to compare; its arrival is told below as an
        // "add" on its parent.
        if (found == old.end()) continue;
        const AccessibleNode& was = before.nodes[static_cast<size_t>(found->second)];
        // For example, kStateChecked is 4, so its mask is 16: a box with that bit now set and
        // clear before sends "checked" with detail 1.
        for (const auto& told : kToldStates) {
            const bool on = (node.states & Bit(told.state)) != 0;
            if (on != ((was.states & Bit(told.state)) != 0))
                Emit(node.path, kObjectEvents, "StateChanged", told.name, on ? 1 : 0, 0);
        }
        // A running stopwatch or countdown repaints its digits many times a second: that text
        // is read when asked for, never announced.
        if (!node.painted && node.name != was.name) {
            Message signal = Message::Signal(node.path, kObjectEvents, "PropertyChange");
            Writer w(signal);
            w.String("accessible-name").Int32(0).Int32(0).OpenVariant("s");
            w.String(kernel::WideToUtf8(node.name)).Close().OpenArray("{sv}").Close();
            if (w.Ok()) m_bus->Send(signal);
        }
        const std::vector<std::string> nowChildren = ChildPaths(now, node);
        const std::vector<std::string> wasChildren = ChildPaths(before, was);
        if (nowChildren == wasChildren) continue;
        // Example: children a, b, c become b, d. This sends "remove" 0 for a and 2 for c, both
        // positions in the old list, then "add" 1 for d, its position in the new one. A mere
        // change of order sends nothing.
        for (size_t i = 0; i < wasChildren.size(); ++i) {
            if (std::find(nowChildren.begin(), nowChildren.end(), wasChildren[i]) ==
                nowChildren.end())
                EmitChild(node.path, "remove", static_cast<int>(i), wasChildren[i]);
        }
        for (size_t i = 0; i < nowChildren.size(); ++i) {
            if (std::find(wasChildren.begin(), wasChildren.end(), nowChildren[i]) !=
                wasChildren.end())
                continue;
            EmitChild(node.path, "add", static_cast<int>(i), nowChildren[i]);
            // This i is the child's position and hides the outer node index.
            const AccessibleNode& added = now.nodes[static_cast<size_t>(node.children[i])];
            // A new window or bubble: screen readers present an alert as it appears.
            if (node.role == kRoleFrame) Emit(added.path, kWindowEvents, "Create", "", 0, 0);
            // A path absent from the old tree was skipped by the state loop, so "showing" has to
            // be sent here.
            if (added.role == kRoleAlert || added.role == kRoleDialog)
                Emit(added.path, kObjectEvents, "StateChanged", "showing", 1, 0);
        }
    }
    const int focused = now.Focused();
    const int wasFocused = before.Focused();
    const std::string focusPath = focused >= 0 ? now.nodes[static_cast<size_t>(focused)].path : "";
    const std::string wasPath =
        wasFocused >= 0 ? before.nodes[static_cast<size_t>(wasFocused)].path : "";
    if (focusPath != wasPath) {
        // The loss of focus is told first, and only if that node still exists in the new tree.
        if (!wasPath.empty() && old.count(wasPath) && now.Find(wasPath) >= 0)
            Emit(wasPath, kObjectEvents, "StateChanged", "focused", 0, 0);
        if (!focusPath.empty()) {
            Emit(focusPath, kObjectEvents, "StateChanged", "focused", 1, 0);
            Emit(focusPath, kFocusEvents, "Focus", "", 0, 0);
        }
    }
}

}  // namespace shell::a11y
