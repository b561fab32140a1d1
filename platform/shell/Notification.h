#pragma once
// The shell's notification bubble: a card over the bottom of the screen with a title, a body and
// two soft keys in place of the soft-key bar.
#include <string>
#include <vector>

#include "platform/kernel/Guid.h"
#include "platform/kernel/Types.h"

struct SOFTKEYCMD {
    WPARAM wpCmd = 0;  // command posted to the sink window
    DWORD grfFlags = 0;
};
enum : DWORD { SHNSKF_DISMISS = 0, SHNSKF_HIDE = 1 };

struct SOFTKEYNOTIFY {
    LPCTSTR pszTitle = nullptr;
    SOFTKEYCMD skc;
};

enum SHNP : int { SHNP_ICONIC = 0, SHNP_INFORM = 0x1B1 };

struct SHNOTIFICATIONDATA {
    DWORD cbStruct = 0;  // 88, the handheld's record size (or sizeof this struct)
    DWORD dwID = 0;
    SHNP npPriority = SHNP_INFORM;
    DWORD csDuration = 0;  // seconds on screen; 0: until a soft key is tapped
    HICON hicon = nullptr;
    DWORD grfFlags = 0;
    CLSID clsid;
    HWND hwndSink = nullptr;    // receives the soft keys' commands; may be null
    LPCTSTR pszHTML = nullptr;  // body text
    LPCTSTR pszTitle = nullptr;
    LPARAM lParam = 0;
    SOFTKEYNOTIFY rgskn[2];
    LPCTSTR pszTodaySK = nullptr;
    LPCTSTR pszTodayExec = nullptr;
};
inline constexpr DWORD kNotificationDataSize = 88;

enum : LRESULT { SHN_OK = 0, SHN_INVALID_PARAMETER = 87, SHN_NOT_FOUND = 1168 };

// Shows the bubble; one already shown with the same class id and id is replaced.
LRESULT SHNotificationAdd(SHNOTIFICATIONDATA* data);
LRESULT SHNotificationRemove(const CLSID* clsid, DWORD id);

namespace shell {

struct ShownBubble {
    HWND window = nullptr;
    CLSID clsid;
    DWORD id = 0;
    std::wstring title;
    std::wstring body;
    std::wstring softKeys[2];
    RECT softKeyRects[2]{};  // screen pixels, where a tap takes the soft key
};
// Bubbles on screen, oldest first.
std::vector<ShownBubble> ShownBubbles();

}  // namespace shell
