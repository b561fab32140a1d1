// The wait cursor: a small hourglass over the centre of the screen while the program is busy.
#include <memory>

#include "platform/shell/Shell.h"
#include "platform/shell/ShellInternal.h"
#include "platform/shell/ShellLook.h"
#include "platform/shell/ShellWindow.h"
#include "platform/user/Screen.h"

namespace shell {
namespace {

constexpr int kSize = 24;

RECT CentreRect() {
    const int x = (user::ScreenWidth() - kSize) / 2;
    const int y = (user::ScreenHeight() - kSize) / 2;
    return {x, y, x + kSize, y + kSize};
}

class WaitCursorWindow : public ShellWindow {
  public:
    WaitCursorWindow() {
        if (!Create(L"", CentreRect(), nullptr)) return;
        EnableWindow(Handle(), FALSE);
        ShowWindow(Handle(), SW_SHOWNA);
    }

  protected:
    void OnPaint(HDC dc, const RECT& client) override {
        FillSolid(dc, client, RGB(255, 255, 255));
        auto frame = MakeBrush(RGB(0, 0, 0));
        FrameRect(dc, &client, frame.get());
        // Two sand-filled triangles meeting at the centre.
        const int l = 5, r = kSize - 5, t = 4, b = kSize - 4, m = kSize / 2;
        const POINT top[] = {{l, t}, {r, t}, {m, m}};
        const POINT bottom[] = {{m, m}, {r, b}, {l, b}};
        auto sand = MakeBrush(RGB(0, 40, 120));
        SavedDC saved(dc);
        SelectObject(dc, sand.get());
        SelectObject(dc, GetStockObject(BLACK_PEN));
        Polygon(dc, top, 3);
        Polygon(dc, bottom, 3);
    }
    void OnScreenResized() override { MoveTo(CentreRect()); }
    void WindowGone() override;
};

std::unique_ptr<WaitCursorWindow>& Overlay() {
    static std::unique_ptr<WaitCursorWindow> overlay;
    return overlay;
}

void WaitCursorWindow::WindowGone() {
    Overlay().reset();
}

}  // namespace

void ShowWaitCursor(bool show) {
    if (show == (Overlay() != nullptr)) return;
    if (show) {
        Overlay() = std::make_unique<WaitCursorWindow>();
        if (Overlay()->Handle() == nullptr) Overlay().reset();
    } else {
        Overlay().reset();
    }
    // The program usually sleeps right after asking for the cursor; show it now, not after.
    user::PaintPending();
}

bool WaitCursorVisible() {
    return Overlay() != nullptr;
}

void internal::RaiseWaitCursor() {
    if (Overlay()) Overlay()->Raise();
}

void internal::DestroyWaitCursor() {
    Overlay().reset();
}

}  // namespace shell
