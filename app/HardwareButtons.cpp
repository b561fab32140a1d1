/*
 * Claims the numbered buttons as hot keys for a window and reduces each press to one action.
 * TakeButtons registers the keys, their messages go through HotKeyPress, and ReleaseButtons gives
 * them up. HotKeyPress remembers the press between messages, so one object must see all messages
 * of a press.
 */
#include "app/HardwareButtons.h"

#include "app/ProcessValues.h"
#include "app/Toolkit.h"

int nBtnStartStopTimer1 = 0;
int nBtnStartStopwatch1 = 0;
int nBtnLapStopwatch1 = 0;

// Each run of the application starts from these.
static const bool kProcessValuesKept =
    process_values::Keep(nBtnStartStopTimer1, nBtnStartStopwatch1, nBtnLapStopwatch1);

bool ButtonsConflict(int timer1, int startStopwatch1, int lapStopwatch1) {
    // Zero means no button, so two unassigned actions do not conflict: (0, 0, 4) passes, (4, 0, 4)
    // does not.
    return (timer1 != 0 && timer1 == lapStopwatch1) || (timer1 != 0 && timer1 == startStopwatch1) ||
           (lapStopwatch1 != 0 && lapStopwatch1 == startStopwatch1);
}

void TakeButtons(HWND wnd, std::initializer_list<int> assignments, bool releaseOthers) {
    for (int button = 1; button <= kButtonCount; ++button) {
        const UINT key = ButtonKey(button);
        bool assigned = false;
        for (int a : assignments) assigned = assigned || a == button;
        if (assigned) {
            ::UnregisterFunc1(kButtonModifiers, key);
            if (!::RegisterHotKey(wnd, static_cast<int>(key), kButtonModifiers, key))
                AfxMessageBox(L"Can't register hotkey.", MB_OK);
        } else if (releaseOthers) {
            ::UnregisterHotKey(wnd, static_cast<int>(key));
        }
    }
}

void ReleaseButtons(HWND wnd) {
    for (int button = 1; button <= kButtonCount; ++button)
        ::UnregisterHotKey(wnd, static_cast<int>(ButtonKey(button)));
}

bool HotKeyPress::Released(UINT modifiers) {
    if (!bHotKeyDownSeen) {
        bHotKeyDownSeen = true;
        return false;
    }
    // Down, repeat, up returns false, false, true; clearing the flag afterwards readies it for the
    // next press.
    if (!(modifiers & MOD_KEYUP)) return false;  // the key is held: it repeats its down
    bHotKeyDownSeen = false;
    return true;
}

std::optional<UINT> HotKeyPress::ReleasedKey(LPARAM lParam) {
    const UINT fuModifiers = LOWORD(lParam);
    // An lParam of 0x00C11008 splits into modifiers 0x1008 and key 193, which is button 1.
    const UINT uVirtKey = HIWORD(lParam);
    if (!Released(fuModifiers)) return std::nullopt;
    return uVirtKey;
}
