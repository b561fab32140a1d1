#pragma once
// What the colour picker tells its dialog (and the popup tells the picker): sent, with the colour
// in the first parameter and the picker's control id (0 from the popup) in the second.
#include "platform/user/Messages.h"

constexpr UINT CPN_SELCHANGE = WM_USER + 1001;     // a cell was highlighted
constexpr UINT CPN_DROPDOWN = WM_USER + 1002;      // the popup has opened
constexpr UINT CPN_CLOSEUP = WM_USER + 1003;       // the popup has closed
constexpr UINT CPN_SELENDOK = WM_USER + 1004;      // a colour was chosen
constexpr UINT CPN_SELENDCANCEL = WM_USER + 1005;  // the choice was cancelled
