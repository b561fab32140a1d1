// What the shell's own windows show, for assistive technology.
#include "platform/shell/Bubble.h"
#include "platform/shell/NavigationBar.h"
#include "platform/shell/SoftKeyBar.h"

namespace shell {
namespace {

// Pairs each label with the rectangle of the same index, moved from window to screen coordinates
// by the window's top-left corner. `dropsDown` may be shorter than the row: keys past its end
// count as plain ones, which lets a bubble pass an empty list.
std::vector<ShellPart> Keys(const SoftKeyRow& keys, const RECT& row, const RECT& window,
                            const std::vector<bool>& dropsDown) {
    std::vector<ShellPart> parts;
    const std::vector<RECT> rects = keys.Layout(row);
    for (size_t i = 0; i < rects.size() && i < keys.Labels().size(); ++i) {
        RECT screen = rects[i];
        OffsetRect(&screen, window.left, window.top);
        parts.push_back(
            {ShellPart::Kind::Key, keys.Labels()[i], screen, i < dropsDown.size() && dropsDown[i]});
    }
    return parts;
}

}  // namespace

ShellDescription SoftKeyBarWindow::Describe() const {
    RECT client{};
    GetClientRect(Handle(), &client);
    std::vector<bool> dropsDown;
    // Built in button order, the order in which the constructor set the labels, so flag and label
    // indices agree.
    for (const res::MenuBarButton& button : m_bar->buttons) dropsDown.push_back(button.dropDown);
    return {ShellDescription::Kind::SoftKeyBar, L"", L"",
            Keys(m_keys, client, ScreenRect(), dropsDown)};
}

ShellDescription BubbleWindow::Describe() const {
    RECT client{};
    GetClientRect(Handle(), &client);
    const RECT me = ScreenRect();
    ShellDescription description{ShellDescription::Kind::Bubble, m_title, m_body, {}};
    RECT body = client;
    // The body's label covers everything above the key row, in client pixels until the offset
    // below.
    body.bottom = KeyRow(client).top;
    OffsetRect(&body, me.left, me.top);
    description.parts.push_back({ShellPart::Kind::Label, m_body, body, false});
    for (ShellPart& key : Keys(m_keys, KeyRow(client), me, {})) {
        // Soft keys without text are left out: a bubble with one labelled key yields two parts,
        // the body and that key.
        if (!key.text.empty()) description.parts.push_back(std::move(key));
    }
    return description;
}

ShellDescription NavigationBarWindow::Describe() const {
    ShellDescription description{ShellDescription::Kind::NavigationBar, m_title, L"", {}};
    const RECT me = ScreenRect();
    // Title and time both report the whole bar as their place; only the Done button has a
    // rectangle of its own.
    description.parts.push_back({ShellPart::Kind::Label, m_title, me, false});
    description.parts.push_back({ShellPart::Kind::Label, TimeText(), me, false});
    // Without a Done button there are just the two labels. Any kind other than Ok reads as
    // "Close".
    if (m_done != DoneKind::None) {
        description.parts.push_back({ShellPart::Kind::Key,
                                     m_done == DoneKind::Ok ? L"OK" : L"Close", DoneRectOnScreen(),
                                     false});
    }
    return description;
}

}  // namespace shell
