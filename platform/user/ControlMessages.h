#pragma once
// Messages, notifications and class names of the standard controls that the common headers do
// not carry yet.
#include "platform/user/Messages.h"

// Class names
inline constexpr const wchar_t* kButtonClass = L"BUTTON";
inline constexpr const wchar_t* kStaticClass = L"STATIC";
inline constexpr const wchar_t* kEditClass = L"EDIT";
inline constexpr const wchar_t* kListBoxClass = L"LISTBOX";
inline constexpr const wchar_t* kComboBoxClass = L"COMBOBOX";
inline constexpr const wchar_t* kPopupMenuClass = L"#32768";
inline constexpr const wchar_t* kMessageBoxClass = L"MessageBoxWindow";

// Menus and dropped lists float above everything and never take activation.
inline constexpr DWORD kPopupExStyle =
    static_cast<DWORD>(WS_EX_TOPMOST) | static_cast<DWORD>(WS_EX_NOACTIVATE);

// Static
enum : WORD { STN_CLICKED = 0, STN_DBLCLK = 1 };
enum : WPARAM { IMAGE_BITMAP = 0, IMAGE_ICON = 1 };

// Edit
enum : UINT { EM_REPLACESEL = 0x00C2, EM_GETLIMITTEXT = 0x00D5 };

// List boxes
enum : UINT {
    LB_GETITEMDATA = 0x0199,
    LB_SETITEMDATA = 0x019A,
    LB_GETITEMRECT = 0x0198,
    LB_SETITEMHEIGHT = 0x01A0,
    LB_ITEMFROMPOINT = 0x01A9,
};

// Combo boxes
enum : UINT {
    CB_GETLBTEXTLEN = 0x0149,
    CB_INSERTSTRING = 0x014A,
    CB_SHOWDROPDOWN = 0x014F,
    CB_GETITEMDATA = 0x0150,
    CB_SETITEMDATA = 0x0151,
    CB_GETDROPPEDSTATE = 0x0157,
    CB_FINDSTRINGEXACT = 0x0158,
    CB_GETDROPPEDWIDTH = 0x015F,
};
enum : LRESULT { CB_ERR = -1 };
enum : WORD { CBN_EDITCHANGE = 5, CBN_DROPDOWN = 7, CBN_CLOSEUP = 8 };

// Scroll bar notification codes (WM_VSCROLL low word)
enum : WORD {
    SB_LINEUP = 0,
    SB_LINEDOWN = 1,
    SB_PAGEUP = 2,
    SB_PAGEDOWN = 3,
    SB_THUMBTRACK = 5,
    SB_TOP = 6,
    SB_BOTTOM = 7
};

// Message box kinds beyond OK, OK/Cancel and Yes/No
enum : UINT {
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3,
    MB_RETRYCANCEL = 0x5,
    MB_TYPEMASK = 0xF,
    MB_ICONMASK = 0xF0,
    MB_DEFBUTTON3 = 0x200,
    MB_DEFMASK = 0xF00
};

// Menus
enum : UINT { MF_UNHILITE = 0x0, MF_HILITE = 0x80 };
