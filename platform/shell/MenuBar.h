#pragma once
// Soft-key bars: one window along the bottom of the screen per call, owned by a dialog.
#include "platform/kernel/Types.h"

// The creation record. The handheld's record is 36 bytes and callers say so in cbSize.
struct SHMENUBARINFO {
    DWORD cbSize = 0;
    HWND hwndParent = nullptr;
    DWORD dwFlags = 0;
    UINT nToolBarId = 0;  // menu-bar resource id
    HINSTANCE hInstRes = nullptr;
    int nBmpId = 0;
    int cBmpImages = 0;
    HWND hwndMB = nullptr;  // out: the bar
    COLORREF clrBk = 0;
};
inline constexpr DWORD kMenuBarInfoSize = 36;

enum : DWORD {
    SHCMBF_COLORBK = 0x8,  // paint the bar in clrBk instead of the shell's colour
};

// FALSE when cbSize is not 36, the parent is not a window or the bar resource is missing.
BOOL SHCreateMenuBar(SHMENUBARINFO* info);
// The bar created last for `owner`, nullptr when it has none.
HWND SHFindMenuBar(HWND owner);
