#pragma once
// The window tree as assistive technology sees it: the application, its frame, each shown screen,
// dialog, menu and shell window, and their controls, with AT-SPI roles, names and states. Built
// on the window thread from what the window system knows; the program has no part in it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/kernel/Types.h"

namespace shell::a11y {

// AT-SPI role numbers.
enum Role : uint32_t {
    kRoleAlert = 2,
    kRoleCheckBox = 7,
    kRoleComboBox = 11,
    kRoleDialog = 16,
    kRoleFrame = 23,
    kRoleImage = 27,
    kRoleLabel = 29,
    kRoleList = 31,
    kRoleListItem = 32,
    kRoleMenu = 33,
    kRoleMenuBar = 34,
    kRoleMenuItem = 35,
    kRolePanel = 39,
    kRolePushButton = 43,
    kRoleRadioButton = 44,
    kRoleSeparator = 50,
    kRoleText = 61,
    kRoleApplication = 75,
    kRoleGrouping = 99,
};

// AT-SPI state numbers (bits of the state set).
enum State : uint32_t {
    kStateActive = 1,
    kStateChecked = 4,
    kStateEditable = 7,
    kStateEnabled = 8,
    kStateFocusable = 11,
    kStateFocused = 12,
    kStateModal = 16,
    kStateSelectable = 22,
    kStateSelected = 23,
    kStateSensitive = 24,
    kStateShowing = 25,
    kStateSingleLine = 26,
    kStateVisible = 30,
    kStateCheckable = 41,
    kStateHasPopup = 42,
    kStateReadOnly = 43,
};

constexpr uint64_t Bit(State s) {
    return uint64_t{1} << s;
}

struct AccessibleNode {
    std::string path;  // D-Bus object path, stable while the window lives
    uint32_t role = kRolePanel;
    std::wstring name;
    std::wstring description;
    bool hasText = false;  // offers the Text interface
    std::wstring text;
    uint64_t states = 0;
    RECT screen{};  // screen pixels of the device screen
    int parent = -1;
    std::vector<int> children;
    // The one action ("click"): a tap at this point of the screen.
    bool clickable = false;
    POINT tap{};
    HWND window = nullptr;  // focus goes here (GrabFocus)
    bool painted = false;   // text a screen paints itself: its changes are not announced
};

struct AccessibleTree {
    std::vector<AccessibleNode> nodes;  // the application first, then the frame
    // -1 when no node has that path.
    int Find(const std::string& path) const;
    int Focused() const;  // the node with the focused state, -1 without
};

inline constexpr const char* kRootPath = "/org/a11y/atspi/accessible/root";
inline constexpr const char* kNullPath = "/org/a11y/atspi/null";

// `appName` names the application and its frame ("Vorlix").
AccessibleTree BuildAccessibleTree(const std::wstring& appName);

}  // namespace shell::a11y
