#pragma once
// Colours, fonts and the soft-key row shared by the shell's windows.
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Gdi.h"

namespace shell {

inline constexpr COLORREF kBarColor = RGB(0, 40, 120);
inline constexpr COLORREF kBarPressedColor = RGB(60, 110, 200);
inline constexpr COLORREF kBarTextColor = RGB(255, 255, 255);
inline constexpr COLORREF kBarLineColor = RGB(90, 120, 180);

struct GdiObjectDeleter {
    void operator()(gdi::GdiObject* obj) const { DeleteObject(obj); }
};
template <class T>
using OwnedGdi = std::unique_ptr<T, GdiObjectDeleter>;

// The shell's text face at a pixel height.
OwnedGdi<gdi::Font> MakeFont(int pixelHeight, bool bold);
OwnedGdi<gdi::Brush> MakeBrush(COLORREF color);

// Keeps the DC's selected objects and colours for the life of the scope. Declare the objects to
// select before it: a selected object cannot be deleted.
class SavedDC {
  public:
    explicit SavedDC(HDC dc) : m_dc(dc), m_saved(SaveDC(dc)) {}
    ~SavedDC() { RestoreDC(m_dc, m_saved); }
    SavedDC(const SavedDC&) = delete;
    SavedDC& operator=(const SavedDC&) = delete;

  private:
    HDC m_dc;
    int m_saved;
};

void FillSolid(HDC dc, const RECT& rc, COLORREF color);
void DrawLabel(HDC dc, const std::wstring& text, RECT rc, UINT format, COLORREF color, int height,
               bool bold);

// A row of equally wide soft keys with press tracking: the key pressed at stylus down is taken
// when the stylus comes up over the same key.
class SoftKeyRow {
  public:
    void SetLabels(std::vector<std::wstring> labels) { m_labels = std::move(labels); }
    const std::vector<std::wstring>& Labels() const { return m_labels; }
    // Key rectangles inside `row`.
    std::vector<RECT> Layout(const RECT& row) const;
    void Paint(HDC dc, const RECT& row, COLORREF background,
               const std::vector<bool>& dropDown) const;
    // Returns true when a key was hit (the window should capture the stylus).
    bool Down(const RECT& row, POINT pt);
    // The key taken, or -1.
    int Up(const RECT& row, POINT pt);
    int Pressed() const { return m_pressed; }

  private:
    int HitTest(const RECT& row, POINT pt) const;
    std::vector<std::wstring> m_labels;
    int m_pressed = -1;
};

}  // namespace shell
