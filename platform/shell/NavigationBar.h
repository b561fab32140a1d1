#pragma once
// The bar across the top of the screen: the front window's title, the time, the LED indicators
// and the front dialog's Done button.
#include <set>
#include <string>

#include "platform/shell/DoneButton.h"
#include "platform/shell/ShellWindow.h"

namespace shell {

class NavigationBarWindow : public ShellWindow {
  public:
    // Posted by other threads: wParam the LED, lParam 1 on, 0 off.
    static constexpr UINT kLedMessage = WM_APP + 0x52;
    // Posted by any thread that found the local time's offset changed.
    static constexpr UINT kZoneMessage = WM_APP + 0x53;

    NavigationBarWindow();
    ~NavigationBarWindow() override;
    // The front window, its title or its Done button may have changed.
    void Refresh();
    void SetLed(int led, bool on);

    const std::wstring& Title() const { return m_title; }
    std::wstring TimeText() const;
    DoneKind Done() const { return m_done; }
    RECT DoneRectOnScreen() const;
    const std::set<int>& LedsOn() const { return m_leds; }
    ShellDescription Describe() const override;

  protected:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void OnPaint(HDC dc, const RECT& client) override;
    void OnScreenResized() override;

  private:
    RECT DoneRect(const RECT& client) const;
    void ScheduleClock();
    void Place();

    HWND m_front = nullptr;
    std::wstring m_title;
    DoneKind m_done = DoneKind::None;
    bool m_donePressed = false;
    std::set<int> m_leds;
};

}  // namespace shell
