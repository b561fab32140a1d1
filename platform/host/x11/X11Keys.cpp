/*
 * Turns a key press into two separate results: its keysym is looked up in a table of virtual keys,
 * while its text is decoded and stripped of unprintable characters.
 */
#include "platform/host/x11/X11Keys.h"

#include <X11/X.h>
#include <X11/keysym.h>

#include "platform/kernel/KeyCodes.h"
#include "platform/kernel/Utf8.h"

namespace host {
namespace {

// Keysyms may share a virtual key, but the scan stops at the first match, so a second row for one
// keysym has no effect.
constexpr struct {
    unsigned long keysym;
    unsigned vk;
} kKeys[] = {
    {XK_Left, VK_LEFT},
    {XK_Right, VK_RIGHT},
    {XK_Up, VK_UP},
    {XK_Down, VK_DOWN},
    {XK_Return, VK_RETURN},
    {XK_KP_Enter, VK_RETURN},
    {XK_Escape, VK_ESCAPE},
    {XK_BackSpace, VK_BACK},
    {XK_Tab, VK_TAB},
    {XK_ISO_Left_Tab, VK_TAB},
    {XK_space, VK_SPACE},
    {XK_Delete, VK_DELETE},
    {XK_Home, VK_HOME},
    {XK_End, VK_END},
    {XK_Prior, VK_PRIOR},
    {XK_Next, VK_NEXT},
    {XK_Shift_L, VK_SHIFT},
    {XK_Shift_R, VK_SHIFT},
    {XK_Control_L, VK_CONTROL},
    {XK_Control_R, VK_CONTROL},
    // The soft keys' keyboard counterparts.
    {XK_F10, VK_F10},
    {XK_Menu, VK_APPS},
    // The application buttons of the handheld.
    {XK_F1, VK_APP1},
    {XK_F2, VK_APP1 + 1},
    {XK_F3, VK_APP1 + 2},
    {XK_F4, VK_APP1 + 3},
    {XK_F5, VK_APP1 + 4},
    {XK_F6, VK_APP6},
};

// Both control ranges and the surrogates fail: 0x1F and 0x9F are refused, 0x20 and 0xA0 pass.
bool Printable(unsigned long ch) {
    return ch >= 0x20 && ch != 0x7F && !(ch >= 0x80 && ch < 0xA0) && ch <= 0x10FFFF &&
           !(ch >= 0xD800 && ch <= 0xDFFF);
}

}  // namespace

std::optional<unsigned> VirtualKeyForKeysym(unsigned long keysym) {
    for (const auto& entry : kKeys) {
        if (entry.keysym == keysym) return entry.vk;
    }
    return std::nullopt;
}

// Shift or Caps Lock gives XK_R, so both cases match; further modifiers are ignored.
bool IsRotateChord(unsigned long keysym, unsigned state) {
    return (keysym == XK_r || keysym == XK_R) && (state & ControlMask) != 0;
}

std::wstring TypedCharacters(std::string_view utf8) {
    std::wstring typed;
    // Bytes that are not UTF-8 decode to lone surrogates, which are not printable either.
    for (wchar_t ch : kernel::Utf8ToWide(utf8)) {
        // A negative wchar_t becomes huge in the cast and fails the upper bound.
        if (Printable(static_cast<unsigned long>(ch))) typed += ch;
    }
    return typed;
}

}  // namespace host
