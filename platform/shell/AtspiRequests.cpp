// What the accessibility bus asks of the tree, answered from the tree of this turn.
#include <algorithm>

#include "platform/host/Host.h"
#include "platform/kernel/Rect.h"
#include "platform/kernel/Utf8.h"
#include "platform/shell/AtspiBridge.h"
#include "platform/user/MessageSources.h"
#include "platform/user/User.h"

namespace shell::a11y {
namespace {

using kernel::dbus::Message;
using kernel::dbus::Reader;
using kernel::dbus::Writer;

// Answers the method calls that assistive technology sends over the bus. Handle finds the node for
// the message's path in the current tree, and Answer passes the call by interface to one of the
// Answer methods, which builds the reply and sends it, or returns false for a member it does not
// know. Child and parent numbers are looked up in m_tree, which is rebuilt only inside Tree(), so
// they hold for the length of one call. Requests that act on the program move the focus or queue
// stylus input, and later requests or Settle pick up the result.
constexpr const char* kAccessible = "org.a11y.atspi.Accessible";
constexpr const char* kApplication = "org.a11y.atspi.Application";
constexpr const char* kComponent = "org.a11y.atspi.Component";
constexpr const char* kAction = "org.a11y.atspi.Action";
constexpr const char* kText = "org.a11y.atspi.Text";
constexpr const char* kProperties = "org.freedesktop.DBus.Properties";
constexpr const char* kInvalidArgs = "org.freedesktop.DBus.Error.InvalidArgs";

// Component coordinate types.
constexpr uint32_t kCoordScreen = 0;
constexpr uint32_t kCoordWindow = 1;
constexpr uint32_t kLayerWidget = 3;
constexpr uint32_t kLayerWindow = 7;

std::string Utf8(const std::wstring& text) {
    return kernel::WideToUtf8(text);
}

struct RoleName {
    uint32_t role;
    const char* name;
};
constexpr RoleName kRoleNames[] = {
    {kRoleAlert, "alert"},
    {kRoleCheckBox, "check box"},
    {kRoleComboBox, "combo box"},
    {kRoleDialog, "dialog"},
    {kRoleFrame, "frame"},
    {kRoleImage, "image"},
    {kRoleLabel, "label"},
    {kRoleList, "list"},
    {kRoleListItem, "list item"},
    {kRoleMenu, "menu"},
    {kRoleMenuBar, "menu bar"},
    {kRoleMenuItem, "menu item"},
    {kRolePanel, "panel"},
    {kRolePushButton, "push button"},
    {kRoleRadioButton, "radio button"},
    {kRoleSeparator, "separator"},
    {kRoleText, "text"},
    {kRoleApplication, "application"},
    {kRoleGrouping, "grouping"},
};

// A role without an entry in kRoleNames comes out as "unknown", so a new Role value needs a line
// in that table too.
const char* NameOfRole(uint32_t role) {
    for (const RoleName& r : kRoleNames) {
        if (r.role == role) return r.name;
    }
    return "unknown";
}

// The device screen on the desktop: screen pixel (x, y) is at origin + zoom * (x, y).
host::DesktopPlacement Placement() {
    host::Host* h = host::CurrentHost();
    // Without a host the default placement is used, so callers must cope with whatever zoom it
    // holds.
    return h != nullptr ? h->Placement() : host::DesktopPlacement{};
}

// Scales first and moves second, as the origin is in desktop pixels. With zoom 2 and origin (100,
// 50), a node at (10, 20)-(30, 40) scales to (20, 40)-(60, 80) and lies at (120, 90)-(160, 130) on
// the desktop. For other coordinate types the origin is left out, so the result is relative to the
// device screen.
RECT Extents(const AccessibleNode& node, uint32_t coordType) {
    const host::DesktopPlacement at = Placement();
    RECT rc{node.screen.left * at.zoom, node.screen.top * at.zoom, node.screen.right * at.zoom,
            node.screen.bottom * at.zoom};
    if (coordType == kCoordScreen) OffsetRect(&rc, at.x, at.y);
    return rc;
}

// The reverse of Extents: the origin comes off before the division. With zoom 2 and origin (100,
// 50), desktop point (121, 91) becomes (21, 41) and then device pixel (10, 20).
POINT ToDevice(int x, int y, uint32_t coordType) {
    const host::DesktopPlacement at = Placement();
    if (coordType == kCoordScreen) {
        x -= at.x;
        y -= at.y;
    }
    // Keeps a zoom of 0 from dividing by zero.
    const int zoom = std::max(1, at.zoom);
    return {x / zoom, y / zoom};
}

// Goes out as x, y, width and height, not as the four edges a RECT holds.
void WriteRect(Writer& w, const RECT& rc) {
    w.OpenStruct()
        .Int32(rc.left)
        .Int32(rc.top)
        .Int32(rc.right - rc.left)
        .Int32(rc.bottom - rc.top)
        .Close();
}

// Text offsets count characters; a range end of -1 is the end.
std::wstring Slice(const std::wstring& text, int32_t start, int32_t end) {
    // The end is settled before the start is clamped. For "12:45", start 3 and end -1 give "45";
    // start 9 is pulled back to 5 and gives an empty string, as does start 4 with end 2, where the
    // range runs backwards.
    const auto size = static_cast<int32_t>(text.size());
    if (end < 0 || end > size) end = size;
    start = std::clamp(start, 0, size);
    if (end < start) return {};
    return text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
}

}  // namespace

// Returns true once the call has been dealt with here, and false to leave it alone. Signals and
// replies fall in the second group.
bool AtspiBridge::Handle(const Message& message) {
    if (message.Type() != kernel::dbus::MessageType::MethodCall) return false;
    const std::string path = message.Path();
    // Tested before the path, because the cache is not one of the tree's nodes and its path would
    // fail the prefix test below.
    if (message.Is("org.a11y.atspi.Cache", "GetItems")) {
        // Nothing is cached ahead: clients ask for what they need.
        Message reply = message.Reply();
        Writer(reply).OpenArray("((so)(so)(so)iiassusau)").Close();
        m_bus->Send(reply);
        return true;
    }
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (path.rfind("/org/a11y/atspi/accessible/", 0) != 0) return false;
    const AccessibleTree& tree = Tree();
    const int index = tree.Find(path);
    // A client may still hold the path of a window that has closed since. It gets an error reply,
    // and the call counts as handled.
    if (index < 0) {
        m_bus->Send(
            message.ErrorReply("org.freedesktop.DBus.Error.UnknownObject", "The object is gone"));
        return true;
    }
    // A copy: an answer may change the tree (an action).
    const AccessibleNode node = tree.nodes[static_cast<size_t>(index)];
    return Answer(message, node, index);
}

// The conditions keep a node from answering for interfaces it does not offer: Application belongs
// to the root (index 0), Component to every other node, Action to clickable nodes and Text to
// nodes with text. Properties come first because they are asked through an interface of their own,
// with the real one as an argument.
bool AtspiBridge::Answer(const Message& call, const AccessibleNode& node, int index) {
    const std::string interface = call.Interface();
    if (interface == kProperties) return AnswerProperties(call, node, index);
    if (interface == kAccessible) return AnswerAccessible(call, node, index);
    if (interface == kApplication && index == 0) return AnswerApplication(call);
    if (interface == kComponent && index > 0) return AnswerComponent(call, node);
    if (interface == kAction && node.clickable) return AnswerAction(call, node);
    if (interface == kText && node.hasText) return AnswerText(call, node);
    return false;
}

// Clients choose their calls from this list, so its conditions must stay the same as those in
// Answer and WriteProperty.
std::vector<std::string> AtspiBridge::Interfaces(const AccessibleNode& node, int index) const {
    std::vector<std::string> names{kAccessible};
    if (index == 0) names.push_back(kApplication);
    if (index > 0) names.push_back(kComponent);
    if (node.clickable) names.push_back(kAction);
    if (node.hasText) names.push_back(kText);
    return names;
}

// A reference pairs a bus name with an object path. The name is this connection's own, so the path
// must be one of this application's nodes or the null path.
void AtspiBridge::WriteReference(Writer& w, const std::string& path) {
    w.OpenStruct().String(m_bus->UniqueName()).ObjectPath(path).Close();
}

// The root's parent lives in another process: the registry's desktop, whose name and path come
// with the answer to Embed. Until that answer arrives the name is empty and the path is kNullPath.
void AtspiBridge::WriteParent(Writer& w, const AccessibleNode& node) {
    if (node.parent >= 0) {
        WriteReference(w, m_tree.nodes[static_cast<size_t>(node.parent)].path);
    } else {
        w.OpenStruct().String(m_desktopName).ObjectPath(m_desktopPath).Close();
    }
}

// When it returns false it has written nothing. AnswerProperties depends on this, both to send an
// error in place of the reply and to try out properties for GetAll.
bool AtspiBridge::WriteProperty(Writer& w, const std::string& interface, const std::string& name,
                                const AccessibleNode& node, int index) {
    if (interface == kAccessible) {
        if (name == "Name") {
            w.OpenVariant("s").String(Utf8(node.name)).Close();
        } else if (name == "Description") {
            w.OpenVariant("s").String(Utf8(node.description)).Close();
        } else if (name == "Parent") {
            w.OpenVariant("(so)");
            WriteParent(w, node);
            w.Close();
        } else if (name == "ChildCount") {
            w.OpenVariant("i").Int32(static_cast<int32_t>(node.children.size())).Close();
        } else if (name == "Locale") {
            w.OpenVariant("s").String("en_US").Close();
        } else if (name == "AccessibleId" || name == "HelpText") {
            w.OpenVariant("s").String("").Close();
        } else {
            return false;
        }
        return true;
    }
    if (interface == kApplication && index == 0) {
        if (name == "ToolkitName") {
            w.OpenVariant("s").String("Vorlix").Close();
        } else if (name == "Version" || name == "AtspiVersion") {
            w.OpenVariant("s").String(name == "Version" ? "1" : "2.1").Close();
        } else if (name == "Id") {
            // The number the registry stored through Set in AnswerProperties; 0 until then.
            w.OpenVariant("i").Int32(m_appId).Close();
        } else {
            return false;
        }
        return true;
    }
    if (interface == kAction && node.clickable && name == "NActions") {
        w.OpenVariant("i").Int32(1).Close();
        return true;
    }
    if (interface == kText && node.hasText) {
        if (name == "CharacterCount") {
            w.OpenVariant("i").Int32(static_cast<int32_t>(node.text.size())).Close();
        } else if (name == "CaretOffset") {
            w.OpenVariant("i").Int32(0).Close();
        } else {
            return false;
        }
        return true;
    }
    return false;
}

// Get, GetAll and Set all carry the interface name first, and Get and Set the property name after
// it, so the reads must keep this order.
bool AtspiBridge::AnswerProperties(const Message& call, const AccessibleNode& node, int index) {
    Reader in(call);
    std::string interface, name;
    if (!in.String(&interface)) return false;
    const std::string member = call.Member();
    Message reply = call.Reply();
    Writer w(reply);
    if (member == "Get" && in.String(&name)) {
        if (!WriteProperty(w, interface, name, node, index)) {
            m_bus->Send(call.ErrorReply(kInvalidArgs, "No such property " + name));
            return true;
        }
    } else if (member == "GetAll") {
        // GetAll offers just what is listed here. A property newly added to WriteProperty can be
        // fetched with Get at once, but needs an entry in this table to show up in GetAll.
        static const std::vector<std::pair<const char*, std::vector<const char*>>> kAll = {
            {kAccessible,
             {"Name", "Description", "Parent", "ChildCount", "Locale", "AccessibleId"}},
            {kApplication, {"ToolkitName", "Version", "AtspiVersion", "Id"}},
            {kAction, {"NActions"}},
            {kText, {"CharacterCount", "CaretOffset"}},
        };
        w.OpenArray("{sv}");
        for (const auto& [iface, names] : kAll) {
            if (interface != iface) continue;
            for (const char* property : names) {
                // A trial run into a message that is never sent. It has to come before the
                // dictionary entry is opened, since an entry with a key and no value could not be
                // taken back. For a node that is not clickable, NActions fails the trial and
                // GetAll on Action returns an empty dictionary.
                Message probe = Message::Signal("/p", "org.vorlix.Probe", "P");
                // Only what the node has.
                Writer scratch(probe);
                if (!WriteProperty(scratch, interface, property, node, index)) continue;
                w.OpenDictEntry().String(property);
                WriteProperty(w, interface, property, node, index);
                w.Close();
            }
        }
        w.Close();
    } else if (member == "Set" && in.String(&name) && interface == kApplication && name == "Id") {
        // The registry does this while it handles Embed. The value is wrapped in a variant, so
        // Enter has to step into it before the number can be read. The reply has no body.
        int32_t id = 0;
        if (in.Enter() && in.Int32(&id)) m_appId = id;
    } else {
        return false;
    }
    if (w.Ok()) m_bus->Send(reply);
    return true;
}

bool AtspiBridge::AnswerAccessible(const Message& call, const AccessibleNode& node, int index) {
    const std::string member = call.Member();
    Message reply = call.Reply();
    Writer w(reply);
    Reader in(call);
    if (member == "GetChildAtIndex") {
        // Starts at a value that the range check refuses.
        int32_t i = -1;
        in.Int32(&i);
        if (i < 0 || i >= static_cast<int32_t>(node.children.size())) {
            m_bus->Send(call.ErrorReply(kInvalidArgs, "No child at that index"));
            return true;
        }
        // node is a copy, but its child numbers still fit m_tree, which has not been rebuilt since
        // the copy was made.
        WriteReference(
            w, m_tree.nodes[static_cast<size_t>(node.children[static_cast<size_t>(i)])].path);
    } else if (member == "GetChildren") {
        w.OpenArray("(so)");
        for (int child : node.children)
            WriteReference(w, m_tree.nodes[static_cast<size_t>(child)].path);
        w.Close();
    } else if (member == "GetIndexInParent") {
        // The node's place among its siblings, not its index in the tree: if the parent's children
        // are 4, 7 and 9, node 7 answers 1. The root has no parent and answers -1.
        int32_t at = -1;
        if (node.parent >= 0) {
            const auto& siblings = m_tree.nodes[static_cast<size_t>(node.parent)].children;
            const auto found = std::find(siblings.begin(), siblings.end(), index);
            if (found != siblings.end()) at = static_cast<int32_t>(found - siblings.begin());
        }
        w.Int32(at);
    } else if (member == "GetRelationSet") {
        w.OpenArray("(ua(so))").Close();
    } else if (member == "GetRole") {
        w.UInt32(node.role);
    } else if (member == "GetRoleName" || member == "GetLocalizedRoleName") {
        w.String(NameOfRole(node.role));
    } else if (member == "GetState") {
        // The 64-bit set travels as two 32-bit words, the low one first. kStateFocused (12) is bit
        // 12 of the first word; kStateCheckable (41) is bit 9 of the second.
        w.OpenArray("u")
            .UInt32(static_cast<uint32_t>(node.states))
            .UInt32(static_cast<uint32_t>(node.states >> 32))
            .Close();
    } else if (member == "GetAttributes") {
        w.OpenArray("{ss}").OpenDictEntry().String("toolkit").String("Vorlix").Close().Close();
    } else if (member == "GetApplication") {
        WriteReference(w, kRootPath);
    } else if (member == "GetInterfaces") {
        w.OpenArray("s");
        for (const std::string& name : Interfaces(node, index)) w.String(name);
        w.Close();
    } else {
        return false;
    }
    if (w.Ok()) m_bus->Send(reply);
    return true;
}

// Reached for the root alone, as Answer checks the index. The interface's properties, such as Id,
// go through AnswerProperties instead.
bool AtspiBridge::AnswerApplication(const Message& call) {
    const std::string member = call.Member();
    Message reply = call.Reply();
    if (member == "GetLocale") {
        Writer(reply).String("en_US");
    } else if (member == "GetApplicationBusAddress") {
        Writer(reply).String("");
    } else {
        return false;
    }
    m_bus->Send(reply);
    return true;
}

bool AtspiBridge::AnswerComponent(const Message& call, const AccessibleNode& node) {
    const std::string member = call.Member();
    Message reply = call.Reply();
    Writer w(reply);
    Reader in(call);
    // Each member reads its arguments in the order they were sent: the coordinate type stands
    // alone for extents and position, but follows x and y for the point queries.
    uint32_t coordType = kCoordScreen;
    if (member == "GetExtents") {
        in.UInt32(&coordType);
        WriteRect(w, Extents(node, coordType));
    } else if (member == "GetPosition") {
        in.UInt32(&coordType);
        const RECT rc = Extents(node, coordType);
        w.Int32(rc.left).Int32(rc.top);
    } else if (member == "GetSize") {
        // The origin shifts both edges equally and drops out of the size, so no coordinate type is
        // asked for. The size is still in zoomed pixels.
        const RECT rc = Extents(node, kCoordWindow);
        w.Int32(rc.right - rc.left).Int32(rc.bottom - rc.top);
    } else if (member == "Contains" || member == "GetAccessibleAtPoint") {
        int32_t x = 0, y = 0;
        in.Int32(&x);
        in.Int32(&y);
        in.UInt32(&coordType);
        // The point is brought to device pixels once, so it can be compared directly with the
        // unscaled screen rectangles of the nodes.
        const POINT pt = ToDevice(x, y, coordType);
        if (member == "Contains") {
            w.Bool(PtInRect(&node.screen, pt));
        } else {
            // The deepest child under the point, the last drawn first.
            std::string found = kNullPath;
            // Looks at the node's direct children only; a client reaches deeper levels by asking
            // the returned child again. If children 3 and 5 overlap under the point, 5 wins
            // because it comes later in the list. With no hit the null path is returned.
            for (auto it = node.children.rbegin(); it != node.children.rend(); ++it) {
                const AccessibleNode& child = m_tree.nodes[static_cast<size_t>(*it)];
                if (PtInRect(&child.screen, pt)) {
                    found = child.path;
                    break;
                }
            }
            WriteReference(w, found);
        }
    } else if (member == "GetLayer") {
        // Node 1 is the frame, so its direct children, such as screens and dialogs, report the
        // window layer and all other nodes the widget layer.
        w.UInt32(node.parent == 1 ? kLayerWindow : kLayerWidget);
    } else if (member == "GrabFocus") {
        // Both are needed: a window to receive the focus and the focusable state. Otherwise the
        // answer is false and the focus stays where it is.
        const bool can = node.window != nullptr && (node.states & Bit(kStateFocusable));
        if (can) SetFocus(node.window);
        // The focused states in m_tree may now be out of date. Clearing the flag makes the next
        // request build a new tree; this call goes on with its own copy of the node.
        m_treeFresh = false;
        w.Bool(can);
    } else if (member == "GetAlpha") {
        w.Double(1.0);
    } else {
        return false;
    }
    if (w.Ok()) m_bus->Send(reply);
    return true;
}

bool AtspiBridge::AnswerAction(const Message& call, const AccessibleNode& node) {
    const std::string member = call.Member();
    Message reply = call.Reply();
    Writer w(reply);
    Reader in(call);
    // GetActions takes no index, so it is tested before the index matters.
    int32_t i = 0;
    in.Int32(&i);
    if (member == "GetActions") {
        w.OpenArray("(sss)")
            .OpenStruct()
            .String("click")
            .String("Click")
            .String("")
            .Close()
            .Close();
    } else if (member != "DoAction" && i != 0) {
        // DoAction is let past this check because it reports a wrong index as false rather than as
        // an error.
        m_bus->Send(call.ErrorReply(kInvalidArgs, "One action only"));
        return true;
    } else if (member == "GetName") {
        w.String("click");
    } else if (member == "GetLocalizedName") {
        w.String("Click");
    } else if (member == "GetDescription" || member == "GetKeyBinding") {
        w.String("");
    } else if (member == "DoAction") {
        // The same way as a tap, after the answer: the tap may open a modal loop (a menu).
        const bool done = i == 0;
        if (done) {
            using host::InputEvent;
            // Down and up are queued together so that they make one complete tap. The point is in
            // device screen pixels, as input events expect here, so neither zoom nor origin is
            // applied.
            user::detail::QueueInput(
                {InputEvent{InputEvent::Kind::StylusDown, node.tap.x, node.tap.y},
                 InputEvent{InputEvent::Kind::StylusUp, node.tap.x, node.tap.y}});
        }
        w.Bool(done);
    } else {
        return false;
    }
    if (w.Ok()) m_bus->Send(reply);
    return true;
}

bool AtspiBridge::AnswerText(const Message& call, const AccessibleNode& node) {
    const std::string member = call.Member();
    Message reply = call.Reply();
    Writer w(reply);
    Reader in(call);
    const std::wstring& text = node.text;
    const auto size = static_cast<int32_t>(text.size());
    // With these defaults Slice returns the whole text.
    int32_t a = 0, b = -1;
    if (member == "GetText") {
        in.Int32(&a);
        in.Int32(&b);
        w.String(Utf8(Slice(text, a, b)));
    } else if (member == "GetCharacterAtOffset") {
        in.Int32(&a);
        // An offset outside the text answers 0 instead of an error.
        w.Int32(a >= 0 && a < size ? static_cast<int32_t>(text[static_cast<size_t>(a)]) : 0);
    } else if (member == "GetTextAtOffset" || member == "GetStringAtOffset") {
        uint32_t boundary = 0;
        in.Int32(&a);
        in.UInt32(&boundary);
        // Character boundaries give one character; every other unit is the whole (one-line) text.
        const bool character = boundary == 0;
        // The reply carries the range along with the text. For "12:45", character offset 2 gives
        // ":" with 2 and 3, and offset 9 is clamped to an empty string with 5 and 5. Any other
        // unit gives all of "12:45" with 0 and 5.
        const int32_t start = character ? std::clamp(a, 0, size) : 0;
        const int32_t end = character ? std::min(start + 1, size) : size;
        w.String(Utf8(Slice(text, start, end))).Int32(start).Int32(end);
    } else if (member == "GetAttributes" || member == "GetAttributeRun") {
        // The text has no formatting, so a single run without attributes covers it from 0 to its
        // size.
        w.OpenArray("{ss}").Close().Int32(0).Int32(size);
    } else if (member == "GetDefaultAttributes" || member == "GetDefaultAttributeSet") {
        w.OpenArray("{ss}").Close();
    } else if (member == "GetNSelections") {
        w.Int32(0);
    } else if (member == "GetCharacterExtents") {
        uint32_t coordType = kCoordScreen;
        // Nodes keep no position for single characters, so the answer is the rectangle of the
        // whole node. The offset is read just to get to the coordinate type behind it.
        in.Int32(&a);
        in.UInt32(&coordType);
        const RECT rc = Extents(node, coordType);
        w.Int32(rc.left).Int32(rc.top).Int32(rc.right - rc.left).Int32(rc.bottom - rc.top);
    } else if (member == "GetRangeExtents") {
        uint32_t coordType = kCoordScreen;
        in.Int32(&a);
        in.Int32(&b);
        in.UInt32(&coordType);
        WriteRect(w, Extents(node, coordType));
    } else {
        return false;
    }
    if (w.Ok()) m_bus->Send(reply);
    return true;
}

}  // namespace shell::a11y
