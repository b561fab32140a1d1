// Hot keys: the application buttons, held by a window whatever has the focus.
#include "platform/user/HotKeys.h"

#include <vector>

#include "platform/user/WindowTable.h"

namespace user::detail {
namespace {

std::vector<HotKey>& HotKeys() {
    static std::vector<HotKey> keys;
    return keys;
}

// The key combination a registration holds; the release flag only asks for a second message.
bool SameCombination(const HotKey& k, UINT modifiers, UINT vk) {
    return k.vk == vk && (k.modifiers & ~MOD_KEYUP) == (modifiers & ~MOD_KEYUP);
}

}  // namespace

std::optional<HotKey> HotKeyFor(UINT vk) {
    for (const auto& k : HotKeys()) {
        if (k.vk == vk) return k;
    }
    return std::nullopt;
}

void ResetHotKeys() {
    HotKeys().clear();
}

void ForgetHotKeysOf(HWND wnd) {
    std::erase_if(HotKeys(), [wnd](const HotKey& k) { return k.wnd == wnd; });
}

}  // namespace user::detail

using namespace user::detail;

BOOL RegisterHotKey(HWND wnd, int id, UINT modifiers, UINT key) {
    if (!Find(wnd)) return FALSE;
    auto& keys = HotKeys();
    for (const auto& k : keys) {
        bool sameRegistration = k.wnd == wnd && k.id == id;
        if (!sameRegistration && SameCombination(k, modifiers, key)) return FALSE;
    }
    std::erase_if(keys, [&](const HotKey& k) { return k.wnd == wnd && k.id == id; });
    keys.push_back(HotKey{wnd, id, modifiers, key});
    return TRUE;
}

BOOL UnregisterHotKey(HWND wnd, int id) {
    return std::erase_if(HotKeys(), [&](const HotKey& k) { return k.wnd == wnd && k.id == id; }) > 0
               ? TRUE
               : FALSE;
}

BOOL UnregisterFunc1(UINT modifiers, UINT key) {
    std::erase_if(HotKeys(), [&](const HotKey& k) { return SameCombination(k, modifiers, key); });
    return TRUE;
}
