#pragma once
// Base of the shell's windows: a topmost popup whose messages reach a C++ object. The object owns
// the window; when the window system destroys the window first, WindowGone() tells the owner.
#include <string>
#include <vector>

#include "platform/user/User.h"

namespace shell {

// What a shell window shows, for assistive technology: its own drawing holds labels and keys that
// are no windows.
struct ShellPart {
    enum class Kind { Label, Key };
    Kind kind = Kind::Label;
    std::wstring text;
    RECT screen{};           // where it is; a key is taken by a tap at its centre
    bool dropsDown = false;  // a key that opens a menu
};
struct ShellDescription {
    enum class Kind { None, NavigationBar, SoftKeyBar, Bubble };
    Kind kind = Kind::None;
    std::wstring name;
    std::wstring description;
    std::vector<ShellPart> parts;
};

class ShellWindow {
  public:
    virtual ~ShellWindow();
    ShellWindow(const ShellWindow&) = delete;
    ShellWindow& operator=(const ShellWindow&) = delete;

    HWND Handle() const { return m_hwnd; }
    RECT ScreenRect() const;
    void MoveTo(const RECT& screen);
    // Puts this window above the other topmost windows without activating it.
    void Raise();

    static ShellWindow* FromHandle(HWND wnd);
    virtual ShellDescription Describe() const { return {}; }

  protected:
    ShellWindow() = default;
    // Creates the window hidden; false on failure.
    bool Create(const wchar_t* title, const RECT& screen, HWND owner);

    virtual LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp);
    virtual void OnPaint(HDC dc, const RECT& client) = 0;
    // The screen changed size; place the window again.
    virtual void OnScreenResized() {}
    // The window system destroyed the window. The owner may delete this object here.
    virtual void WindowGone() {}

  private:
    static LRESULT Proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
    HWND m_hwnd = nullptr;
};

}  // namespace shell
