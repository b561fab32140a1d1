#pragma once
// Helpers the standard controls share: scoped device contexts and objects, the colour request to
// the parent, fonts and notifications.
#include <string>

#include "platform/gdi/DeviceContext.h"
#include "platform/user/User.h"

namespace user::controls {

// BeginPaint/EndPaint for the lifetime of the object.
class PaintScope {
  public:
    explicit PaintScope(HWND wnd) : m_wnd(wnd), m_dc(BeginPaint(wnd, &m_ps)) {}
    ~PaintScope() { EndPaint(m_wnd, &m_ps); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    HDC Dc() const { return m_dc; }

  private:
    HWND m_wnd;
    PAINTSTRUCT m_ps{};
    HDC m_dc;
};

// GetDC/ReleaseDC, for measuring text outside a paint.
class WindowDc {
  public:
    explicit WindowDc(HWND wnd) : m_wnd(wnd), m_dc(GetDC(wnd)) {}
    ~WindowDc() {
        if (m_dc) ReleaseDC(m_wnd, m_dc);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC Dc() const { return m_dc; }

  private:
    HWND m_wnd;
    HDC m_dc;
};

// Selects an object into a DC and puts the previous one back.
class Selected {
  public:
    Selected(HDC dc, HGDIOBJ obj) : m_dc(dc), m_old(obj ? SelectObject(dc, obj) : nullptr) {}
    ~Selected() {
        if (m_old) SelectObject(m_dc, m_old);
    }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

  private:
    HDC m_dc;
    HGDIOBJ m_old;
};

// Owns a created GDI object (brush, pen, font) and deletes it.
template <typename Handle>
class Owned {
  public:
    explicit Owned(Handle h = nullptr) : m_h(h) {}
    ~Owned() { Reset(); }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    Owned(Owned&& other) noexcept : m_h(other.m_h) { other.m_h = nullptr; }
    Owned& operator=(Owned&& other) noexcept {
        if (this != &other) {
            Reset();
            m_h = other.m_h;
            other.m_h = nullptr;
        }
        return *this;
    }
    Handle Get() const { return m_h; }
    void Reset(Handle h = nullptr) {
        if (m_h) DeleteObject(m_h);
        m_h = h;
    }

  private:
    Handle m_h;
};

// Which colours a control asks its parent for and what it uses when the parent does not answer.
struct ColorRequest {
    UINT message;  // WM_CTLCOLOR...
    int defaultText;
    int defaultBack;
};

// Sets the default text colour, background colour and a transparent background mode on `dc`,
// sends the request to the parent and returns its brush (the default background brush when the
// parent does not answer). What the parent set on the DC stays there for the caption.
HBRUSH RequestColors(HWND ctl, HDC dc, const ColorRequest& request);
// A hollow brush means: leave the background as the parent painted it.
bool IsHollow(HBRUSH brush);
void FillBackground(HDC dc, const RECT& rc, HBRUSH brush);

// The font a control draws with: what WM_SETFONT gave it, else the system font.
HFONT FontOrDefault(HFONT font);
// "Tahoma" 8 pt, the face of menus and message boxes. Process-wide; created on first use.
HFONT ShellFont();
int LineHeight(HDC dc);
int TextWidth(HDC dc, const std::wstring& text, size_t count);

std::wstring TextOf(HWND wnd);
// WM_COMMAND(MAKEWPARAM(id, code), ctl) to the parent (the owner of a top-level control).
void NotifyParent(HWND ctl, WORD code);
DWORD StyleOf(HWND wnd);
// What every control answers alike: a repaint when enabled or disabled, its font, and no erase
// of its own (each paints its whole face). True when `msg` was one of these; a control with more
// to do for a new font checks for WM_SETFONT after.
bool AnswerCommonMessage(HWND wnd, HFONT& font, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
bool IsInside(HWND wnd, LPARAM clientPoint);
POINT ToScreen(HWND wnd, LPARAM clientPoint);

}  // namespace user::controls
