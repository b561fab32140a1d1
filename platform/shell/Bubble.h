#pragma once
// One notification bubble: title bar, body text and two soft keys over the soft-key bar's place.
#include <string>

#include "platform/shell/Notification.h"
#include "platform/shell/ShellLook.h"
#include "platform/shell/ShellWindow.h"

namespace shell {

class BubbleWindow : public ShellWindow {
  public:
    explicit BubbleWindow(const SHNOTIFICATIONDATA& data);
    bool Valid() const { return Handle() != nullptr; }
    bool Matches(const CLSID& clsid, DWORD id) const;
    ShownBubble Info() const;
    ShellDescription Describe() const override;
    // Takes soft key 0 (the first) or 1, as a tap on it does; deletes this.
    void PressKey(int key) { Take(key); }

  protected:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void OnPaint(HDC dc, const RECT& client) override;
    void OnScreenResized() override;
    void WindowGone() override;

  private:
    RECT KeyRow(const RECT& client) const;
    void Take(int key);

    CLSID m_clsid;
    DWORD m_id;
    std::wstring m_title;
    std::wstring m_body;
    HICON m_icon;
    HWND m_sink;
    SOFTKEYCMD m_commands[2];
    SoftKeyRow m_keys;
};

}  // namespace shell
