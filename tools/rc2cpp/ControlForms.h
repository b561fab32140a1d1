#pragma once
#include <cstdint>

namespace rc2cpp {

// How a control statement of a dialog is written and what it expands to.
enum class ControlSyntax {
    Generic,  // CONTROL text, id, class, style, x, y, cx, cy [, exstyle]
    Text,     // KEYWORD text, id, x, y, cx, cy [, style [, exstyle]]
    NoText,   // KEYWORD id, x, y, cx, cy [, style [, exstyle]]
    Icon,     // ICON image, id, x, y [, cx, cy [, style [, exstyle]]]
};

struct ControlForm {
    const char* keyword;
    ControlSyntax syntax;
    const char* className;  // empty for CONTROL, which names its class
    uint32_t defaultStyle;  // besides WS_CHILD | WS_VISIBLE, which every control gets
};

const ControlForm* FindControlForm(const char* keyword);  // nullptr when not a control keyword

// "Button", BUTTON, "button" all name the built-in class "BUTTON"; other classes stay as written.
const char* CanonicalClassName(const char* name);

}  // namespace rc2cpp
