#pragma once
// The window system: window tree, message queue, timers, painting, focus and activation, the
// dialog manager, menus and message boxes. Only the window thread calls these, except
// PostMessage, which any thread may call.
#include "platform/gdi/Gdi.h"
#include "platform/kernel/Resources.h"
#include "platform/user/Messages.h"

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

// Window classes
BOOL RegisterClass(const wchar_t* className, WNDPROC proc);  // re-registering replaces the proc
// Windows of the class take a quick second tap as WM_LBUTTONDBLCLK (off by default).
BOOL SetClassDoubleClicks(const wchar_t* className, BOOL wants);

// Windows. Coordinates of top-level windows are screen pixels; those of children are the
// parent's client pixels. Windows have no non-client area: the window rect is the client rect.
HWND CreateWindowEx(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style,
                    int x, int y, int width, int height, HWND parentOrOwner, int id,
                    void* createParam);
BOOL DestroyWindow(HWND wnd);
BOOL IsWindow(HWND wnd);
HWND GetParent(HWND wnd);  // the parent of a child, the owner of a top-level window
HWND GetWindow(HWND wnd, UINT relation);
BOOL IsChild(HWND parent, HWND wnd);
BOOL MoveWindow(HWND wnd, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND wnd, HWND after, int x, int y, int width, int height, UINT flags);
BOOL GetWindowRect(HWND wnd, RECT* rc);  // screen coordinates
BOOL GetClientRect(HWND wnd, RECT* rc);  // (0, 0, width, height)
BOOL ClientToScreen(HWND wnd, POINT* pt);
BOOL ScreenToClient(HWND wnd, POINT* pt);
HWND WindowFromPoint(POINT screenPt);
BOOL ShowWindow(HWND wnd, int cmd);        // returns the previous visibility
BOOL IsWindowVisible(HWND wnd);            // the window and all its ancestors are visible
BOOL EnableWindow(HWND wnd, BOOL enable);  // returns TRUE when it was disabled before
BOOL IsWindowEnabled(HWND wnd);
BOOL SetWindowText(HWND wnd, const wchar_t* text);
int GetWindowText(HWND wnd, wchar_t* buffer, int bufferChars);
int GetWindowTextLength(HWND wnd);
// The name a screen reader gives a control that shows an icon instead of a caption.
BOOL SetAccessibleName(HWND wnd, const wchar_t* name);
intptr_t GetWindowLong(HWND wnd, int index);
intptr_t SetWindowLong(HWND wnd, int index, intptr_t value);
int GetDlgCtrlID(HWND wnd);
HWND GetDlgItem(HWND dialog, int id);

// Messages
LRESULT SendMessage(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
BOOL PostMessage(HWND wnd, UINT msg, WPARAM wp,
                 LPARAM lp);  // thread-safe; dropped for dead windows
void PostQuitMessage(int exitCode);
// Blocks until a message is there; window timers and paints are generated when due. Returns FALSE
// on WM_QUIT. The wait sleeps in the host until the next message, input or timer deadline.
BOOL GetMessage(MSG* msg, HWND filter, UINT first, UINT last);
enum : UINT { PM_NOREMOVE = 0, PM_REMOVE = 1 };
BOOL PeekMessage(MSG* msg, HWND filter, UINT first, UINT last, UINT remove);
// What waits in the queue, without taking it or running anything: QS_POSTMESSAGE in both words
// while a posted message waits (the "added since" word is not kept apart), else 0.
enum : UINT { QS_POSTMESSAGE = 0x0008 };
DWORD GetQueueStatus(UINT flags);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
LRESULT CallWindowProc(WNDPROC proc, HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT DefWindowProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
DWORD GetMessagePos();  // screen position of the last stylus message, packed

// Window timers: a WM_TIMER to the window every `ms` milliseconds of the tick count, generated
// when the queue is empty (as on the handheld: timers never pile up). Returns the id, 0 on failure.
UINT_PTR SetTimer(HWND wnd, UINT_PTR id, UINT ms, TIMERPROC proc);
BOOL KillTimer(HWND wnd, UINT_PTR id);

// Painting
BOOL InvalidateRect(HWND wnd, const RECT* rc, BOOL erase);  // nullptr: the whole client area
BOOL UpdateWindow(HWND wnd);                // paints now if the update region is not empty
HDC BeginPaint(HWND wnd, PAINTSTRUCT* ps);  // clipped to the update region
BOOL EndPaint(HWND wnd, const PAINTSTRUCT* ps);
HDC GetDC(HWND wnd);  // nullptr: the whole screen
int ReleaseDC(HWND wnd, HDC dc);

// Focus, activation, capture
HWND SetFocus(HWND wnd);
HWND GetFocus();
HWND SetActiveWindow(HWND wnd);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND wnd);  // also raises the host window
// Whether the user sees the host window: it has the desktop's focus and is not minimised or
// covered.
BOOL IsHostWindowSeen();
// Asks the desktop for the user's attention to the host window until it gets the focus, when the
// user does not see it now. Returns whether the user saw it.
BOOL FlashWindow(HWND wnd, BOOL invert);
HWND GetForegroundWindow();
HWND SetCapture(HWND wnd);
BOOL ReleaseCapture();
HWND GetCapture();

// Dialog manager. Dialog units: x pixels = du * 240 / 145, y pixels = du * 268 / 162 (rounded), so
// that a 145 x 162 template fills the 240 x 268 client area of a 240 x 320 screen.
HWND CreateDialogIndirectParam(HINSTANCE inst, const res::DialogTemplate* tmpl, HWND owner,
                               DLGPROC proc, LPARAM param);
HWND CreateDialogParam(HINSTANCE inst, int templateId, HWND owner, DLGPROC proc, LPARAM param);
// Runs a nested modal loop; the owner is disabled while it runs.
INT_PTR DialogBoxIndirectParam(HINSTANCE inst, const res::DialogTemplate* tmpl, HWND owner,
                               DLGPROC proc, LPARAM param);
INT_PTR DialogBoxParam(HINSTANCE inst, int templateId, HWND owner, DLGPROC proc, LPARAM param);
BOOL EndDialog(HWND dialog, INT_PTR result);
LRESULT DefDlgProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp);
BOOL IsDialogMessage(HWND dialog, MSG* msg);  // keyboard navigation, Enter/Escape to IDOK/IDCANCEL
HWND GetNextDlgTabItem(HWND dialog, HWND ctl, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND ctl, BOOL previous);
BOOL SetDlgItemText(HWND dialog, int id, const wchar_t* text);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wp, LPARAM lp);
// Class name of the standard dialog window.
inline constexpr const wchar_t* kDialogClass = L"#32770";

// Menus (popup menus with submenus and separators)
HMENU LoadMenu(HINSTANCE inst, int id);
BOOL DestroyMenu(HMENU menu);
HMENU GetSubMenu(HMENU menu, int pos);
// Opens the menu at a screen point and runs until it closes. The chosen command is posted to
// `owner` as WM_COMMAND, or returned with TPM_RETURNCMD.
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, void* params);
BOOL EndMenu();

// Message boxes: modal, the text as given.
int MessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type);

// Cursor: only the wait cursor exists on a stylus device.
HCURSOR LoadCursor(HINSTANCE inst, int id);
HCURSOR SetCursor(HCURSOR cursor);
enum : int { IDC_ARROW = 32512, IDC_WAIT = 32514 };

// System metrics
enum : int {
    SM_CXSCREEN = 0,
    SM_CYSCREEN = 1,
    SM_CXVSCROLL = 2,
    SM_CYHSCROLL = 3,
    SM_CXICON = 11,
    SM_CYICON = 12,
    SM_CXSMICON = 49,
    SM_CYSMICON = 50,
    SM_CXDOUBLECLK = 36,
    SM_CYDOUBLECLK = 37,
    SM_CXEDGE = 45,
    SM_CYEDGE = 46
};
int GetSystemMetrics(int index);
UINT GetDoubleClickTime();

// Hot keys (the application buttons)
BOOL RegisterHotKey(HWND wnd, int id, UINT modifiers, UINT key);
BOOL UnregisterHotKey(HWND wnd, int id);
// Takes a key combination from whichever window holds it, so that another may register it.
BOOL UnregisterFunc1(UINT modifiers, UINT key);
