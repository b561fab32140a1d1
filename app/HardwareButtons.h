#pragma once
// The application buttons: three actions, each on button 1..6 or on none (0), held as hot keys by
// the screens that carry the actions out. The assignments live for the run only.
#include <initializer_list>
#include <optional>

#include "platform/kernel/KeyCodes.h"
#include "platform/kernel/Types.h"

extern int nBtnStartStopTimer1;
extern int nBtnStartStopwatch1;
extern int nBtnLapStopwatch1;

constexpr int kButtonCount = 6;
// Button n is key 192 + n; a hot key's id is its key.
constexpr UINT ButtonKey(int button) {
    return 192u + static_cast<UINT>(button);
}
static_assert(ButtonKey(1) == VK_APP1 && ButtonKey(kButtonCount) == VK_APP6);
// The Windows-key modifier, with a second message on release.
constexpr UINT kButtonModifiers = 0x1008;

// True when two actions share a button.
bool ButtonsConflict(int timer1, int startStopwatch1, int lapStopwatch1);

// Takes from whoever holds it every button one of `assignments` names, for `wnd`; the others are
// released from `wnd` when `releaseOthers`, else left as they are.
void TakeButtons(HWND wnd, std::initializer_list<int> assignments, bool releaseOthers);
// Gives up every button `wnd` holds.
void ReleaseButtons(HWND wnd);

// One press gives a hot-key message as the button goes down (and more while it is held) and one
// as it comes up; the press acts once, on the release.
class HotKeyPress {
  public:
    // True for the release that ends a press.
    bool Released(UINT modifiers);
    // The key of a hot-key message (its second parameter: modifiers low, key high) when it is
    // that release.
    std::optional<UINT> ReleasedKey(LPARAM lParam);

  private:
    bool bHotKeyDownSeen = false;
};
