#pragma once
// A window object. A CWnd is bound to its window through the handle map: permanently when the
// toolkit created, attached or subclassed it, temporarily (FromHandle) otherwise. Messages of a
// subclassed window run WindowProc -> OnWndMsg (the message map) -> DefWindowProc, which calls
// the window procedure that was there before.
#include "platform/toolkit/CCmdTarget.h"
#include "platform/toolkit/CRect.h"
#include "platform/toolkit/CString.h"
#include "platform/user/User.h"

class CDC;
class CFont;

class CWnd : public CCmdTarget {
  public:
    CWnd() = default;
    ~CWnd() override;

    HWND m_hWnd = nullptr;

    // Insert-after values for SetWindowPos.
    static const CWnd wndTop;
    static const CWnd wndTopMost;

    // The permanent object of `wnd`, or a temporary wrapper (see TemporaryObjects.h).
    static CWnd* FromHandle(HWND wnd);
    static CWnd* FromHandlePermanent(HWND wnd);

    HWND GetSafeHwnd() const { return m_hWnd; }

    // Binds the object to the window without taking its messages.
    BOOL Attach(HWND wnd);
    HWND Detach();
    // Binds the object and routes the window's messages through it.
    BOOL SubclassWindow(HWND wnd);
    HWND UnsubclassWindow();

    // `className` nullptr: the toolkit's own window class. A window of another class is
    // subclassed once it exists.
    virtual BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                        CWnd* parent, UINT id, void* createParam = nullptr);
    virtual BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style,
                          const RECT& rect, CWnd* parentOrOwner, UINT id,
                          void* createParam = nullptr);
    BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y,
                  int width, int height, HWND parentOrOwner, UINT id, void* createParam = nullptr);
    virtual BOOL DestroyWindow();

    // Message processing
    virtual LRESULT WindowProc(UINT message, WPARAM wp, LPARAM lp);
    virtual BOOL OnWndMsg(UINT message, WPARAM wp, LPARAM lp, LRESULT* result);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wp, LPARAM lp);
    virtual BOOL OnCommand(WPARAM wp, LPARAM lp);
    // A message that the parent offers to this control first (colours, owner drawing, commands).
    virtual BOOL OnChildNotify(UINT message, WPARAM wp, LPARAM lp, LRESULT* result);
    virtual BOOL PreTranslateMessage(MSG* msg);
    // The default handling of the message being processed.
    LRESULT Default();

    LRESULT SendMessage(UINT message, WPARAM wp = 0, LPARAM lp = 0) const;
    BOOL PostMessage(UINT message, WPARAM wp = 0, LPARAM lp = 0) const;

    // Window state
    CWnd* GetDlgItem(int id) const;
    int GetDlgCtrlID() const;
    BOOL ShowWindow(int cmd);
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL IsWindowVisible() const;
    void SetWindowText(LPCTSTR text);
    void GetWindowText(CString& text) const;
    int GetWindowText(LPTSTR buffer, int bufferChars) const;
    DWORD GetStyle() const;
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT swpFlags = 0);
    void SetFont(CFont* font, BOOL redraw = TRUE);
    CFont* GetFont() const;
    HICON SetIcon(HICON icon, BOOL big);

    // Painting
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(const RECT* rc, BOOL erase = TRUE);
    void UpdateWindow();

    // Geometry
    void GetClientRect(RECT* rc) const;
    void GetWindowRect(RECT* rc) const;
    void ClientToScreen(POINT* pt) const;
    void ScreenToClient(POINT* pt) const;
    void ScreenToClient(RECT* rc) const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(const RECT* rc, BOOL repaint = TRUE);
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    // Centres on `alternate`, else on a child's parent, else on the screen.
    void CenterWindow(CWnd* alternate = nullptr);

    // Timers, focus, activation
    UINT_PTR SetTimer(UINT_PTR id, UINT ms, TIMERPROC proc = nullptr);
    BOOL KillTimer(UINT_PTR id);
    CWnd* SetFocus();
    static CWnd* GetFocus();
    CWnd* SetActiveWindow();
    static CWnd* GetActiveWindow();
    BOOL SetForegroundWindow();
    BOOL FlashWindow(BOOL invert);
    static CWnd* GetForegroundWindow();
    CWnd* SetCapture();
    static CWnd* GetCapture();

    // Relations
    CWnd* GetParent() const;
    CWnd* GetOwner() const;
    CWnd* GetNextDlgTabItem(CWnd* ctl, BOOL previous = FALSE) const;

    // Dialog items
    LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wp = 0, LPARAM lp = 0) const;
    void SetDlgItemText(int id, LPCTSTR text);
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;

  protected:
    // Hooks
    virtual void PreSubclassWindow() {}
    // After the window's last message; a window object allocated for its window may delete
    // itself here.
    virtual void PostNcDestroy() {}
    // Offers a reflected message to this control's own map.
    BOOL ReflectChildNotify(UINT message, WPARAM wp, LPARAM lp, LRESULT* result);

    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnLButtonDown(UINT flags, CPoint pt);
    afx_msg void OnMouseMove(UINT flags, CPoint pt);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
    afx_msg void OnSettingChange(UINT flags, LPCTSTR section);
    afx_msg void OnDestroy();
    afx_msg void OnEnable(BOOL enable);
    afx_msg void OnKillFocus(CWnd* newFocus);
    afx_msg void OnCancelMode();
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);

    // The procedure the window had before the toolkit took it over.
    WNDPROC m_pfnSuper = nullptr;

  private:
    friend LRESULT ToolkitWindowProc(HWND wnd, UINT message, WPARAM wp, LPARAM lp);
    friend LRESULT CallToolkitWindowProc(CWnd* wnd, HWND hwnd, UINT message, WPARAM wp, LPARAM lp);
    explicit CWnd(HWND insertAfterValue) : m_hWnd(insertAfterValue) {}
    bool ReflectToChild(HWND child, UINT message, WPARAM wp, LPARAM lp, LRESULT* result);
    void AfterNcDestroy();

    HICON m_icons[2] = {};
};

// The window procedure of every window the toolkit has taken over.
LRESULT ToolkitWindowProc(HWND wnd, UINT message, WPARAM wp, LPARAM lp);
// Runs one message through `wnd` as the toolkit's procedure does (handler scope, current
// message, detaching after WM_NCDESTROY).
LRESULT CallToolkitWindowProc(CWnd* wnd, HWND hwnd, UINT message, WPARAM wp, LPARAM lp);
// Name of the toolkit's own window class.
inline constexpr const wchar_t* kToolkitWindowClass = L"VorlixToolkitWnd";
