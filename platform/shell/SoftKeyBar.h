#pragma once
// One soft-key bar: the buttons of a menu-bar resource along the bottom of the screen.
#include <vector>

#include "platform/kernel/Resources.h"
#include "platform/shell/MenuBar.h"
#include "platform/shell/ShellLook.h"
#include "platform/shell/ShellWindow.h"

namespace shell {

class SoftKeyBarWindow : public ShellWindow {
  public:
    SoftKeyBarWindow(const SHMENUBARINFO& info, const res::MenuBar& bar);
    bool Valid() const { return Handle() != nullptr; }
    HWND Owner() const { return m_owner; }
    ShellDescription Describe() const override;
    // Takes soft key `index`, as a tap on it does; false when the bar has no such key.
    bool PressKey(int index);

  protected:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void OnPaint(HDC dc, const RECT& client) override;
    void OnScreenResized() override;
    void WindowGone() override;

  private:
    void Place();
    void Take(int button);
    void DropDown(int button);

    HWND m_owner;
    HINSTANCE m_instance;
    const res::MenuBar* m_bar;
    COLORREF m_background;
    SoftKeyRow m_keys;
};

}  // namespace shell
