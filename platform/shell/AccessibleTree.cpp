/*
 * Takes a snapshot of the windows as a tree of accessible nodes, held in one flat vector and
 * linked by index. BuildAccessibleTree puts the application first and a frame under it, then hands
 * each top-level window to a Builder. The Builder sorts windows into shell parts, menus, message
 * boxes and dialogs, and walks down through child controls, asking lists, combo boxes and check
 * buttons for their contents by message. In a dialog the text painted straight onto it follows as
 * extra nodes. Passes over a finished group of children then fill in missing names, join split
 * readings and set the reading order, so they depend on running in that sequence.
 */
#include "platform/shell/AccessibleTree.h"

#include <algorithm>
#include <cwctype>

#include "platform/gdi/TextLayout.h"
#include "platform/kernel/Rect.h"
#include "platform/shell/PaintedText.h"
#include "platform/shell/ShellWindow.h"
#include "platform/shell/SpokenTime.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/Menu.h"
#include "platform/user/MenuPopup.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Screen.h"
#include "platform/user/WindowTable.h"

namespace shell::a11y {
namespace {

using user::detail::Find;
using user::detail::Table;
using user::detail::Window;

// How far a caption may lie right of an uncaptioned check box and still name it.
constexpr int kBesideGap = 8;
// Something on the screen carries both states; WindowNode gives a window that lies wholly beyond
// the edges only the visible one.
constexpr uint64_t kShown = Bit(kStateShowing) | Bit(kStateVisible);
// Also serves as a mask: ListItems uses it to hand the list's own enabled state down to its items.
constexpr uint64_t kUsable = Bit(kStateEnabled) | Bit(kStateSensitive);

// Makes class names comparable whatever their case. Control compares the result with the class
// constants as they stand, so those have to be in upper case; TopLevel raises both sides.
std::wstring Upper(std::wstring s) {
    for (wchar_t& c : s) c = static_cast<wchar_t>(std::towupper(c));
    return s;
}

// The handle's value in decimal is the identity, so a window keeps its path from one built tree to
// the next: handle 0x1A ends in "w26".
std::string WindowPath(HWND wnd) {
    return std::string("/org/a11y/atspi/accessible/w") +
           std::to_string(reinterpret_cast<uintptr_t>(wnd));
}

// Parts have no handle of their own, so they are named by owner, kind and position: item 3 of the
// list above "w26" is "w26_i3". The kind letter keeps the numberings of one owner apart. As the
// index is a position, inserting an item shifts the paths of those after it.
std::string PartPath(const std::string& owner, const char* kind, size_t index) {
    return owner + "_" + kind + std::to_string(index);
}

// A window may reach past the screen's edges (a screen dialog runs on under the soft-key bar and
// below it); what is beyond them is not on the desktop, so no extents or taps go there.
RECT OnScreen(const RECT& rc) {
    // On a screen 240 wide and 320 high, a window from y 300 to 340 is cut to 300 to 320. One
    // wholly outside comes back empty, which WindowNode tests for.
    const RECT screen{0, 0, user::ScreenWidth(), user::ScreenHeight()};
    RECT shown{};
    IntersectRect(&shown, &rc, &screen);
    return shown;
}

// Right and bottom are exclusive, and rounding down keeps the point inside any non-empty on-screen
// rectangle: left 10 and right 11 give x 10.
POINT Centre(const RECT& rc) {
    return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

// Appends nodes to a tree it does not own. Each Add may move the vector's storage, so a reference
// or pointer to a node must not be held across one; methods keep the index, or copy what they need
// beforehand.
class Builder {
  public:
    explicit Builder(AccessibleTree& tree) : m_tree(tree) {}

    // Returns the new node's index, which stays good for the life of the tree because nodes are
    // never taken out of the vector. Children are listed in the order they are added. A parent of
    // -1 makes a root.
    int Add(int parent, AccessibleNode node) {
        node.parent = parent;
        m_tree.nodes.push_back(std::move(node));
        const int index = static_cast<int>(m_tree.nodes.size()) - 1;
        if (parent >= 0) m_tree.nodes[static_cast<size_t>(parent)].children.push_back(index);
        return index;
    }

    // The tests go from special to general: a shell window or an open menu describes itself and
    // returns early, and only what remains is read as an ordinary window with child controls. A
    // handle that is no longer in the table, or a hidden window, adds nothing.
    void TopLevel(int frame, HWND wnd) {
        const Window* w = Find(wnd);
        if (w == nullptr || !w->Visible()) return;
        if (ShellWindow* shellWindow = ShellWindow::FromHandle(wnd)) {
            ShellWindowNode(frame, wnd, shellWindow->Describe());
            return;
        }
        if (const user::controls::MenuLevel* level = user::controls::OpenLevelOf(wnd)) {
            MenuNode(frame, wnd, *level);
            return;
        }
        // Open menus were handled above, so a window of this class that gets here has no open
        // level to describe.
        if (Upper(w->className) == Upper(kPopupMenuClass)) return;
        AccessibleNode node = WindowNode(*w);
        const bool messageBox = Upper(w->className) == Upper(kMessageBoxClass);
        if (messageBox) {
            node.role = kRoleAlert;
            node.description = user::controls::MessageBoxText(wnd);
        } else if (w->dialog != nullptr) {
            // The program's screens are panels; what a screen opens over itself is a dialog.
            const bool opened = w->dialog->modal && w->owner != nullptr;
            // Being modal is not enough: without an owner the dialog is not over anything and
            // stays a panel.
            node.role = opened ? kRoleDialog : kRolePanel;
            if (opened) node.states |= Bit(kStateModal);
        }
        if (Table().active == wnd) node.states |= Bit(kStateActive);
        const int index = Add(frame, std::move(node));
        // The box's text is drawn, not a window: read as its first label.
        if (messageBox) {
            // Everything is read back through the index because `node` has been moved from. The
            // label is complete before Add, which may move the stored parent.
            AccessibleNode text;
            text.path = PartPath(m_tree.nodes[static_cast<size_t>(index)].path, "b", 0);
            text.role = kRoleLabel;
            text.name = text.text = m_tree.nodes[static_cast<size_t>(index)].description;
            text.hasText = true;
            text.screen = m_tree.nodes[static_cast<size_t>(index)].screen;
            text.states = kShown | kUsable;
            Add(index, std::move(text));
        }
        // Comes after the text label, so a reader hears the message before the buttons.
        Children(index, *w);
    }

  private:
    // The part shared by all ordinary windows; the caller still has to set the role. An accessible
    // name given to the window wins over its caption.
    AccessibleNode WindowNode(const Window& w) {
        AccessibleNode node;
        node.path = WindowPath(w.handle);
        node.window = w.handle;
        node.name = w.accessibleName.empty() ? gdi::StripPrefixes(w.text) : w.accessibleName;
        node.screen = OnScreen(user::detail::ScreenRect(w.handle));
        // The rectangle is already clipped, so empty here means that no part of the window is on
        // the screen.
        node.states = IsRectEmpty(&node.screen) ? Bit(kStateVisible) : kShown;
        if (IsWindowEnabled(w.handle)) node.states |= kUsable;
        if (Table().focus == w.handle) node.states |= Bit(kStateFocused);
        return node;
    }

    // Needs the node's screen rectangle to be set first. As that is clipped, the tap lands in the
    // part that can be seen: a button from y 300 to 340 on a screen 320 high is tapped at 310.
    void Clickable(AccessibleNode& node) {
        node.clickable = true;
        node.tap = Centre(node.screen);
        node.states |= Bit(kStateFocusable);
    }

    // Chooses the role by window class. Lists and panels are added before their contents, which
    // need the parent's index, and return at once; the other classes fall through to the single
    // Add at the end.
    void Control(int parent, const Window& w) {
        AccessibleNode node = WindowNode(w);
        const std::wstring cls = Upper(w.className);
        if (cls == kButtonClass) {
            Button(node, w);
        } else if (cls == kStaticClass) {
            // The low five bits of a static control's style are one number, not separate flags, so
            // they are masked out and compared whole.
            const DWORD type = w.style & 0x1F;
            node.role = (type == SS_ICON || type == SS_BITMAP) ? kRoleImage : kRoleLabel;
            node.hasText = node.role == kRoleLabel;
            node.text = gdi::StripPrefixes(w.text);
        } else if (cls == kEditClass) {
            node.role = kRoleText;
            node.hasText = true;
            // Taken as it stands, without StripPrefixes, because here every character is content.
            node.text = w.text;
            // Its text is its content, not its name.
            if (w.accessibleName.empty()) node.name.clear();
            node.states |= Bit(kStateFocusable);
            node.states |= (w.style & ES_READONLY) ? Bit(kStateReadOnly) : Bit(kStateEditable);
            if (!(w.style & ES_MULTILINE)) node.states |= Bit(kStateSingleLine);
        } else if (cls == kListBoxClass) {
            node.role = kRoleList;
            node.states |= Bit(kStateFocusable);
            const int index = Add(parent, std::move(node));
            ListItems(index, w);
            return;
        } else if (cls == kComboBoxClass) {
            node.role = kRoleComboBox;
            Clickable(node);
            // Without a selection the answer is negative and the name from WindowNode stays. With
            // one, the selected item's text replaces it, even a name set with accessibleName.
            const auto selected = SendMessage(w.handle, CB_GETCURSEL, 0, 0);
            if (selected >= 0)
                node.name = ItemText(w.handle, CB_GETLBTEXTLEN, CB_GETLBTEXT, selected);
        } else if (w.dialog != nullptr || !w.children.empty()) {
            // An unknown class that is a dialog or has children counts as a container. This test
            // must precede the last branch, which would make it one button and hide what is
            // inside.
            node.role = kRolePanel;
            const int index = Add(parent, std::move(node));
            Children(index, w);
            return;
        } else {
            // A control of the program's own drawing (colour picker, analog clock): a tap works.
            node.role = kRolePushButton;
            Clickable(node);
        }
        Add(parent, std::move(node));
    }

    // The button type is a number within the style, so it is masked and switched on. Only check
    // boxes and radio buttons leave the switch by break and reach the checked state below; the
    // others return.
    void Button(AccessibleNode& node, const Window& w) {
        const DWORD type = w.style & BS_TYPEMASK;
        Clickable(node);
        switch (type) {
            case BS_CHECKBOX:
            case BS_AUTOCHECKBOX:
            case BS_3STATE:
            case BS_AUTO3STATE:
                node.role = kRoleCheckBox;
                break;
            case BS_RADIOBUTTON:
            case BS_AUTORADIOBUTTON:
                node.role = kRoleRadioButton;
                break;
            case BS_GROUPBOX:
                node.role = kRoleGrouping;
                // Clickable has already run for every type, so a group box takes back both marks
                // it set.
                node.clickable = false;
                node.states &= ~Bit(kStateFocusable);
                return;
            default:
                node.role = kRolePushButton;
                return;
        }
        node.states |= Bit(kStateCheckable);
        // The third state of a three-state box is not BST_CHECKED and so is reported as unchecked.
        if (SendMessage(w.handle, BM_GETCHECK, 0, 0) == BST_CHECKED)
            node.states |= Bit(kStateChecked);
    }

    // Works for list boxes and combo boxes alike, since their messages take the item and the
    // buffer in the same places. An error or an empty item gives an empty string.
    static std::wstring ItemText(HWND wnd, UINT lengthMsg, UINT textMsg, LRESULT item) {
        const auto length = SendMessage(wnd, lengthMsg, static_cast<WPARAM>(item), 0);
        if (length <= 0) return {};
        // One more than the length, for the terminator that the text message writes.
        std::wstring text(static_cast<size_t>(length) + 1, L'\0');
        SendMessage(wnd, textMsg, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(text.data()));
        // The length may be more than what was really copied, so the text is cut at its
        // terminator.
        text.resize(std::wcslen(text.c_str()));
        return text;
    }

    // Gives every item a node, scrolled out or not, so positions and paths match the list's own
    // indices. If the count comes back as an error, which is negative, the loop does not run.
    void ListItems(int list, const Window& w) {
        const auto count = SendMessage(w.handle, LB_GETCOUNT, 0, 0);
        const auto selected = SendMessage(w.handle, LB_GETCURSEL, 0, 0);
        const RECT listRect = user::detail::ScreenRect(w.handle);
        // Path and states are copied out now because each Add in the loop may move the list's
        // node.
        const std::string owner = m_tree.nodes[static_cast<size_t>(list)].path;
        const uint64_t usable = m_tree.nodes[static_cast<size_t>(list)].states & kUsable;
        for (LRESULT i = 0; i < count; ++i) {
            AccessibleNode item;
            item.path = PartPath(owner, "i", static_cast<size_t>(i));
            item.role = kRoleListItem;
            item.name = ItemText(w.handle, LB_GETTEXTLEN, LB_GETTEXT, i);
            item.window = w.handle;
            item.states = usable | Bit(kStateSelectable);
            if (i == selected) item.states |= Bit(kStateSelected);
            RECT rc{};
            SendMessage(w.handle, LB_GETITEMRECT, static_cast<WPARAM>(i),
                        reinterpret_cast<LPARAM>(&rc));
            // Item rectangles count from the list's corner: with the list at (10, 50), a row from
            // (0, 20) to (100, 40) becomes (10, 70) to (110, 90).
            OffsetRect(&rc, listRect.left, listRect.top);
            item.screen = rc;
            RECT shown{};
            // Items scrolled out of the list are there but not showing, and a tap cannot reach
            // them.
            if (IntersectRect(&shown, &rc, &listRect)) {
                // The tap aims at the part inside the list, not the middle of the whole row: if
                // the list ends at y 100, a row from 90 to 110 is tapped at 95.
                item.states |= kShown;
                item.clickable = true;
                item.tap = Centre(shown);
            }
            Add(list, std::move(item));
        }
    }

    // A check box without a caption is named by the caption beside it on its right (the
    // timers' alarm check box and its "Alarm" button).
    void NameUncaptioned(int parent) {
        // Nothing is added in this pass, so references into the nodes stay good throughout.
        auto& siblings = m_tree.nodes[static_cast<size_t>(parent)].children;
        for (int index : siblings) {
            AccessibleNode& box = m_tree.nodes[static_cast<size_t>(index)];
            if (box.role != kRoleCheckBox || !box.name.empty()) continue;
            const int middle = (box.screen.top + box.screen.bottom) / 2;
            int best = -1;
            for (int other : siblings) {
                const AccessibleNode& o = m_tree.nodes[static_cast<size_t>(other)];
                // With the box's right edge at 22, a caption may start from 22 to 30. It must also
                // span the box's middle height, which rules out captions of the rows above and
                // below.
                const bool beside = o.screen.left >= box.screen.right &&
                                    o.screen.left - box.screen.right <= kBesideGap &&
                                    o.screen.top <= middle && middle < o.screen.bottom;
                // Of several candidates the leftmost wins; on a tie the earlier one stays.
                if (beside && !o.name.empty() &&
                    (best < 0 ||
                     o.screen.left < m_tree.nodes[static_cast<size_t>(best)].screen.left))
                    best = other;
            }
            if (best >= 0) box.name = m_tree.nodes[static_cast<size_t>(best)].name;
        }
    }

    // An edit box or list without a name takes the label made just before it ("File:", then
    // its edit box), as dialogs are laid out; otherwise a reader would say only "text".
    void NameByLabelBefore(int parent) {
        // Relies on the children still being in creation order, so it has to run before
        // PlaceReadings. Hidden controls were never added, so "before" means the previous visible
        // one.
        const auto& siblings = m_tree.nodes[static_cast<size_t>(parent)].children;
        for (size_t i = 1; i < siblings.size(); ++i) {
            AccessibleNode& field = m_tree.nodes[static_cast<size_t>(siblings[i])];
            if ((field.role != kRoleText && field.role != kRoleList) || !field.name.empty())
                continue;
            const AccessibleNode& label = m_tree.nodes[static_cast<size_t>(siblings[i - 1])];
            if (label.role != kRoleLabel || label.painted) continue;
            // A copy is trimmed, so the label itself keeps its colon: "File: " names the field
            // "File".
            std::wstring name = label.name;
            while (!name.empty() && (name.back() == L':' || name.back() == L' ')) name.pop_back();
            field.name = name;
        }
    }

    // Adds the child windows, then the painted text, then arranges both. It calls Control, which
    // calls it again for containers, so the whole depth is covered.
    void Children(int parent, const Window& w) {
        // Creation order, which is the tab order; hidden controls (a third row on a short
        // screen) are not there for anyone.
        for (auto it = w.children.begin(); it != w.children.end(); ++it) {
            const Window* child = Find(*it);
            if (child != nullptr && child->Visible()) Control(parent, *child);
        }
        // Both naming passes run before painted runs are added, so only real controls can lend
        // their names here.
        NameUncaptioned(parent);
        NameByLabelBefore(parent);
        // Painted text is looked up for dialogs only; a plain container is finished here.
        if (w.dialog == nullptr) return;
        const std::vector<TextRun> runs = PaintedRuns(w.handle);
        // A copy, since the Adds below may move the parent's node.
        const std::string owner = m_tree.nodes[static_cast<size_t>(parent)].path;
        for (size_t i = 0; i < runs.size(); ++i) {
            AccessibleNode node;
            node.path = PartPath(owner, "t", i);
            node.role = kRoleLabel;
            node.hasText = true;
            node.text = runs[i].text;
            // The text stays as painted while the name is the spoken form; what SpokenTime does
            // not turn into one is read as it is.
            node.name = SpokenTime(runs[i].text).value_or(runs[i].text);
            node.screen = OnScreen(runs[i].screen);
            node.states = kShown | kUsable;
            node.painted = true;
            Add(parent, std::move(node));
        }
        // Joining comes first: it widens a reading's rectangle, whose top decides the place, and
        // takes the joined labels out of the list that PlaceReadings sorts.
        JoinFractions(parent);
        PlaceReadings(parent);
    }

    // A screen reader reads the children in turn: a painted reading goes before the first control
    // that reaches down to it (a timer's digits before its Start button, which stands a little
    // higher), not after all of them. The controls keep their tab order.
    void PlaceReadings(int parent) {
        // Splits the children into controls and readings, then merges them again. Only the order
        // of the indices changes; the nodes and their parent links stay as they are.
        std::vector<int>& siblings = m_tree.nodes[static_cast<size_t>(parent)].children;
        std::vector<int> controls;
        std::vector<int> readings;
        for (int index : siblings)
            (m_tree.nodes[static_cast<size_t>(index)].painted ? readings : controls)
                .push_back(index);
        auto top = [&](int index) { return m_tree.nodes[static_cast<size_t>(index)].screen.top; };
        auto bottom = [&](int index) {
            return m_tree.nodes[static_cast<size_t>(index)].screen.bottom;
        };
        // Sorted from top to bottom so that the merge can stop at the first reading that does not
        // fit yet. The stable sort keeps readings of equal height in the order they were painted.
        std::stable_sort(readings.begin(), readings.end(),
                         [&](int a, int b) { return top(a) < top(b); });
        std::vector<int> ordered;
        auto next = readings.begin();
        for (int control : controls) {
            // A reading with its top at 100, and controls in tab order with bottoms at 40, 120 and
            // 80, goes after the first and before the second. `next` never goes back, so each
            // reading is placed once.
            for (; next != readings.end() && top(*next) < bottom(control); ++next)
                ordered.push_back(*next);
            ordered.push_back(control);
        }
        // Readings that start below every control's bottom have found no place yet and go last.
        ordered.insert(ordered.end(), next, readings.end());
        siblings = std::move(ordered);
    }

    // A reading painted up to its decimal point takes the digit a label beside it shows (the
    // stopwatches' tenths): one reading, and the label's many changes are not told.
    void JoinFractions(int parent) {
        // Looks through the children for each painted run ending in a point. "1:23." with a label
        // "4" over it becomes "1:23.4", and the spoken name is made anew from the joined text.
        std::vector<int>& siblings = m_tree.nodes[static_cast<size_t>(parent)].children;
        std::vector<int> joined;
        for (int runIndex : siblings) {
            AccessibleNode& run = m_tree.nodes[static_cast<size_t>(runIndex)];
            if (!run.painted || run.text.empty() || run.text.back() != L'.') continue;
            for (int labelIndex : siblings) {
                AccessibleNode& label = m_tree.nodes[static_cast<size_t>(labelIndex)];
                RECT overlap{};
                // Only a label that is a real window showing a single digit qualifies, and only
                // while it still has a parent, that is, while no other run has taken it.
                const bool digit = label.role == kRoleLabel && !label.painted &&
                                   label.parent >= 0 && label.text.size() == 1 &&
                                   std::iswdigit(label.text[0]);
                // The rectangles must share some area; touching at an edge is not enough.
                if (!digit || !IntersectRect(&overlap, &label.screen, &run.screen)) continue;
                run.text += label.text;
                run.name = SpokenTime(run.text).value_or(run.text);
                UnionRect(&run.screen, &run.screen, &label.screen);
                // Cuts the label loose but leaves it in the vector, since removing it would shift
                // every later index. Both marks also keep it from being matched a second time.
                label.parent = -1;
                label.painted = true;
                joined.push_back(labelIndex);
                break;
            }
        }
        // Done after the search, because erasing from the list while the loops walk it would break
        // them.
        std::erase_if(siblings, [&](int index) {
            return std::find(joined.begin(), joined.end(), index) != joined.end();
        });
    }

    // One node for the open level and one for each entry. If the menu's entries cannot be had, the
    // menu node stays without children.
    void MenuNode(int frame, HWND wnd, const user::controls::MenuLevel& level) {
        AccessibleNode menu;
        menu.path = WindowPath(wnd);
        menu.role = kRoleMenu;
        menu.window = wnd;
        menu.screen = OnScreen(level.screenRect);
        menu.states = kShown | kUsable;
        const int index = Add(frame, std::move(menu));
        const std::vector<user::controls::MenuEntry>* entries =
            user::controls::MenuEntries(level.menu);
        if (entries == nullptr) return;
        // Entries and rows are matched by position, so the loop stops at the shorter of the two.
        for (size_t i = 0; i < entries->size() && i < level.rows.size(); ++i) {
            const user::controls::MenuEntry& entry = (*entries)[i];
            AccessibleNode item;
            // Separators are counted too, so "m2" is the third entry whatever kinds come before
            // it.
            item.path = PartPath(m_tree.nodes[static_cast<size_t>(index)].path, "m", i);
            item.window = wnd;
            item.screen = level.rows[i];
            // Rows are relative to the menu window and are moved to screen coordinates before the
            // tap is worked out from them.
            OffsetRect(&item.screen, level.screenRect.left, level.screenRect.top);
            item.states = kShown;
            if (entry.Separator()) {
                item.role = kRoleSeparator;
            } else {
                item.role = kRoleMenuItem;
                item.name = user::controls::MenuLabel(entry.text, nullptr);
                // An entry that cannot be chosen is still shown and named, but gets neither the
                // enabled states nor a tap.
                if (entry.Selectable()) {
                    item.states |= kUsable | Bit(kStateSelectable);
                    item.clickable = true;
                    item.tap = Centre(item.screen);
                }
                if (entry.Popup()) item.states |= Bit(kStateHasPopup);
                if (entry.flags & MF_CHECKED)
                    item.states |= Bit(kStateChecked) | Bit(kStateCheckable);
                // Compared as signed numbers, so a negative `hot` matches no entry.
                if (static_cast<int>(i) == level.hot) item.states |= Bit(kStateSelected);
            }
            Add(index, std::move(item));
        }
    }

    // Builds the node from the window's own description instead of its child windows. The table
    // lists the kinds worth telling; a new kind stays silent until it gets a row here.
    void ShellWindowNode(int frame, HWND wnd, const ShellDescription& description) {
        static constexpr struct {
            ShellDescription::Kind kind;
            uint32_t role;
        } kRoles[] = {{ShellDescription::Kind::NavigationBar, kRolePanel},
                      {ShellDescription::Kind::SoftKeyBar, kRoleMenuBar},
                      {ShellDescription::Kind::Bubble, kRoleAlert}};
        AccessibleNode node;
        bool known = false;
        for (const auto& r : kRoles) {
            if (r.kind == description.kind) {
                node.role = r.role;
                known = true;
            }
        }
        // The wait cursor and other overlays say nothing.
        if (!known) return;
        node.path = WindowPath(wnd);
        node.window = wnd;
        node.name = description.name;
        node.description = description.description;
        node.screen = OnScreen(user::detail::ScreenRect(wnd));
        node.states = kShown | kUsable;
        const int index = Add(frame, std::move(node));
        const std::string owner = m_tree.nodes[static_cast<size_t>(index)].path;
        for (size_t i = 0; i < description.parts.size(); ++i) {
            const ShellPart& part = description.parts[i];
            AccessibleNode child;
            child.path = PartPath(owner, "p", i);
            child.window = wnd;
            child.name = part.text;
            // The part's rectangle is taken as screen coordinates already, so unlike menu rows it
            // is only clipped. It must be set before Clickable, which derives the tap from it.
            child.screen = OnScreen(part.screen);
            child.states = kShown | kUsable;
            if (part.kind == ShellPart::Kind::Key) {
                child.role = kRolePushButton;
                Clickable(child);
                if (part.dropsDown) child.states |= Bit(kStateHasPopup);
            } else {
                child.role = kRoleLabel;
                child.hasText = true;
                child.text = part.text;
            }
            Add(index, std::move(child));
        }
    }

    AccessibleTree& m_tree;
};

}  // namespace

// Walks all nodes in index order, so it also finds a label that JoinFractions has detached; such a
// node has a parent of -1. An unknown path gives -1.
int AccessibleTree::Find(const std::string& path) const {
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].path == path) return static_cast<int>(i);
    }
    return -1;
}

// Only WindowNode sets the focused state, so the answer is an ordinary window or control, never a
// list item, menu entry or shell part. It is -1 when the focused window is not in the tree.
int AccessibleTree::Focused() const {
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].states & Bit(kStateFocused)) return static_cast<int>(i);
    }
    return -1;
}

// The application must be added first: it gets index 0, which the frame is then given as its
// parent.
AccessibleTree BuildAccessibleTree(const std::wstring& appName) {
    AccessibleTree tree;
    Builder builder(tree);
    AccessibleNode app;
    app.path = kRootPath;
    app.role = kRoleApplication;
    app.name = appName;
    builder.Add(-1, std::move(app));

    AccessibleNode frame;
    frame.path = "/org/a11y/atspi/accessible/frame";
    frame.role = kRoleFrame;
    frame.name = appName;
    frame.states = kShown | kUsable;
    if (Table().active != nullptr) frame.states |= Bit(kStateActive);
    // The frame spans all the top-level windows together and is clipped to the screen only once
    // the union is complete.
    for (HWND top : Table().topLevels) UnionRect(&frame.screen, &frame.screen, &Find(top)->rect);
    frame.screen = OnScreen(frame.screen);
    const int frameIndex = builder.Add(0, std::move(frame));
    // Bottom first: the screens, then what lies over them.
    const std::vector<HWND> tops = Table().topLevels;
    // Walks a copy of the handles, because building sends messages to controls and the table may
    // change meanwhile. TopLevel looks each handle up afresh and skips one that has gone.
    for (HWND top : tops) builder.TopLevel(frameIndex, top);
    return tree;
}

}  // namespace shell::a11y
