#pragma once
// A modal dialog that a window opens is one of the handheld's full-screen dialogs: as wide as the
// screen, from its owner's top down to the soft-key bar, its template's layout fitted into that
// height (controls keep their template's x, so they stay at the left and the rest is the
// dialog's background). After a rotation it takes the new screen's width and height again.
#include <utility>
#include <vector>

#include "platform/user/DialogFit.h"

namespace user::detail {

class FullScreenLayout {
  public:
    explicit FullScreenLayout(FitTemplate tmpl) : m_template(std::move(tmpl)) {}

    // The dialog's window on the screen as it is now, its top at `top`.
    static RECT WindowRect(int top);
    // The fit for a window of `height` pixels.
    VerticalFit Fit(int height) const { return VerticalFit(m_template, height); }
    const std::vector<FitItem>& Items() const { return m_template.items; }

    // Remembers the control made for the next item and where the fit put it.
    void Placed(HWND control, const RECT& rc) { m_controls.push_back({control, rc}); }
    // Takes the screen's new size: the window and every control the template made. A control
    // keeps what the dialog changed of it since: only the fit's own change of its top and height
    // is applied.
    void FollowScreen(HWND dialog);

  private:
    struct Control {
        HWND wnd;
        RECT fitted;  // client pixels, as the last fit gave them
    };
    FitTemplate m_template;
    std::vector<Control> m_controls;
};

}  // namespace user::detail
