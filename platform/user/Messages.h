/*
 * Defines the numbers and records that windows, dialogs, controls and the painting and queue code
 * pass to each other, following Win32 conventions. The enums are unnamed and have a fixed
 * underlying type, so values convert to integers without a cast and flags can be joined with |.
 * Some groups are independent bits while others hold a small number in a few bits, and the two
 * need different tests. The structs start out zeroed; several are filled by position elsewhere, so
 * the order of their fields matters.
 */
#pragma once
#include "platform/kernel/KeyCodes.h"
#include "platform/kernel/Types.h"

// Window messages
enum : UINT {
    WM_NULL = 0x0000,
    WM_CREATE = 0x0001,
    WM_DESTROY = 0x0002,
    WM_MOVE = 0x0003,
    WM_SIZE = 0x0005,
    WM_ACTIVATE = 0x0006,
    WM_SETFOCUS = 0x0007,
    WM_KILLFOCUS = 0x0008,
    WM_ENABLE = 0x000A,
    WM_SETREDRAW = 0x000B,
    WM_SETTEXT = 0x000C,
    WM_GETTEXT = 0x000D,
    WM_GETTEXTLENGTH = 0x000E,
    // Never needs posting: FindPaintMessage builds it on demand from a non-empty update region,
    // and UpdateWindow sends it directly. It keeps coming back until BeginPaint clears that
    // region.
    WM_PAINT = 0x000F,
    WM_CLOSE = 0x0010,
    // PostQueue::Take builds this from a flag, with a null window and the exit code in wParam.
    WM_QUIT = 0x0012,
    // BeginPaint sends this with the DC in wParam. A nonzero answer means the background is done,
    // so fErase becomes FALSE.
    WM_ERASEBKGND = 0x0014,
    WM_SYSCOLORCHANGE = 0x0015,
    WM_SHOWWINDOW = 0x0018,
    // SetScreenSize sends this to the top-level windows after the new size is in force, so a
    // handler can already read it.
    WM_SETTINGCHANGE = 0x001A,
    WM_ACTIVATEAPP = 0x001C,
    WM_CANCELMODE = 0x001F,
    WM_SETCURSOR = 0x0020,
    WM_NEXTDLGCTL = 0x0028,
    WM_DRAWITEM = 0x002B,
    WM_SETFONT = 0x0030,
    WM_GETFONT = 0x0031,
    WM_WINDOWPOSCHANGED = 0x0047,
    WM_NOTIFY = 0x004E,
    WM_HELP = 0x0053,
    WM_NCDESTROY = 0x0082,
    WM_GETDLGCODE = 0x0087,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_CHAR = 0x0102,
    WM_INITDIALOG = 0x0110,
    WM_COMMAND = 0x0111,
    WM_SYSCOMMAND = 0x0112,
    WM_TIMER = 0x0113,
    WM_HSCROLL = 0x0114,
    WM_VSCROLL = 0x0115,
    WM_INITMENUPOPUP = 0x0117,
    WM_ENTERIDLE = 0x0121,
    // The WM_CTLCOLOR numbers run without a gap from 0x0132 to 0x0138. Reflected, WM_CTLCOLOREDIT
    // becomes 0xBC00 + 0x0133 = 0xBD33.
    WM_CTLCOLORMSGBOX = 0x0132,
    WM_CTLCOLOREDIT = 0x0133,
    WM_CTLCOLORLISTBOX = 0x0134,
    WM_CTLCOLORBTN = 0x0135,
    WM_CTLCOLORDLG = 0x0136,
    WM_CTLCOLORSCROLLBAR = 0x0137,
    WM_CTLCOLORSTATIC = 0x0138,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_LBUTTONDBLCLK = 0x0203,
    // The high word is signed: one notch towards the user is -120, stored as 0xFF88, so it must be
    // read as a 16-bit signed value before dividing.
    WM_MOUSEWHEEL =
        0x020A,  // wParam's high word: notches times WHEEL_DELTA, away from the user > 0
    WM_CAPTURECHANGED = 0x0215,
    WM_MOUSELEAVE = 0x02A3,
    WM_HOTKEY = 0x0312,
    WM_USER = 0x0400,
    // Equal to WM_USER itself, so a dialog's private messages must start at WM_USER + 2 to stay
    // clear of this pair.
    DM_GETDEFID = WM_USER + 0,
    DM_SETDEFID = WM_USER + 1,
    WM_APP = 0x8000,
};

// Offset added to a WM_CTLCOLOR* or WM_DRAWITEM/WM_COMMAND message when the parent reflects it
// back to the control (the toolkit's reflection).
constexpr UINT WM_REFLECT_BASE = 0xBC00;

// WM_SETTINGCHANGE first parameter bits sent when the screen size or orientation changes.
enum : WPARAM { SETTINGCHANGE_RESET = 0x3002 };

// WM_ACTIVATE
enum : WORD { WA_INACTIVE = 0, WA_ACTIVE = 1, WA_CLICKACTIVE = 2 };
// WM_SIZE
enum : WPARAM { SIZE_RESTORED = 0, SIZE_MINIMIZED = 1 };

// Mouse key state in wParam
enum : WPARAM { MK_LBUTTON = 0x1 };

// WM_SYSCOMMAND: go back to the previous of the program's screens (the shell's Ctrl+Shift+Tab).
enum : WPARAM { SC_PREVWINDOW = 0xF050 };

// One notch of the mouse wheel.
constexpr int WHEEL_DELTA = 120;

// WM_GETDLGCODE answers
enum : LRESULT {
    // Bits that one answer may combine: a default push button can return DLGC_BUTTON |
    // DLGC_DEFPUSHBUTTON, which is 0x2010.
    DLGC_WANTARROWS = 0x1,
    DLGC_WANTTAB = 0x2,
    DLGC_WANTALLKEYS = 0x4,
    DLGC_HASSETSEL = 0x8,
    DLGC_DEFPUSHBUTTON = 0x10,
    DLGC_UNDEFPUSHBUTTON = 0x20,
    DLGC_RADIOBUTTON = 0x40,
    DLGC_WANTCHARS = 0x80,
    DLGC_STATIC = 0x100,
    DLGC_BUTTON = 0x2000,
};

// High word of a DM_GETDEFID answer that carries an id.
enum : WORD { DC_HASDEFID = 0x534B };

// Hot-key modifiers; MOD_KEYUP asks for a second WM_HOTKEY when the key is released.
enum : UINT {
    MOD_ALT = 0x1,
    MOD_CONTROL = 0x2,
    MOD_SHIFT = 0x4,
    MOD_WIN = 0x8,
    MOD_KEYUP = 0x1000
};

// Dialog result ids
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

// Window styles
enum : DWORD {
    // Zero, so it cannot be tested with &; a window is overlapped when neither WS_POPUP nor
    // WS_CHILD is set.
    WS_OVERLAPPED = 0x00000000,
    WS_POPUP = 0x80000000,
    WS_CHILD = 0x40000000,
    WS_VISIBLE = 0x10000000,
    WS_DISABLED = 0x08000000,
    // DrawableRegion honours this for child windows only, cutting out the visible siblings above.
    WS_CLIPSIBLINGS = 0x04000000,
    WS_CLIPCHILDREN = 0x02000000,
    // Both bits of WS_BORDER | WS_DLGFRAME. Compare (style & WS_CAPTION) with WS_CAPTION, since a
    // plain nonzero test also accepts a window with just a border.
    WS_CAPTION = 0x00C00000,
    WS_BORDER = 0x00800000,
    WS_DLGFRAME = 0x00400000,
    WS_VSCROLL = 0x00200000,
    WS_HSCROLL = 0x00100000,
    WS_SYSMENU = 0x00080000,
    WS_GROUP = 0x00020000,
    WS_TABSTOP = 0x00010000,
};
// WS_EX_NOACTIVATE: a top-level window that showing or tapping never activates (bars, popups).
enum : DWORD {
    WS_EX_TOPMOST = 0x8,
    // These reuse bits of the ordinary styles (0x80000000 is also WS_POPUP, 0x08000000 also
    // WS_DISABLED), so the two style words must never be mixed.
    WS_EX_CAPTIONOKBTN = 0x80000000,
    WS_EX_NODRAG = 0x40000000,
    WS_EX_NOACTIVATE = 0x08000000,
};

// Dialog styles
enum : DWORD { DS_SETFONT = 0x40, DS_MODALFRAME = 0x80, DS_CENTER = 0x800 };

// Button styles and messages
enum : DWORD {
    // The types up to BS_OWNERDRAW are numbers, not flags: mask with BS_TYPEMASK and compare.
    // 0x2003 & 0xF gives 3, an auto check box with BS_MULTILINE; testing the BS_DEFPUSHBUTTON bit
    // would wrongly match it.
    BS_PUSHBUTTON = 0x0,
    BS_DEFPUSHBUTTON = 0x1,
    BS_CHECKBOX = 0x2,
    BS_AUTOCHECKBOX = 0x3,
    BS_RADIOBUTTON = 0x4,
    BS_3STATE = 0x5,
    BS_AUTO3STATE = 0x6,
    BS_GROUPBOX = 0x7,
    BS_AUTORADIOBUTTON = 0x9,
    BS_OWNERDRAW = 0xB,
    BS_TYPEMASK = 0xF,
    BS_LEFTTEXT = 0x20,
    BS_CENTER = 0x300,
    BS_MULTILINE = 0x2000,
    BS_NOTIFY = 0x4000,
    BS_FLAT = 0x8000,
};
enum : UINT {
    BM_GETCHECK = 0x00F0,
    BM_SETCHECK = 0x00F1,
    BM_GETSTATE = 0x00F2,
    BM_SETSTATE = 0x00F3,
    BM_SETSTYLE = 0x00F4,
    BM_CLICK = 0x00F5,
};
enum : WPARAM {
    // The low two bits hold one check state from 0 to 2, and the rest are flags: 5 means checked
    // and pushed.
    BST_UNCHECKED = 0,
    BST_CHECKED = 1,
    BST_INDETERMINATE = 2,
    BST_PUSHED = 4,
    BST_FOCUS = 8
};
// Notification codes travel in the high word of WM_COMMAND's wParam with the control id in the low
// word: BN_KILLFOCUS from id 3 is 0x00070003.
enum : WORD { BN_CLICKED = 0, BN_DOUBLECLICKED = 5, BN_SETFOCUS = 6, BN_KILLFOCUS = 7 };

// Static styles
enum : DWORD {
    // Types are numbers here too: SS_BITMAP (0xE) contains the SS_RIGHT bit, so compare the whole
    // type field.
    SS_LEFT = 0x0,
    SS_CENTER = 0x1,
    SS_RIGHT = 0x2,
    SS_ICON = 0x3,
    SS_BITMAP = 0xE,
    SS_NOTIFY = 0x100,
    SS_CENTERIMAGE = 0x200
};
enum : UINT { STM_SETIMAGE = 0x0172, STM_GETIMAGE = 0x0173 };

// Edit styles, messages and notifications
enum : DWORD {
    ES_LEFT = 0x0,
    ES_CENTER = 0x1,
    ES_RIGHT = 0x2,
    ES_MULTILINE = 0x4,
    ES_AUTOHSCROLL = 0x80,
    ES_READONLY = 0x800,
    ES_NUMBER = 0x2000,
};
enum : UINT {
    EM_GETSEL = 0x00B0,
    EM_SETSEL = 0x00B1,
    EM_LIMITTEXT = 0x00C5,
    EM_SETREADONLY = 0x00CF
};
enum : WORD { EN_SETFOCUS = 0x100, EN_KILLFOCUS = 0x200, EN_CHANGE = 0x300, EN_UPDATE = 0x400 };

// List boxes
enum : DWORD {
    LBS_NOTIFY = 0x1,
    LBS_SORT = 0x2,
    LBS_NOINTEGRALHEIGHT = 0x100,
    // LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER, that is 0x1 + 0x2 + 0x200000 + 0x800000.
    LBS_STANDARD = 0xA00003
};
enum : UINT {
    LB_ADDSTRING = 0x0180,
    LB_INSERTSTRING = 0x0181,
    LB_DELETESTRING = 0x0182,
    LB_RESETCONTENT = 0x0184,
    LB_SETSEL = 0x0185,
    LB_SETCURSEL = 0x0186,
    LB_GETSEL = 0x0187,
    LB_GETCURSEL = 0x0188,
    LB_GETTEXT = 0x0189,
    LB_GETTEXTLEN = 0x018A,
    LB_GETCOUNT = 0x018B,
    LB_GETTOPINDEX = 0x018E,
    LB_FINDSTRING = 0x018F,
    LB_SETTOPINDEX = 0x0197,
    LB_GETITEMHEIGHT = 0x01A1,
    LB_FINDSTRINGEXACT = 0x01A2,
};
// Index 0 is a valid answer, so test for LB_ERR and not for zero.
enum : LRESULT { LB_ERR = -1, LB_OKAY = 0 };
enum : WORD {
    LBN_SELCHANGE = 1,
    LBN_DBLCLK = 2,
    LBN_SELCANCEL = 3,
    LBN_SETFOCUS = 4,
    LBN_KILLFOCUS = 5
};

// Combo boxes (drop-down lists)
enum : DWORD { CBS_DROPDOWN = 0x2, CBS_DROPDOWNLIST = 0x3, CBS_SORT = 0x100 };
enum : UINT {
    CB_ADDSTRING = 0x0143,
    CB_DELETESTRING = 0x0144,
    CB_GETCOUNT = 0x0146,
    CB_GETCURSEL = 0x0147,
    CB_GETLBTEXT = 0x0148,
    CB_RESETCONTENT = 0x014B,
    CB_SETCURSEL = 0x014E,
    CB_SETDROPPEDWIDTH = 0x0160,
};
enum : WORD { CBN_SELCHANGE = 1 };

// ShowWindow
enum : int {
    SW_HIDE = 0,
    SW_SHOWNORMAL = 1,
    SW_SHOW = 5,
    SW_MINIMIZE = 6,
    SW_SHOWNA = 8,
    SW_RESTORE = 9
};

// SetWindowPos
enum : UINT {
    // The SWP_NO bits name what to leave alone: 0x3 keeps size and position and changes only the
    // stacking order, while 0 applies everything.
    SWP_NOSIZE = 0x1,
    SWP_NOMOVE = 0x2,
    SWP_NOZORDER = 0x4,
    SWP_NOREDRAW = 0x8,
    SWP_NOACTIVATE = 0x10,
    SWP_SHOWWINDOW = 0x40,
    SWP_HIDEWINDOW = 0x80,
};
// Markers for the insert-after argument, not real windows. HWND_TOP equals the null handle, so a
// zeroed hwndInsertAfter means the top. They are macros because a reinterpret_cast cannot
// initialise a constexpr.
#define HWND_TOP (reinterpret_cast<HWND>(0))
#define HWND_TOPMOST (reinterpret_cast<HWND>(-1))

// GetWindowLong
enum : int {
    // Negative indexes name attributes of any window; the DWL_ ones are dialog slots, four apart
    // as Win32 byte offsets of 32-bit values.
    GWL_WNDPROC = -4,
    GWL_ID = -12,
    GWL_STYLE = -16,
    GWL_EXSTYLE = -20,
    GWL_USERDATA = -21,
    DWL_MSGRESULT = 0,
    DWL_DLGPROC = 4,
    DWL_USER = 8
};

// GetWindow
enum : UINT {
    GW_HWNDFIRST = 0,
    GW_HWNDLAST = 1,
    GW_HWNDNEXT = 2,
    GW_HWNDPREV = 3,
    GW_OWNER = 4,
    GW_CHILD = 5
};

// RedrawWindow
enum : UINT {
    RDW_INVALIDATE = 0x1,
    RDW_ERASE = 0x4,
    RDW_UPDATENOW = 0x100,
    RDW_ALLCHILDREN = 0x80
};

// Message boxes
enum : UINT {
    // Buttons, icon and default button each have their own hex digit. MB_YESNO | MB_ICONWARNING is
    // 0x34, and 0x34 & 0xF0 gives the icon, 0x30. That value contains the bits of both 0x10 and
    // 0x20, so icons must be compared, not bit-tested.
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNO = 0x4,
    MB_ICONSTOP = 0x10,
    MB_ICONERROR = MB_ICONSTOP,
    MB_ICONHAND = MB_ICONSTOP,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONWARNING = MB_ICONEXCLAMATION,
    MB_ICONINFORMATION = 0x40,
    MB_DEFBUTTON2 = 0x100,
    MB_APPLMODAL = 0x0,
    MB_SETFOREGROUND = 0x10000,
    MB_TOPMOST = 0x40000,
};

// Menus
enum : UINT {
    MF_STRING = 0x0,
    // Zero is the default: an item argument is a command id unless MF_BYPOSITION is set.
    MF_BYCOMMAND = 0x0,
    MF_GRAYED = 0x1,
    MF_DISABLED = 0x2,
    MF_CHECKED = 0x8,
    MF_POPUP = 0x10,
    MF_BYPOSITION = 0x400,
    MF_SEPARATOR = 0x800,
    MF_ENABLED = 0x0,
    MF_UNCHECKED = 0x0,
};
enum : UINT {
    TPM_LEFTALIGN = 0x0,
    TPM_CENTERALIGN = 0x4,
    TPM_RIGHTALIGN = 0x8,
    TPM_TOPALIGN = 0x0,
    TPM_VCENTERALIGN = 0x10,
    TPM_BOTTOMALIGN = 0x20,
    TPM_RETURNCMD = 0x100,
    TPM_LEFTBUTTON = 0x0,
};

// Owner draw
enum : UINT { ODT_BUTTON = 4, ODT_LISTBOX = 2, ODT_MENU = 1 };
enum : UINT { ODA_DRAWENTIRE = 1, ODA_SELECT = 2, ODA_FOCUS = 4 };
enum : UINT {
    // Values for itemState; ODA_ values go in itemAction. Both sets use 1, 2 and 4 with different
    // meanings.
    ODS_SELECTED = 0x1,
    ODS_GRAYED = 0x2,
    ODS_DISABLED = 0x4,
    ODS_CHECKED = 0x8,
    ODS_FOCUS = 0x10,
    ODS_DEFAULT = 0x20
};

struct DRAWITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemAction = 0;
    UINT itemState = 0;
    HWND hwndItem = nullptr;
    HDC hDC = nullptr;
    RECT rcItem{};
    uintptr_t itemData = 0;
};

// Take and PaintSearch fill this by position. A null hwnd marks a thread message, which no
// window's destruction removes from the queue.
struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt{};
};

// Filled by BeginPaint and handed back to EndPaint, which finds the DC to release by hdc, so that
// field must stay unchanged. rcPaint is the bounding box of the clipped update region in the
// window's own coordinates.
struct PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = FALSE;
    RECT rcPaint{};
};

// lParam of WM_CREATE.
struct CREATESTRUCT {
    void* lpCreateParams = nullptr;
    HINSTANCE hInstance = nullptr;
    HMENU hMenu = nullptr;
    HWND hwndParent = nullptr;
    // Sizes and positions run backwards here (cy, cx, y, x), unlike WINDOWPOS; filling by position
    // in the usual order would swap them.
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    LONG style = 0;
    const wchar_t* lpszName = nullptr;
    const wchar_t* lpszClass = nullptr;
    DWORD dwExStyle = 0;
};

// lParam of WM_WINDOWPOSCHANGED.
struct WINDOWPOS {
    HWND hwnd = nullptr;
    HWND hwndInsertAfter = nullptr;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
};
