#pragma once
// The navigation bar's "ok" button for the front dialog.
#include "platform/kernel/Types.h"

enum : DWORD { SHDB_SHOW = 1, SHDB_HIDE = 2, SHDB_SHOWCANCEL = 3 };

// Shows or hides the Done button of `dialog`: while that dialog is in front, the navigation bar
// shows "ok" (SHDB_SHOW, sends IDOK) or "x" (SHDB_SHOWCANCEL, sends IDCANCEL). A dialog whose
// extended style has WS_EX_CAPTIONOKBTN shows "ok" until told otherwise.
BOOL SHDoneButton(HWND dialog, DWORD state);

// Full-screen dialog set-up.
enum : DWORD { SHIDIM_FLAGS = 0x1 };
enum : DWORD {
    SHIDIF_DONEBUTTON = 0x1,
    SHIDIF_SIZEDLG = 0x2,               // between the navigation bar and the soft-key bar
    SHIDIF_SIZEDLGFULLSCREEN = 0x4,     // below the navigation bar to the bottom of the screen
    SHIDIF_FULLSCREENNOMENUBAR = 0x10,  // same as SHIDIF_SIZEDLGFULLSCREEN
};
struct SHINITDLGINFO {
    DWORD dwMask = 0;
    HWND hDlg = nullptr;
    DWORD dwFlags = 0;
};

namespace shell {
enum class DoneKind { None, Ok, Cancel };
// What the navigation bar shows for `dialog` while it is in front.
DoneKind DoneButtonOf(HWND dialog);
}  // namespace shell
