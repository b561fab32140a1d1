/*
 * Translates SDL key codes into the handheld's virtual keys by searching a fixed table, and tests
 * for the Ctrl+R chord on its own, without that table.
 */
#include "platform/host/sdl/SdlKeys.h"

#include "platform/kernel/KeyCodes.h"

namespace host {
namespace {

// Several keys may share one virtual key: both Shift keys give VK_SHIFT, so the side is lost. The
// search stops at the first match, so a second row for the same SDL key would have no effect.
constexpr struct {
    SDL_Keycode key;
    unsigned vk;
} kKeys[] = {
    {SDLK_LEFT, VK_LEFT},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_UP, VK_UP},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_HOME, VK_HOME},
    {SDLK_END, VK_END},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    // The soft keys' keyboard counterparts.
    {SDLK_F10, VK_F10},
    {SDLK_APPLICATION, VK_APPS},
    {SDLK_MENU, VK_APPS},
    // The application buttons of the handheld.
    {SDLK_F1, VK_APP1},
    {SDLK_F2, VK_APP1 + 1},
    {SDLK_F3, VK_APP1 + 2},
    {SDLK_F4, VK_APP1 + 3},
    {SDLK_F5, VK_APP1 + 4},
    {SDLK_F6, VK_APP6},
};

}  // namespace

std::optional<unsigned> VirtualKeyFor(SDL_Keycode key) {
    for (const auto& entry : kKeys) {
        if (entry.key == key) return entry.vk;
    }
    return std::nullopt;
}

// KMOD_CTRL holds the bits of both Ctrl keys, so either one is enough, and other modifiers held
// with it do not matter.
bool IsRotateChord(SDL_Keycode key, Uint16 modifiers) {
    return key == SDLK_r && (modifiers & KMOD_CTRL) != 0;
}

}  // namespace host
